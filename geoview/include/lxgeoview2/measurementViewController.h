#pragma once

#include <lxgeoview2/viewController.h>

namespace lxgeoview {

class item_t;

// Measures a route of clicked points: every left click adds a point, the last
// point follows the mouse, and a tool tip shows the route length, the length of
// the segment being drawn and its bearing (ground metres, degrees from true
// north). Escape or a right click ends the measurement.
class measurementViewController_t : public viewController_t {
    Q_OBJECT
public:
    explicit measurementViewController_t(QObject* parent = nullptr);
    ~measurementViewController_t() override;

    // The layer that shows the route; the route line belongs to the controller.
    void setLayer(item_t* layer);

    // Ground length in metres (grid distance over the mean point scale factor)
    // and true bearing in [0, 2 pi) (grid bearing plus the mean convergence)
    // from a to b; 0 when either position is unset.
    static double groundLength(const lxgeodesy::coordXY_t& a, const lxgeodesy::coordXY_t& b,
                               const lxgeodesy::zone_t::factors_t& fa, const lxgeodesy::zone_t::factors_t& fb);
    static double trueBearing(const lxgeodesy::coordXY_t& a, const lxgeodesy::coordXY_t& b,
                              const lxgeodesy::zone_t::factors_t& fa, const lxgeodesy::zone_t::factors_t& fb);

public slots:
    void beginMeasurement();

protected:
    // The route as it stands; for the owner's status displays.
    double routeLength() const;     // metres of the finished segments
    double segmentLength() const;   // metres of the segment to the mouse
    unsigned numPoints() const;
    double calcSegmentLength() const;
    double calcSegmentBearing() const;

private:
    void implKeyPressEvent(QKeyEvent* event) override;
    void implMousePressEvent(QMouseEvent* event) override;
    void implMouseMoveEvent(QMouseEvent* event) override;
    void implMouseReleaseEvent(QMouseEvent* event) override;
    bool positionAt(const QPoint& pixel, lxgeodesy::coordLL_t& position) const;
    void end();

    struct private_t;
    private_t* d;
};

}
