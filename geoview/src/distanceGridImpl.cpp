/*
 * Shared logic for grids spaced by distance. It picks a round interval from the table in metres or
 * US survey feet, formats the labels and draws the generated lines with an optional shadow.
 * Intervals convert between projected units and display units through unitFactor.
 */
#include <lxgeoview2/distanceGridImpl.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <cmath>

namespace lxgeoview {

const std::vector<double> distanceGridImpl_t::INTERVALS = {10, 25, 50, 100, 250, 500, 1000, 2500, 5000};

distanceGridImpl_t::distanceGridImpl_t(gridItem_t* owner) : gridImpl_t(owner) {}

// Any other unit keeps the previous factor.
void distanceGridImpl_t::updateUnitFactor() {
    if (unit == DISTANCE_METRES)
        unitFactor = 1.0;
    else if (unit == DISTANCE_US_SURVEY_FEET)
        unitFactor = FEET_PER_METRE;
}

double distanceGridImpl_t::currentInterval(const drawContext_t* context, int spanPixels) const {
    if (!autoInterval)
        return fixedInterval;
    // The span is measured down the view's left edge in projected units. For example, at 3 units
    // per pixel a 100-pixel span gives 300, and in metres the table then gives 500.
    const lxgeodesy::coordXY_t a = context->pixelToCoord(QPoint(0, 0));
    const lxgeodesy::coordXY_t b = context->pixelToCoord(QPoint(0, spanPixels));
    const double k = roundHalfAway(std::hypot(b.x - a.x, b.y - a.y)) * unitFactor;
    for (double value : INTERVALS)
        if (value >= k)
            return value / unitFactor;
    // Beyond the largest table entry, no interval is chosen.
    return 0.0;
}

// A display interval that is a table value up to rounding (metres to feet and
// back) is taken as exactly that value, so that label values stay multiples of
// the round steps.
static double snapToTable(double interval) {
    for (double value : distanceGridImpl_t::INTERVALS)
        if (std::fabs(interval - value) <= value * 1e-9)
            return value;
    return interval;
}

std::vector<double> distanceGridImpl_t::prioritySteps(double interval) {
    return tableSteps(INTERVALS, interval, 5);
}

double distanceGridImpl_t::displayInterval(const drawContext_t* context, int spanPixels) {
    // The unit factor is refreshed first, so that currentInterval and the conversion both use the
    // current unit.
    updateUnitFactor();
    return snapToTable(currentInterval(context, spanPixels) * unitFactor);
}

QString distanceGridImpl_t::labelText(double value, gridItem_t::edge_t) const {
    // Because -0.0 compares equal to 0.0, it is printed as 0.
    return QString::number(value == 0.0 ? 0.0 : value, 'f', 0);   // no "-0"
}

void distanceGridImpl_t::drawLines(const drawContext_t* context) {
    // Lines are rebuilt only when the bounds or the grid settings changed, and a failed rebuild
    // draws nothing.
    if ((context->boundsChanged() || changed) && !regenerate(context))
        return;
    QPainter* painter = context->painter();
    painter->save();
    // The shadow is drawn first, under the coloured lines.
    if (showShadows) {
        painter->setPen(context->shadowPen());
        painter->drawLines(lines);
    }
    QPen linePen = pen;
    linePen.setColor(color);
    painter->setPen(linePen);
    painter->drawLines(lines);
    painter->restore();
}

}
