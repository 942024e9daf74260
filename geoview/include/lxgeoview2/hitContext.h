#pragma once

#include <lxgeoview2/viewContext.h>

namespace lxgeoview {

// The geometry of one search plus the tested pixel, and the one distance rule
// every item uses.
class hitContext_t : public viewContext_t {
public:
    explicit hitContext_t(const viewContext_t& view);
    hitContext_t(const hitContext_t& other) = default;
    hitContext_t& operator=(const hitContext_t& other) = default;
    virtual ~hitContext_t();

    void setPixelHit(const QPoint& pixel);  // also sets coordHit
    const QPoint& pixelHit() const;
    const lxgeodesy::coordXY_t& coordHit() const;

    int hitPixelRadius() const;             // 10
    // ceil of the pixel distance when it is at most the radius, else -1.
    int hitDistanceFromCoord(const lxgeodesy::coordXY_t& coord) const;
    int hitDistanceFromPixel(const QPoint& pixel) const;

private:
    QPoint pixelHit_;
    lxgeodesy::coordXY_t coordHit_;
};

}
