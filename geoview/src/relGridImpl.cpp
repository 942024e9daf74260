/*
 * Draws a straight grid of lines centred on the view, spaced by an interval in metres. Each line
 * is labelled on the two borders it crosses with its absolute offset from the centre.
 */
#include <lxgeoview2/relGridImpl.h>

#include <lxgeoview2/drawContext.h>

#include <cmath>

namespace lxgeoview {

relGridImpl_t::relGridImpl_t(gridItem_t* owner) : distanceGridImpl_t(owner) {
    color = QColor(0, 191, 255);
    fixedInterval = 100.0;
    showLabels = true;
}

bool relGridImpl_t::regenerate(const drawContext_t* context) {
    clearLabels();
    lines.clear();
    const double interval = displayInterval(context, 25);
    const double f = unitFactor;
    const double s = context->scale();
    // Spacing in pixels from the interval in metres (not in display units).
    if (interval == 0.0 || interval / f / s < 25.0)
        return false;
    const QRectF p(context->pixelBounds());
    const double x0 = p.left(), y0 = p.top(), W = p.width(), H = p.height();
    const std::vector<double> steps = prioritySteps(interval);
    // Counts how many lines fit on each side of the centre; for example, interval 100, factor 1
    // and scale 2 give 50-pixel spacing, so width 800 gives n 8, with lines at 400 plus or minus
    // multiples of 50 from the left border.
    const int n = int(std::floor(W * f * 0.5 * s / interval));
    for (int i = -n; i <= n; ++i) {
        const double v = i * interval;
        // Converted to int by truncation toward zero.
        const int px = int(v / f / s + W * 0.5 + x0);
        lines.append(QLineF(px, y0, px, y0 + H));
        const double r = roundHalfAway(v);
        // Priority uses the signed value while the label shows its size, so lines mirrored about
        // the centre read the same.
        const int q = labelPriority(steps, r);
        addLabel(context, gridItem_t::EDGE_TOP, std::fabs(r), px, q);
        addLabel(context, gridItem_t::EDGE_BOTTOM, std::fabs(r), px, q);
    }
    const int m = int(std::floor(H * f * 0.5 * s / interval));
    for (int j = -m; j <= m; ++j) {
        const double v = j * interval;
        const int py = int(v / f / s + H * 0.5 + y0);
        lines.append(QLineF(x0, py, x0 + W, py));
        const double r = roundHalfAway(v);
        const int q = labelPriority(steps, r);
        addLabel(context, gridItem_t::EDGE_LEFT, std::fabs(r), py, q);
        addLabel(context, gridItem_t::EDGE_RIGHT, std::fabs(r), py, q);
    }
    // Cleared only when the lines were built.
    changed = false;
    return true;
}

}
