/*
 * Holds the pixel under test and its map coordinate, and measures how far other pixels or
 * coordinates lie from it, within a fixed reach.
 */
#include <lxgeoview2/hitContext.h>

#include <cmath>

namespace lxgeoview {

hitContext_t::hitContext_t(const viewContext_t& view) : viewContext_t(view), pixelHit_(0, 0) {}

hitContext_t::~hitContext_t() = default;

// The coordinate is derived once here, not on each query.
void hitContext_t::setPixelHit(const QPoint& pixel) {
    pixelHit_ = pixel;
    coordHit_ = pixelToCoord(pixel);
}

const QPoint& hitContext_t::pixelHit() const { return pixelHit_; }
const lxgeodesy::coordXY_t& hitContext_t::coordHit() const { return coordHit_; }
int hitContext_t::hitPixelRadius() const { return 10; }

int hitContext_t::hitDistanceFromCoord(const lxgeodesy::coordXY_t& coord) const {
    return hitDistanceFromPixel(coordToPixel(coord));
}

int hitContext_t::hitDistanceFromPixel(const QPoint& pixel) const {
    const double dx = double(pixel.x()) - pixelHit_.x();
    const double dy = double(pixel.y()) - pixelHit_.y();
    // Returns -1 for points outside the reach, so callers treat any negative value as a miss.
    if (std::fabs(dx) > hitPixelRadius() || std::fabs(dy) > hitPixelRadius())
        return -1;   // the common case over a large model, without the square root
    // Rounds up: dx = 6, dy = 8 gives 10, a hit; dx = 7, dy = 8 gives sqrt(113), about 10.6, so 11
    // and a miss.
    const double d = std::ceil(std::sqrt(dx * dx + dy * dy));
    return d <= hitPixelRadius() ? int(d) : -1;
}

}
