/*
 * Lays out and draws the edge labels of a grid, and holds helpers that grid kinds use to rank
 * values. addLabel places text against one edge at a pixel position along it, with a priority
 * where a lower number is more important. drawLabels sorts each edge by priority, keeps whole
 * priority groups up to the first one that would overlap, and skips labels that collide with the
 * shared occupied region. That region is passed in so that labels from other edges and other grids
 * already drawn take precedence.
 */
#include <lxgeoview2/gridImpl.h>

#include <lxgeoview2/drawContext.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lxgeoview {

gridItem_t::gridImpl_t::gridImpl_t(gridItem_t* owner_) : owner(owner_) {}
gridItem_t::gridImpl_t::~gridImpl_t() = default;

const QVector<gridItem_t::label_t>& gridItem_t::gridImpl_t::labels(edge_t edge) const {
    return edges[edge].labels;
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
double gridItem_t::gridImpl_t::roundHalfAway(double value) {
    return value > 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

// A bold copy of the painter's font; without a context or painter, a default font.
QFont gridItem_t::gridImpl_t::labelFont(const drawContext_t* context) {
    if (!context || !context->painter())
        return QFont();
    QFont font = context->painter()->font();
    font.setWeight(QFont::Bold);
    return font;
}

// Each step that divides the value sets the priority to n - i, so the largest dividing step
// decides. With steps {1, 2, 5}, the value 10 gets 1 and the value 3 gets 3.
int gridItem_t::gridImpl_t::labelPriority(const std::vector<double>& steps, double value) {
    const int n = int(steps.size());
    // A value no step divides exactly (an odd fixed interval in floating point)
    // ranks with the most important ones for short step lists.
    int priority = n / 8;
    for (int i = 0; i < n; ++i) {
        double whole;
        if (std::modf(value / steps[i], &whole) == 0.0)
            priority = n - i;
    }
    return priority;
}

// Starts at the interval's place in the table, or falls back to three multiples of it. With table
// {1, 2, 5, 10, 20} and interval 5 the steps are {5, 10, 20}; the table's last entry never
// matches, so interval 20 gives {20, 40, third * 20}.
std::vector<double> gridItem_t::gridImpl_t::tableSteps(const std::vector<double>& table, double interval,
                                                      double third) {
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (table[i] == interval)
            return std::vector<double>(table.begin() + long(i), table.end());
    return {interval, 2 * interval, third * interval};
}

// Expects labels sorted by ascending priority. Returns the priority of the last group placed
// without overlap, or -1 when the list is empty or the first group already overlaps.
int gridItem_t::gridImpl_t::labelPriorityLimit(const drawContext_t* context, const QVector<label_t>& labels) {
    if (labels.isEmpty())
        return -1;
    int previous = -1;
    int current = labels.first().priority;
    QRegion occupied;
    const QRect bounds = context->pixelBounds();
    for (const label_t& label : labels) {
        if (label.priority != current) {
            previous = current;
            current = label.priority;
        }
        const QRect grown = label.rect.adjusted(-3, -3, 3, 3);
        // Labels outside the view, including their 3-pixel margin, neither block nor are blocked.
        if (!bounds.contains(grown))
            continue;
        // Overlap is checked against every earlier label, those of the same group included.
        if (occupied.intersects(grown))
            return previous;   // this group and all less important ones are dropped
        occupied += grown;
    }
    return current;
}

void gridItem_t::gridImpl_t::addLabel(const drawContext_t* context, edge_t edge, double value, int position,
                                      int priority) {
    // The edge is used as an index into the per-edge label lists, so EDGE_NONE cannot hold labels.
    if (edge == EDGE_NONE)
        qFatal("gridImpl_t::addLabel: Cannot draw to EDGE_NONE, use other addLabel");
    label_t label;
    label.priority = priority;
    label.text = labelText(value, edge);
    const QFontMetrics metrics(labelFont(context));
    const int h = metrics.height();
    const int w = metrics.horizontalAdvance(label.text);
    const QRect& b = context->pixelBounds();
    const int width = b.right() - b.left() + 1;
    const int height = b.bottom() - b.top() + 1;
    int x = 0, y = 0;
    // Left and top labels sit 6 pixels in from their edge and right and bottom ones 7 pixels in;
    // position centres the label along the edge. Any edge not named falls to the bottom layout.
    switch (edge) {
    case EDGE_LEFT: x = 6; y = position - h / 2; break;
    case EDGE_TOP: x = position - w / 2; y = 6; break;
    case EDGE_RIGHT: x = width - w - 7; y = position - h / 2; break;
    default: x = position - w / 2; y = height - h - 7; break;
    }
    label.rect = QRect(x, y, w, h);
    edges[edge].labels.append(label);
}

void gridItem_t::gridImpl_t::clearLabels() {
    for (edgeLabels_t& edge : edges)
        edge.labels.clear();
}

void gridItem_t::gridImpl_t::drawLabels(const drawContext_t* context, QRegion& occupied) {
    if (!showLabels)
        return;
    QPainter* painter = context->painter();
    painter->save();
    const QFont font = labelFont(context);
    painter->setFont(font);
    const int descent = QFontMetrics(font).descent();
    const QPen textPen(color.lighter(150));
    // The occupied region grows edge by edge and grid by grid, so earlier edges and grids win
    // collisions.
    for (int e = 0; e < 5; ++e) {
        edgeLabels_t& edge = edges[e];
        if (!edge.show || edge.labels.isEmpty())
            continue;
        // Stable, so that equal priorities keep the order they were made in.
        std::stable_sort(edge.labels.begin(), edge.labels.end(),
                         [](const label_t& a, const label_t& b) { return a.priority < b.priority; });
        const int limit = labelPriorityLimit(context, edge.labels);
        if (limit == -1)
            continue;
        QRect bounds = context->pixelBounds();
        // Labels within 15 pixels of either end of an edge are skipped, clear of the corners where
        // two edges meet.
        if (e == EDGE_TOP || e == EDGE_BOTTOM)
            bounds.adjust(15, 0, -15, 0);
        else
            bounds.adjust(0, 15, 0, -15);
        QRegion drawn;
        for (const label_t& label : edge.labels) {
            // The labels are sorted, so the first one above the limit ends the edge.
            if (label.priority > limit)
                break;
            const QRect grown = label.rect.adjusted(-3, -3, 3, 3);
            if (!bounds.contains(grown) || occupied.intersects(grown))
                continue;
            drawn += grown;
            const QPointF baseline(label.rect.left(), label.rect.bottom() - descent);
            // A shadow one pixel down and right is drawn first, then the text, lightened by half,
            // over it.
            painter->setPen(context->shadowPen());
            painter->drawText(baseline + QPointF(1, 1), label.text);
            painter->setPen(textPen);
            painter->drawText(baseline, label.text);
        }
        occupied += drawn;
    }
    painter->restore();
}

}
