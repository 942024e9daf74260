/*
 * Draws a symbol on the border of the view for an item that is off screen, where the line from the
 * item's pixel to the view centre crosses that border. setShape and setScale store the symbol and
 * its scale in the private data and ask for a repaint. draw shrinks the pixel bounds by the scaled
 * symbol radius, tests the item-to-centre line against the four sides of the smaller rectangle,
 * and draws the symbol at the first crossing.
 */
#include <lxgeoview2/edgeBadge.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/itemContext.h>

#include <QLineF>

namespace lxgeoview {

const std::string edgeBadge_t::TYPE = "com.pendrix.geoView/decoration/edgeBadge";

struct edgeBadge_t::private_t {
    shape_t symbol;
    double scale = 0.5;
};

edgeBadge_t::edgeBadge_t(QObject* parent) : decoration_t(TYPE, parent), d(new private_t) {}
edgeBadge_t::~edgeBadge_t() { delete d; }

void edgeBadge_t::setShape(const shape_t& shape) {
    d->symbol = shape;
    emit requestUpdate();
}

void edgeBadge_t::setScale(double scale) {
    d->scale = scale;
    emit requestUpdate();
}

void edgeBadge_t::draw(const drawContext_t* context, const itemContext_t& item) {
    // Only items that are off screen and have a set position get a badge.
    if (item.isOnScreen() || !item.position().isSet())
        return;
    // The inset keeps the whole symbol inside the view: a path radius of 20 at scale 0.5 gives r =
    // 10, so 800 by 600 bounds at the origin shrink to 10..790 by 10..590.
    const double r = d->symbol.pathRadius() * d->scale;
    const QRectF bounds(context->pixelBounds());
    const double left = bounds.left() + r;
    const double top = bounds.top() + r;
    const double right = left + (bounds.width() - 2 * r);
    const double bottom = top + (bounds.height() - 2 * r);
    // In floating point: a far item's pixel may not fit an integer.
    const QTransform toPixel = context->coordToPixel();
    const QPointF itemPixel = toPixel.map(QPointF(item.position().x, item.position().y));
    const QPointF centrePixel = toPixel.map(QPointF(context->xCenter(), context->yCenter()));
    const QLineF guide(itemPixel, centrePixel);
    const QLineF edges[] = {{left, top, left, bottom},
                            {right, bottom, right, top},
                            {left, top, right, top},
                            {right, bottom, left, bottom}};
    for (const QLineF& edge : edges) {
        QPointF at;
        // The first side the guide crosses within both segments wins; when no side is crossed,
        // nothing is drawn.
        if (guide.intersects(edge, &at) != QLineF::BoundedIntersection)
            continue;
        // The crossing is cut to whole pixels before it is turned back into a coordinate for the
        // symbol.
        const lxgeodesy::coordXY_t coord = context->pixelToCoord(QPoint(int(at.x()), int(at.y())));
        d->symbol.draw(context, coord.x, coord.y, item.rotation(), d->scale);
        return;
    }
}

}
