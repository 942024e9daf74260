/*
 * Builds a rectilinear grid of map-coordinate lines. regenerate picks an interval in display units
 * and checks that the lines will be at least 25 pixels apart. It then walks multiples of the
 * interval across coordBounds on both axes, maps each line to pixels and labels it where it
 * crosses the viewport edges. unitFactor converts metres into display units, and lines are placed
 * in display units and converted back.
 */
#include <lxgeoview2/xyGridImpl.h>

#include <lxgeoview2/drawContext.h>

#include <cmath>

namespace lxgeoview {

xyGridImpl_t::xyGridImpl_t(gridItem_t* owner) : distanceGridImpl_t(owner) {
    color = Qt::magenta;
    fixedInterval = 100.0;
    showLabels = true;
}

bool xyGridImpl_t::regenerate(const drawContext_t* context) {
    // Cleared first, so a false return leaves no grid.
    clearLabels();
    lines.clear();
    const double interval = displayInterval(context, 50);
    // A zero interval means no grid is drawn.
    if (interval == 0.0 || !isSpacingSufficient(context, interval))
        return false;
    const double f = unitFactor;
    const QRectF& b = context->coordBounds();
    const double x = b.left(), y = b.top(), w = b.width(), h = b.height();
    const QTransform toPixel = context->coordToPixel();
    // Starts at the first multiple of the interval at or after the left edge. Example: left edge
    // 1230 m, factor 1, interval 100: ceil(12.3)*100 gives 1300, then 1400 and so on while below
    // the right edge. Lines span the whole square, so under a heading they cross the viewport at a
    // slant.
    for (double X = std::ceil(x * f / interval) * interval; X < (x + w) * f; X += interval) {
        const QLineF line = toPixel.map(QLineF(X / f, y, X / f, y + h));
        lines.append(line);
        labelLine(context, line, true, X, interval);
    }
    for (double Y = std::ceil(y * f / interval) * interval; Y < (y + h) * f; Y += interval) {
        const QLineF line = toPixel.map(QLineF(x, Y / f, x + w, Y / f));
        lines.append(line);
        labelLine(context, line, false, Y, interval);
    }
    // Marks the grid as current.
    changed = false;
    return true;
}

// Lines at least 25 pixels apart. The interval is in display units and the
// map in metres: the distance is taken in metres.
bool xyGridImpl_t::isSpacingSufficient(const drawContext_t* context, double interval) const {
    const QRectF& b = context->coordBounds();
    // Rotation keeps lengths, so one vertical step measures the spacing at any heading.
    const QPoint a = context->coordToPixel(lxgeodesy::coordXY_t(b.left(), b.top()));
    const QPoint c = context->coordToPixel(lxgeodesy::coordXY_t(b.left(), b.top() + interval / unitFactor));
    return QLineF(a, c).length() >= 25.0;
}

void xyGridImpl_t::labelLine(const drawContext_t* context, const QLineF& line, bool vertical, double value,
                             double interval) {
    const int priority = labelPriority(prioritySteps(interval), value);
    const QRectF p(context->pixelBounds());
    const QPointF tl = p.topLeft(), tr = p.topRight(), bl = p.bottomLeft(), br = p.bottomRight();
    struct crossing_t { QLineF edge; gridItem_t::edge_t label; };
    // Vertical lines are labelled where they cross the bottom and top edges, horizontal ones the
    // left and right edges. Only a crossing within the edge segment is labelled, at its pixel
    // position along that edge rounded half away from zero.
    const crossing_t horizontal[2] = {{QLineF(tl, bl), gridItem_t::EDGE_LEFT}, {QLineF(tr, br), gridItem_t::EDGE_RIGHT}};
    const crossing_t verticals[2] = {{QLineF(bl, br), gridItem_t::EDGE_BOTTOM}, {QLineF(tl, tr), gridItem_t::EDGE_TOP}};
    for (const crossing_t& c : vertical ? verticals : horizontal) {
        QPointF at;
        if (line.intersects(c.edge, &at) != QLineF::BoundedIntersection)
            continue;
        const int position = int(roundHalfAway(vertical ? at.x() : at.y()));
        addLabel(context, c.label, value, position, priority);
    }
}

}
