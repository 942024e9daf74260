/*
 * Draws a vessel symbol at a projected position, with background and foreground decoration lists
 * around it. The hull is turned to the heading once one is set; otherwise the plain shape is used,
 * a circle unless replaced. The symbol is scaled by a fixed factor or by the map scale within
 * limits. Setting the position projects it through the model, and draw projects it again after a
 * coordinate-system change, works out the scale, decides whether the symbol is on screen, and
 * passes the same item context to both lists. Hits come from both lists first, then from the
 * vessel's position.
 */
#include <lxgeoview2/vesselItem.h>

#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/itemContext.h>
#include <lxgeoview2/model.h>

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lxgeoview {

const std::string vesselItem_t::TYPE = "com.pendrix.geoView/vessel";

namespace {
// Maximum double means no heading yet or no upper limit on the dynamic scale.
constexpr double unset = std::numeric_limits<double>::max();

// Hull in symbol units: 10 wide and 35 long, with the bow point at +y.
QPainterPath hullPath() {
    QPainterPath path;
    path.moveTo(-5, -20);
    path.lineTo(-5, 10);
    path.lineTo(0, 15);
    path.lineTo(5, 10);
    path.lineTo(5, -20);
    path.lineTo(-5, -20);
    return path;
}

// What the on-screen test needs of an outline, worked out once per shape: the
// bounds of its control points hold the whole outline however it is turned
// and scaled; the largest area of its subpaths (unscaled) says whether one of
// them, lying wholly inside the view, shows.
struct outlineBounds_t {
    QRectF controlPoints;
    double area = 0.0;
};

// Shoelace formula for each subpath; the index wraps, so the last vertex pairs with the first.
// Example: a 10 by 30 rectangle gives twice = 600 and area 300.
outlineBounds_t boundsOf(const QPainterPath& path) {
    outlineBounds_t bounds;
    bounds.controlPoints = path.controlPointRect();
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        double twice = 0.0;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        // The largest single subpath is kept, not the sum. The absolute value makes the winding
        // direction irrelevant.
        bounds.area = std::max(bounds.area, std::fabs(twice) / 2.0);
    }
    return bounds;
}

QPainterPath circlePath() {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), 6.25, 6.25);
    return path;
}
}

struct vesselItem_t::private_t {
    shape_t plain;
    shape_t headed;
    outlineBounds_t plainBounds;
    outlineBounds_t headedBounds;
    QPainterPath hull = hullPath();
    QPainterPath circle = circlePath();
    double positionTime = -1.0;
    lxgeodesy::coordLL_t position;
    lxgeodesy::coordXY_t projected;
    lxgeodesy::zone_t::factors_t factors;
    double headingTime = unset;
    double heading = unset;
    double minDynamic = 0.0;
    double maxDynamic = unset;
    double fixed = 1.0;
    double current = 1.0;
    scaleMode_t mode = SCALE_FIXED;
    decorationList_t* lists[2] = {nullptr, nullptr};
    // Whether a list is known to draw nothing, so that a paint passes it by
    // without reaching into it (thousands of AIS vessels each hold an empty
    // trail); forgotten at the list's every request for an update.
    bool listIdleKnown[2] = {false, false};
    bool listIdle[2] = {false, false};

    // Heading less the meridian convergence at the vessel, so it is measured in the projected
    // grid's frame.
    double gridHeading() const { return heading - factors.convergence; }
};

vesselItem_t::vesselItem_t(QObject* parent) : item_t(TYPE, parent), d(new private_t) {
    d->plain.setPath(d->circle);
    d->headed.setPath(d->hull);
    d->plainBounds = boundsOf(d->circle);
    d->headedBounds = boundsOf(d->hull);
    const QPen pen(Qt::white);
    d->plain.setPen(pen);
    d->headed.setPen(pen);
    item_t::setPen(pen);
    for (decorationType_t type : {DECORATION_FOREGROUND, DECORATION_BACKGROUND}) {
        d->lists[type] = createDecorationList();
        // Any update request from a list clears its idle flag, so the next paint asks the list
        // again.
        connect(d->lists[type], &decorationList_t::requestUpdate, this, [this, type] { d->listIdleKnown[type] = false; });
    }
}

vesselItem_t::~vesselItem_t() { delete d; }

// The new shape takes the item's current pen and brush in place of its own. Its bounds are
// recomputed for the on-screen test.
void vesselItem_t::setShape(const shape_t& shape) {
    d->plain = shape;
    d->plainBounds = boundsOf(shape.path());
    d->plain.setPen(pen());
    d->plain.setBrush(brush());
    emit requestUpdate();
}

