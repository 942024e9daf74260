/*
 * Draws a closed chain of straight lines through a list of projected points, using the item's pen
 * and brush. Nothing is drawn with fewer than two points.
 */
#include <hestrel-overhead1/joinedPointLineItem.h>

#include <lxcommon3/clipLineToRegion.h>
#include <lxgeoview2/drawContext.h>

#include <QPainter>

namespace hestrel::overhead {

const std::string joinedPointLineItem_t::TYPE = "com.pendrix.dravel/joinedPointLineItem";

joinedPointLineItem_t::joinedPointLineItem_t(QObject* parent) : lxgeoview::item_t(TYPE, parent) {}
joinedPointLineItem_t::~joinedPointLineItem_t() = default;

void joinedPointLineItem_t::setPoints(const std::vector<lxgeodesy::coordXY_t>& points) { points_ = points; }
const std::vector<lxgeodesy::coordXY_t>& joinedPointLineItem_t::points() const { return points_; }
void joinedPointLineItem_t::clear() { points_.clear(); }

void joinedPointLineItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (points_.size() < 2)
        return;
    QPainter* painter = context->painter();
    painter->setPen(pen());
    painter->setBrush(brush());
    const QRect& b = context->pixelBounds();
    const QTransform toPixel = context->coordToPixel();
    // Index i + 1 wraps to 0, so the last point joins back to the first. With two points the same
    // segment is drawn twice. A segment with an unset end is skipped without breaking the rest.
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const lxgeodesy::coordXY_t& from = points_[i];
        const lxgeodesy::coordXY_t& to = points_[(i + 1) % points_.size()];
        if (!from.isSet() || !to.isSet())
            continue;
        QPointF a = toPixel.map(QPointF(from.x, from.y));
        QPointF c = toPixel.map(QPointF(to.x, to.y));
        double x0 = a.x(), y0 = a.y(), x1 = c.x(), y1 = c.y();
        // Clips the segment to the pixel bounds in place and draws the clipped ends only when the
        // clip returns true.
        if (lxcommon::math::clipLineToRegion(b.left(), b.width(), b.top(), b.height(), x0, y0, x1, y1))
            painter->drawLine(QPointF(x0, y0), QPointF(x1, y1));
    }
}

}
