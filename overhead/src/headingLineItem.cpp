/*
 * Draws a dotted line through the vessel position along the vessel's rotation, reaching 1.25 times
 * the vessel radius on each side. The pen colour is stored at half opacity. updateVesselHeading
 * only requests a repaint, because the rotation is read from the item context at draw time.
 */
#include <hestrel-overhead1/headingLineItem.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/itemContext.h>

#include <QPainter>

#include <cmath>

namespace hestrel::overhead {

struct headingLineItem_t::private_t {
    QPen pen{QBrush(Qt::white), 2, Qt::DotLine};
    double halfLength = 0;
};

headingLineItem_t::headingLineItem_t(QObject* parent)
    : lxgeoview::decoration_t("com.pendrix.dravel/headingLineItem", parent), d(new private_t) {}

headingLineItem_t::~headingLineItem_t() { delete d; }

void headingLineItem_t::setColor(const QColor& color) {
    if (d->pen.color() == color)
        return;
    QColor c = color;
    c.setAlphaF(0.5);
    d->pen.setColor(c);
    emit requestUpdate();
}

// Stored in the same units as the radius and divided by the view scale when drawn.
void headingLineItem_t::setVesselSettings(double radius) { d->halfLength = radius * 1.25; }
double headingLineItem_t::halfLength() const { return d->halfLength; }
void headingLineItem_t::updateVesselHeading(double) { emit requestUpdate(); }

void headingLineItem_t::draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) {
    // A zero, negative or NaN scale fails the > test, so the length below is never divided by it.
    if (!item.isOnScreen() || !(context->scale() > 0))
        return;
    QPainter* painter = context->painter();
    painter->save();
    painter->translate(context->coordToPixel(item.position()));
    painter->setPen(d->pen);
    // The same screen rotation the heading fan uses, taken from the item's rotation instead of a
    // desired heading.
    painter->rotate((M_PI / 2 - item.rotation() - context->heading()) * 180 / M_PI);
    const double length = d->halfLength / context->scale();
    painter->drawLine(QPointF(0, length), QPointF(0, -length));
    painter->restore();
}

}
