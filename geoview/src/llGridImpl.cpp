/*
 * Draws a latitude and longitude graticule as one cached painter path plus edge labels. drawLines
 * rebuilds the path through regenerate only when the view bounds, the coordinate system or the
 * changed flag call for it. regenerate picks an interval in arc minutes, checks that it is wide
 * enough on screen, then traces latitude lines and then longitude lines outward from the view's
 * centre. Each line goes through traceLine, subdivide and step, which project geographic points to
 * pixels and bend the line into straight pieces; pieces that touch the view go into path, and the
 * edge crossings become labels. One lineTrace_t carries the state between these calls.
 */
#include <lxgeoview2/llGridImpl.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/model.h>

#include <lxcommon3/latLonPrinter.h>
#include <lxgeodesy1/angles.h>

#include <QPainter>

#include <cmath>

namespace lxgeoview {

namespace {
// Converts radians to arc minutes, the unit in which intervals and view bounds are compared.
constexpr double minutesPerRadian = 180.0 / M_PI * 60.0;
}

// Grid intervals in arc minutes, from a quarter degree to five degrees; currentInterval takes the
// first one that is wide enough.
const std::vector<double> llGridImpl_t::INTERVALS = {15, 30, 60, 150, 300};

// A point kept both as a geographic position and as its projected pixel, so step can compare a
// midpoint's pixel with the chord's midpoint.
struct llGridImpl_t::tracePoint_t {
    double longitude = 0.0, latitude = 0.0;   // radians
    int x = 0, y = 0;                         // view pixels
};

// Shared state for tracing one line, reused for every line of a regenerate: the endpoints, the
// pieces found, and the two view edges whose crossings give the label positions, with the labels
// they feed.
struct llGridImpl_t::lineTrace_t {
    const drawContext_t* context;
    lxgeodesy::coordSystem_t system;
    lxgeodesy::coordLL_t start, end;
    QVector<QLineF> segments;
    bool latitudeLine;
    QLineF firstEdge, secondEdge;
    gridItem_t::edge_t firstLabel, secondLabel;
    // Recursion level of step, reset to 0 by subdivide for each line.
    int depth = 0;
};

llGridImpl_t::llGridImpl_t(gridItem_t* owner) : gridImpl_t(owner) {
    color = QColor(0, 255, 96);
    fixedInterval = 30.0;
    showLabels = true;
}

std::vector<double> llGridImpl_t::prioritySteps(double interval) {
    return tableSteps(INTERVALS, interval, 3);
}

// With the automatic interval, measures how many arc minutes a 50 by 50 pixel step from the view's
// corner spans, and returns the first table interval at least that large; for example, 40 minutes
// of longitude over that step gives 60. Returns 0 when there is no model, when a conversion fails
// or when the span exceeds 300 minutes, and regenerate then draws nothing.
double llGridImpl_t::currentInterval(const drawContext_t* context) const {
    if (!autoInterval)
        return fixedInterval;
    if (!owner->model())
        return 0.0;
    const lxgeodesy::coordSystemXY_t system = owner->model()->coordSystem();
    lxgeodesy::coordLL_t a, b;
    if (!system.toStandard(context->pixelToCoord(QPoint(0, 0)), a) ||
        !system.toStandard(context->pixelToCoord(QPoint(50, 50)), b))
        return 0.0;
    const double lonA = a.longitude * minutesPerRadian;
    double lonB = b.longitude * minutesPerRadian;
    // 10800 minutes is 180 degrees, so a larger jump means the points lie on either side of the
    // antimeridian and 360 degrees are added; for example, 10790 and -10790 become 10790 and
    // 10810, a 20 minute span.
    if (std::fabs(lonB - lonA) > 10800.0)   // the two sides of the antimeridian
        lonB += 21600.0;
    const double k = std::max(std::fabs(lonB - lonA), std::fabs((b.latitude - a.latitude) * minutesPerRadian));
    for (double value : INTERVALS)
        if (value >= k)
            return value;
    return 0.0;
}

// Labels and path are emptied first, so any failed return leaves an empty grid and keeps changed
// set, which makes the next draw try again.
bool llGridImpl_t::regenerate(const drawContext_t* context) {
    clearLabels();
    path = QPainterPath();
    if (!owner->model() || !owner->model()->coordSystem().isValid())
        return false;
    const lxgeodesy::coordSystem_t system = owner->model()->coordSystem();
    const double interval = currentInterval(context);
    if (interval == 0.0)
        return false;
    const QRect& p = context->pixelBounds();
    const double Hp = p.bottom() - p.top(), Wp = p.right() - p.left();
    // Bounds are turned into arc minutes so they share the interval's unit.
    const double latMin = context->latMin() * minutesPerRadian, latMax = context->latMax() * minutesPerRadian;
    const double lonMin = context->lonMin() * minutesPerRadian, lonMax = context->lonMax() * minutesPerRadian;
    // The centre is snapped down to a multiple of the interval; for example, latitudes 3000 to
    // 3100 with interval 30 give 3050, which floors to 3030.
    const double latC = std::floor((latMax + latMin) * 0.5 / interval) * interval;
    const double lonC = std::floor((lonMax + lonMin) * 0.5 / interval) * interval;
    // Spacing is checked at the centre only, and lines that are too close give no grid at all.
    if (!isSpacingSufficient(context, system, latC, lonC, interval))
        return false;

    // Latitude lines come first; their labels sit on the left and right borders, at x 0 and x Wp.
    lineTrace_t trace{context, system, {}, {}, {}, true, QLineF(0, 0, 0, Hp), QLineF(Wp, 0, Wp, Hp),
                      gridItem_t::EDGE_LEFT, gridItem_t::EDGE_RIGHT};
    // Traces lines outward from the centre value in one direction until one shows nothing.
    auto run = [&](double from, double step, auto inside, auto setLine) {
        // A trace failure aborts the whole regenerate, while a line with no visible piece ends
        // this direction.
        for (double value = from; inside(value); value += step) {
            setLine(value / minutesPerRadian);
            if (!traceLine(trace, interval))
                return false;
            if (trace.segments.isEmpty())
                break;
        }
        return true;
    };
    auto latitudeLine = [&](double lat) {
        trace.start = lxgeodesy::coordLL_t(context->lonMin(), lat);
        trace.end = lxgeodesy::coordLL_t(context->lonMax(), lat);
    };
    // The upward run starts at latC and the downward one at latC minus one interval, so the centre
    // line is traced only once.
    if (!run(latC, interval, [&](double v) { return v < latMax; }, latitudeLine) ||
        !run(latC - interval, -interval, [&](double v) { return v >= latMin; }, latitudeLine))
        return false;

    // Longitude lines cross the top and bottom borders, so the label edges switch here.
    trace.latitudeLine = false;
    trace.firstEdge = QLineF(0, 0, Wp, 0);
    trace.secondEdge = QLineF(0, Hp, Wp, Hp);
    trace.firstLabel = gridItem_t::EDGE_TOP;
    trace.secondLabel = gridItem_t::EDGE_BOTTOM;
    auto longitudeLine = [&](double lon) {
        // Values past 180 degrees wrap to the western side, so start and end stay in the usual
        // range.
        if (lon > M_PI)
            lon -= 2 * M_PI;
        trace.start = lxgeodesy::coordLL_t(lon, context->latMin());
        trace.end = lxgeodesy::coordLL_t(lon, context->latMax());
    };
    if (!run(lonC, interval, [&](double v) { return v < lonMax; }, longitudeLine) ||
        !run(lonC - interval, -interval, [&](double v) { return v >= lonMin; }, longitudeLine))
        return false;
    // Cleared only after both directions of both kinds of line have succeeded.
    changed = false;
    return true;
}

// Projects the grid crossing at the centre and the crossing one interval further in both latitude
// and longitude; the diagonal between them must be at least 25 pixels long.
bool llGridImpl_t::isSpacingSufficient(const drawContext_t* context, const lxgeodesy::coordSystem_t& system,
                                       double latC, double lonC, double interval) const {
    lxgeodesy::coordXY_t a, b;
    const auto at = [](double lat, double lon) {
        return lxgeodesy::coordLL_t(lxgeodesy::normalizeLongitude(lon / minutesPerRadian), lat / minutesPerRadian);
    };
    if (!system.fromLL(at(latC, lonC), a) || !system.fromLL(at(latC + interval, lonC + interval), b))
        return false;
    return QLineF(context->coordToPixel(a), context->coordToPixel(b)).length() >= 25.0;
}

// Each piece is added with its own moveTo, so pieces of one line that are not contiguous are not
// joined across the gap.
bool llGridImpl_t::traceLine(lineTrace_t& trace, double interval) {
    trace.segments.clear();
    if (!subdivide(trace))
        return false;
    if (trace.segments.isEmpty())
        return true;
    QPointF first(0, 0), second(0, 0);
    for (const QLineF& segment : trace.segments) {
        path.moveTo(segment.p1());
        path.lineTo(segment.p2());
        QPointF at;
        // Later pieces overwrite earlier crossings, so the last crossing of each edge is the one
        // that gets labelled.
        if (segment.intersects(trace.firstEdge, &at) == QLineF::BoundedIntersection)
            first = at;
        if (segment.intersects(trace.secondEdge, &at) == QLineF::BoundedIntersection)
            second = at;
    }
    const double value = trace.latitudeLine ? trace.start.latitude : trace.start.longitude;
    // The priority uses the line value rounded to whole arc minutes, while the label keeps the
    // value in radians.
    const int priority = labelPriority(prioritySteps(interval), roundHalfAway(value * minutesPerRadian));
    // A line that never crosses an edge gets position 0 there, which never fits.
    addLabel(trace.context, trace.firstLabel, value, int(trace.latitudeLine ? first.y() : first.x()), priority);
    addLabel(trace.context, trace.secondLabel, value, int(trace.latitudeLine ? second.y() : second.x()), priority);
    return true;
}

// The longitude is normalised before projection because midpoints and wrapped lines can leave the
// usual range; the resulting pixel is written back into point.
bool llGridImpl_t::project(lineTrace_t& trace, tracePoint_t& point) const {
    lxgeodesy::coordXY_t xy;
    const lxgeodesy::coordLL_t ll(lxgeodesy::normalizeLongitude(point.longitude), point.latitude);
    if (!trace.system.fromLL(ll, xy))
        return false;
    const QPoint pixel = trace.context->coordToPixel(xy);
    point.x = pixel.x();
    point.y = pixel.y();
    return true;
}

// Both endpoints must project or the line fails; depth is reset so each line gets the full seven
// levels.
bool llGridImpl_t::subdivide(lineTrace_t& trace) {
    tracePoint_t a, b;
    a.longitude = trace.start.longitude;
    a.latitude = trace.start.latitude;
    b.longitude = trace.end.longitude;
    b.latitude = trace.end.latitude;
    if (!project(trace, a) || !project(trace, b))
        return false;
    trace.depth = 0;
    return step(trace, a, b);
}

// Halves the piece until its geographic midpoint lies within a pixel of the
// straight piece, at most 7 levels deep (128 pieces).
bool llGridImpl_t::step(lineTrace_t& trace, const tracePoint_t& a, const tracePoint_t& b) {
    if (trace.depth > 6) {
        addSegment(trace, a, b);
        return true;
    }
    tracePoint_t m;
    // The midpoint is taken in latitude and longitude, not in pixels, so it lies on the true grid
    // line.
    m.longitude = (a.longitude + b.longitude) / 2;
    m.latitude = (a.latitude + b.latitude) / 2;
    if (!project(trace, m))
        return false;
    // For example, a.x 0 and b.x 101 give a chord midpoint of 50.5, so a projected m.x of 50 is
    // within a pixel.
    if (std::fabs(float(m.x) - float(a.x + b.x) / 2.0f) < 1.0f &&
        std::fabs(float(m.y) - float(a.y + b.y) / 2.0f) < 1.0f) {
        addSegment(trace, a, b);
        return true;
    }
    ++trace.depth;
    // Both halves run at the same depth, and a failed left half skips the right one.
    const bool ok = step(trace, a, m) && step(trace, m, b);
    --trace.depth;
    return ok;
}

void llGridImpl_t::addSegment(lineTrace_t& trace, const tracePoint_t& a, const tracePoint_t& b) {
    // A horizontal or vertical piece has an empty box that intersects nothing, so the box is
    // widened to one pixel before the view test.
    QRectF span = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    if (span.width() == 0)
        span.setWidth(1);
    if (span.height() == 0)
        span.setHeight(1);
    if (span.intersects(QRectF(trace.context->pixelBounds())))
        trace.segments.append(QLineF(a.x, a.y, b.x, b.y));
}

// Left and right labels belong to latitude lines, and top and bottom labels to longitude lines.
QString llGridImpl_t::labelText(double value, gridItem_t::edge_t edge) const {
    lxcommon::latLonPrinter_t printer;
    printer.setCoordFormat(1);
    printer.setHemisphereFormat(2);
    printer.setSeparatorFormat(1);
    printer.setPrecision(0);
    const bool latitude = edge == gridItem_t::EDGE_LEFT || edge == gridItem_t::EDGE_RIGHT;
    return QString::fromStdString(latitude ? printer.printLatitude(value) : printer.printLongitude(value));
}

void llGridImpl_t::drawLines(const drawContext_t* context) {
    const bool needed = context->boundsChanged() || changed || context->coordSystemChanged();
    // If regenerate fails, nothing is drawn this frame.
    if (needed && !regenerate(context))
        return;
    QPainter* painter = context->painter();
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // The shadow is drawn first so the coloured line lies on top of it.
    if (showShadows) {
        painter->setPen(context->shadowPen());
        painter->drawPath(path);
    }
    QPen linePen = pen;
    linePen.setColor(color);
    painter->setPen(linePen);
    painter->drawPath(path);
    painter->restore();
}

}