void vesselItem_t::setHeadingShape(const shape_t& shape) {
    d->headed = shape;
    d->headedBounds = boundsOf(shape.path());
    d->headed.setPen(pen());
    d->headed.setBrush(brush());
    emit requestUpdate();
}

// Keeps both shapes in step with the item. Unlike the shape setters, pen and brush changes request
// no update.
void vesselItem_t::setPen(const QPen& pen) {
    d->plain.setPen(pen);
    d->headed.setPen(pen);
    item_t::setPen(pen);
}

void vesselItem_t::setBrush(const QBrush& brush) {
    d->plain.setBrush(brush);
    d->headed.setBrush(brush);
    item_t::setBrush(brush);
}

void vesselItem_t::setPosition(double time, const lxgeodesy::coordLL_t& position) {
    d->positionTime = time;
    d->position = position;
    projectPosition();
    emit requestUpdate();
}

const lxgeodesy::coordLL_t& vesselItem_t::position() const { return d->position; }
const lxgeodesy::coordXY_t& vesselItem_t::projectedPosition() const { return d->projected; }
const lxgeodesy::zone_t::factors_t& vesselItem_t::factors() const { return d->factors; }

void vesselItem_t::setHeading(double time, double heading) {
    d->headingTime = time;
    d->heading = heading;
    emit requestUpdate();
}

// Reads 0 until a heading is set, although draw still uses the plain shape in that case.
double vesselItem_t::heading() const { return d->heading == unset ? 0.0 : d->heading; }

void vesselItem_t::setScalingMode(scaleMode_t mode) {
    if (mode == d->mode)
        return;
    d->mode = mode;
    emit requestUpdate();
}

vesselItem_t::scaleMode_t vesselItem_t::scalingMode() const { return d->mode; }

void vesselItem_t::setFixedScale(double scale) {
    // The negated test also rejects NaN. The new value takes effect at the next paint.
    if (!(scale > 0.0))
        qFatal("fixedScale value (%f) is invalid; must be a positive decimal value", scale);
    d->fixed = scale;
}

double vesselItem_t::fixedScale() const { return d->fixed; }

void vesselItem_t::setMinDynamicScale(double scale) {
    if (scale < 0.0)
        qFatal("minDynamicScale value (%f) is invalid; it cannot be a negative number", scale);
    d->minDynamic = scale;
}

double vesselItem_t::minDynamicScale() const { return d->minDynamic; }

void vesselItem_t::setDynamicScale(double minimum, double maximum) {
    // Invalid pairs are only logged and leave both limits as they were: (2, 1) is refused and (0,
    // 5) accepted.
    if (minimum >= 0.0 && maximum >= minimum) {
        d->minDynamic = minimum;
        d->maxDynamic = maximum;
        return;
    }
    qDebug("dynamic scale values (%f %f) are invalid; they cannot be negative nor can min be greater than max",
           minimum, maximum);
}

double vesselItem_t::maxDynamicScale() const { return d->maxDynamic; }
bool vesselItem_t::restoresPainter() const { return true; }
double vesselItem_t::currentScale() const { return d->current; }

decorationList_t& vesselItem_t::decorationList(decorationType_t type) {
    // Only the two decoration types are valid indexes into lists.
    if (unsigned(type) >= 2)
        qFatal("Invalid decoration type");
    return *d->lists[type];
}

void vesselItem_t::projectPosition() {
    // Without a model, the previous projection is kept.
    if (!model())
        return;
    const lxgeodesy::coordSystemXY_t& system = model()->coordSystem();
    lxgeodesy::coordXY_t projected;
    lxgeodesy::zone_t::factors_t factors;
    if (system.fromStandard(d->position, projected) && system.factors(d->position, factors)) {
        d->projected = projected;
        d->factors = factors;
    } else {
        d->projected = lxgeodesy::coordXY_t();
        d->factors = lxgeodesy::zone_t::factors_t();
    }
}

void vesselItem_t::modelChanged() {
    // The decoration lists learn of the new model before the vessel reprojects.
    d->lists[0]->updateModel();
    d->lists[1]->updateModel();
    projectPosition();
}

