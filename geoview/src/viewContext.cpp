/*
 * Turns a view's pixel rectangle, centre, scale and heading into a square box of map coordinates
 * and a pair of transforms between map coordinates and pixels, and exposes them read-only through
 * a handle. The record holds the state and calcXYBounds derives the box and transforms, so it must
 * run after centre, scale, heading or pixel bounds change and before anything reads them. The
 * handle either owns the record through a shared pointer or only points at it. Every accessor
 * except isValid and view dereferences the record unchecked, so the handle must be valid.
 */
#include <lxgeoview2/viewContext.h>

#include <lxgeoview2/view.h>

#include <cmath>

namespace lxgeoview {

// The box is a square whose side is the viewport diagonal, so the rotated viewport stays inside it
// at any heading. Example: 800x600 pixels give a diagonal of 1000, and scale 2 gives a side of
// 2000 units centred on the centre. QRect right and bottom are inclusive, hence the +1.
void viewContextRecord_t::calcXYBounds() {
    const int w = pixelBounds.right() - pixelBounds.left() + 1;
    const int h = pixelBounds.bottom() - pixelBounds.top() + 1;
    // The diagonal is whole pixels; the side stays a double so that the bounds
    // keep their size at deep zoom (a scale below 1/diagonal).
    const int diagonal = int(std::hypot(double(w), double(h)));
    const double side = diagonal * scale;
    const QRectF bounds(center.x - side * 0.5, center.y - side * 0.5, side, side);
    // Heading does not change the square, so its flag forces a rebuild; otherwise the transforms
    // are kept as they were.
    boundsChanged = bounds != coordBounds || headingChanged;
    if (boundsChanged) {
        // Read bottom-up on a point: subtract the centre, rotate by heading, divide by scale with
        // y flipped, then move to the pixel centre. Example: centre (1000,500), scale 2, heading
        // 0, pixels 0..799 x 0..599: (1200,500) becomes (200,0), then (100,0), then (499,299).
        QTransform t;
        t.translate((pixelBounds.left() + pixelBounds.right()) / 2, (pixelBounds.top() + pixelBounds.bottom()) / 2);
        t.scale(1.0 / scale, -1.0 / scale);
        t.rotateRadians(heading, Qt::ZAxis);
        t.translate(-center.x, -center.y);
        coordToPixel = t;
        pixelToCoord = t.inverted();
    }
    coordBounds = bounds;
}

viewContext_t::viewContext_t() : r_(nullptr) {}
// Not owning: the aliasing constructor shares no control block.
viewContext_t::viewContext_t(viewContextRecord_t* record) : r_(std::shared_ptr<viewContextRecord_t>(), record) {}
viewContext_t::viewContext_t(std::shared_ptr<viewContextRecord_t> record) : r_(std::move(record)) {}

// Tests only the stored pointer, so a non-owning handle counts as valid whatever the record's
// lifetime.
bool viewContext_t::isValid() const { return r_ != nullptr; }
view_t* viewContext_t::view() const { return r_ ? r_->view.data() : nullptr; }
const viewContextRecord_t& viewContext_t::record() const { return *r_; }

// Taken from the box, so it reflects the last calcXYBounds and not a centre set since.
lxgeodesy::coordXY_t viewContext_t::center() const {
    const QPointF c = r_->coordBounds.center();
    return lxgeodesy::coordXY_t(c.x(), c.y());
}

double viewContext_t::xCenter() const { return center().x; }
double viewContext_t::yCenter() const { return center().y; }
double viewContext_t::scale() const { return r_->scale; }
double viewContext_t::heading() const { return r_->heading; }
bool viewContext_t::boundsChanged() const { return r_->boundsChanged; }
bool viewContext_t::coordSystemChanged() const { return r_->coordSystemChanged; }
bool viewContext_t::headingChanged() const { return r_->headingChanged; }
double viewContext_t::latMin() const { return r_->latMin; }
double viewContext_t::latMax() const { return r_->latMax; }
double viewContext_t::lonMin() const { return r_->lonMin; }
double viewContext_t::lonMax() const { return r_->lonMax; }
const QRectF& viewContext_t::coordBounds() const { return r_->coordBounds; }
const QRect& viewContext_t::pixelBounds() const { return r_->pixelBounds; }

// toPoint rounds to the nearest pixel.
QPoint viewContext_t::coordToPixel(const lxgeodesy::coordXY_t& coord) const {
    return r_->coordToPixel.map(QPointF(coord.x, coord.y)).toPoint();
}

lxgeodesy::coordXY_t viewContext_t::pixelToCoord(const QPoint& pixel) const {
    const QPointF c = r_->pixelToCoord.map(QPointF(pixel));
    return lxgeodesy::coordXY_t(c.x(), c.y());
}

QTransform viewContext_t::coordToPixel() const { return r_->coordToPixel; }
QTransform viewContext_t::pixelToCoord() const { return r_->pixelToCoord; }

// The viewport's four corners mapped back, closed by repeating the first; under a heading this is
// a rotated quadrilateral inside coordBounds.
QPolygonF viewContext_t::drawingCoordBounds() const {
    const QRect& p = r_->pixelBounds;
    QPolygonF corners;
    corners << QPointF(p.left(), p.top()) << QPointF(p.right(), p.top()) << QPointF(p.right(), p.bottom())
            << QPointF(p.left(), p.bottom()) << QPointF(p.left(), p.top());
    return r_->pixelToCoord.map(corners);
}

}
