#pragma once

#include <lxgeoview2/geodesy.h>

#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <memory>

namespace lxgeoview {

class view_t;

// The view's geometry, owned by the view and filled before each paint. Handles
// (viewContext_t) point at it and always show the live values.
struct viewContextRecord_t {
    QPointer<view_t> view;                  // null once the view is gone
    lxgeodesy::coordXY_t center{0.0, 0.0};
    QRectF coordBounds;                     // square around the centre covering the widget at any rotation
    QRect pixelBounds;
    QTransform coordToPixel;
    QTransform pixelToCoord;
    bool boundsChanged = false;
    bool coordSystemChanged = false;
    bool headingChanged = false;
    double scale = 1.0;                     // projected units per pixel
    double heading = 0.0;                   // radians
    double latMin = -1.5707963267948966;
    double latMax = 1.5707963267948966;
    double lonMin = -3.141592653589793;
    double lonMax = 3.141592653589793;

    // Recomputes the coordinate bounds and, when they or the heading changed,
    // both transforms from pixelBounds, center, scale and heading. Sets
    // boundsChanged when the square differs from the previous one or
    // headingChanged is set.
    void calcXYBounds();
};

// A cheap handle on a viewContextRecord_t; copies share the record. A handle
// made from a shared record keeps it alive: after the view is destroyed it
// answers a null view() instead of reading freed memory. A handle made from a
// plain pointer does not own the record (the caller keeps it alive).
class viewContext_t {
public:
    viewContext_t();
    explicit viewContext_t(viewContextRecord_t* record);
    explicit viewContext_t(std::shared_ptr<viewContextRecord_t> record);

    bool isValid() const;
    view_t* view() const;

    lxgeodesy::coordXY_t center() const;    // middle of the coordinate bounds
    double xCenter() const;
    double yCenter() const;
    double scale() const;
    double heading() const;
    bool boundsChanged() const;
    bool coordSystemChanged() const;
    bool headingChanged() const;
    double latMin() const;
    double latMax() const;
    double lonMin() const;
    double lonMax() const;
    const QRectF& coordBounds() const;
    const QRect& pixelBounds() const;

    QPoint coordToPixel(const lxgeodesy::coordXY_t& coord) const;   // rounded
    lxgeodesy::coordXY_t pixelToCoord(const QPoint& pixel) const;
    QTransform coordToPixel() const;
    QTransform pixelToCoord() const;
    QPolygonF drawingCoordBounds() const;   // visible area in projected coordinates

protected:
    const viewContextRecord_t& record() const;

private:
    std::shared_ptr<viewContextRecord_t> r_;
};

}