void vesselItem_t::draw(const drawContext_t* context) {
    if (context->coordSystemChanged())
        projectPosition();
    if (!d->projected.isSet())
        return;
    // A vessel with no heading yet uses the plain shape, unturned.
    const bool headed = d->heading != unset;
    const shape_t& symbol = headed ? d->headed : d->plain;
    const double angle = headed ? d->gridHeading() : 0.0;
    double s = d->fixed;
    if (d->mode != SCALE_FIXED) {
        const double z = context->scale();
        if (!(z > 0.0))
            qFatal("viewContext scale value (%f) is invalid; must be a positive decimal value", z);
        // In dynamic mode, the point's scale factor over the view scale, clamped: factor 1.0 at
        // view scale 0.25 gives 4, cut to 2 if that is the maximum.
        s = d->factors.scaleFactor / z;
        if (s < d->minDynamic)
            s = d->minDynamic;
        if (s > d->maxDynamic)
            s = d->maxDynamic;
    }
    // Stored before calculateOnScreen, which reads it back.
    d->current = s;
    calculateOnScreen(*context);
    const bool onScreen = isOnScreen();
    itemContext_t item;
    item.setPosition(d->projected);
    // Heading is clockwise from grid north, while rotation runs counter-clockwise from the x axis,
    // so a heading of 0 becomes π/2.
    item.setRotation(M_PI / 2 - angle);
    item.setFactors(d->factors);
    item.setIsOnScreen(onScreen);
    // Both lists are drawn even when the symbol is off screen, and they learn of it through the
    // item context. Background draws under the symbol and foreground over it.
    drawDecorations(DECORATION_BACKGROUND, context, item);
    if (onScreen)
        symbol.draw(context, d->projected.x, d->projected.y, M_PI / 2 - angle, s);
    drawDecorations(DECORATION_FOREGROUND, context, item);
}

void vesselItem_t::drawDecorations(decorationType_t type, const drawContext_t* context, const itemContext_t& item) {
    // The idle answer is cached until the list next requests an update.
    if (!d->listIdleKnown[type]) {
        d->listIdle[type] = d->lists[type]->hasNothingToDraw();
        d->listIdleKnown[type] = true;
    }
    if (!d->listIdle[type])
        d->lists[type]->draw(context, item);
}

// The symbol's outline in projected coordinates against the visible area. A
// vessel without a heading is tested with its plain symbol, unturned, so that
// it shows where it is while its heading is unknown. Clipping the outline
// costs more than drawing it: an outline whose bounds lie clear of the view,
// or wholly inside it with some area, is decided in pixels; the margin lies
// far above the rounding of the transforms.
void vesselItem_t::calculateOnScreen(const drawContext_t& context) {
    if (!d->projected.isSet()) {
        setOnScreen(false);
        return;
    }
    const bool headed = d->heading != unset;
    QTransform t;
    t.translate(d->projected.x, d->projected.y);
    if (headed)
        t.rotate(-d->gridHeading() * 180.0 / M_PI, Qt::ZAxis);
    // Converts symbol units to projected units. In dynamic mode without clamping, s = factor /
    // scale, so k is 1.
    const double k = d->current * context.scale() / d->factors.scaleFactor;
    t.scale(k, k);

    constexpr double margin = 1e-3;
    const outlineBounds_t& bounds = headed ? d->headedBounds : d->plainBounds;
    const QTransform toPixel = t * context.coordToPixel();
    // The pixel box of the transformed control-point bounds holds the whole outline, however it is
    // turned.
    const QRectF reach = toPixel.mapRect(bounds.controlPoints);
    const QRect& pixels = context.pixelBounds();
    // The screen box is built from corners because pixelBounds' right and bottom are its last
    // pixels inside.
    const QRectF screen(QPointF(pixels.left(), pixels.top()), QPointF(pixels.right(), pixels.bottom()));
    if (reach.right() < screen.left() - margin || reach.left() > screen.right() + margin ||
        reach.bottom() < screen.top() - margin || reach.top() > screen.bottom() + margin) {
        setOnScreen(false);
        return;
    }
    // The determinant of the linear part is the transform's area ratio. A symbol too small in
    // pixels falls through to the exact test.
    const double pixelArea = bounds.area * std::fabs(toPixel.m11() * toPixel.m22() - toPixel.m12() * toPixel.m21());
    if (screen.adjusted(margin, margin, -margin, -margin).contains(reach) && pixelArea > margin) {
        setOnScreen(true);
        return;
    }

    const QPolygonF visible = context.drawingCoordBounds();
    const QPainterPath& outline = headed ? d->headed.path() : d->plain.path();
    // Exact test: each subpath, in projected coordinates, is clipped against the visible polygon,
    // and any overlap counts as on screen.
    for (const QPolygonF& polygon : outline.toSubpathPolygons(t))
        if (!polygon.intersected(visible).isEmpty()) {
            setOnScreen(true);
            return;
        }
    setOnScreen(false);
}

void vesselItem_t::findHits(hitDetector_t* detector) const {
    d->lists[0]->findHits(detector);
    d->lists[1]->findHits(detector);
    if (!d->projected.isSet())
        return;
    // The vessel is hit by its distance from the projected position; a negative distance is not
    // added.
    const int distance = detector->hitContext()->hitDistanceFromCoord(d->projected);
    if (distance >= 0)
        detector->addHit(new hit_t(this, distance));
}

}
