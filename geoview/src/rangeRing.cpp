/*
 * Draws evenly spaced circles around an item's position, first with the view's shadow pen and then
 * with its own pen. addRings replaces the spacing and count, while clear sets the count to 0 so
 * nothing is drawn.
 */
#include <lxgeoview2/rangeRing.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/itemContext.h>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace lxgeoview {

const std::string rangeRing_t::TYPE = "com.pendrix.geoView/decoration/rangeRing";

struct rangeRing_t::private_t {
    float interval = 0.0f;
    unsigned count = 0;
    QPen pen{QColor(Qt::white)};
};

rangeRing_t::rangeRing_t(QObject* parent) : decoration_t(TYPE, parent), d(new private_t) {}
rangeRing_t::~rangeRing_t() { delete d; }

void rangeRing_t::addRings(float interval, unsigned count) {
    d->interval = interval;
    d->count = count;
    emit requestUpdate();
}

void rangeRing_t::clear() { addRings(0.0f, 0); }

void rangeRing_t::color(const QColor& color) {
    d->pen.setColor(color);
    emit requestUpdate();
}

void rangeRing_t::draw(const drawContext_t* context, const itemContext_t& item) {
    if (d->count == 0 || !isVisible() || !item.position().isSet())
        return;
    const QPointF c(context->coordToPixel(item.position()));
    QPainterPath path;
    for (unsigned k = 1; k <= d->count; ++k) {
        // Ring k has a radius of k times the interval divided by the view scale; for example,
        // interval 1000, scale 10 and k 2 give 200 pixels.
        const double radius = k * double(d->interval) / context->scale();
        path.addEllipse(c, radius, radius);
    }
    // If every ring misses the view rectangle, nothing is painted.
    if (!path.intersects(QRectF(context->pixelBounds())))
        return;
    QPainter* painter = context->painter();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(context->shadowPen());
    painter->drawPath(path);
    painter->setPen(d->pen);
    painter->drawPath(path);
}

}
