/*
 * Keeps a timed trail of positions and headings for an item and draws the positions as a line of
 * small squares. Each add appends at the back and drops entries older than the history duration,
 * measured back from the time just added. Positions are projected into the model's coordinate
 * system only when drawn, and those that cannot be projected are left out. Headings are stored and
 * pruned, but draw uses only positions.
 */
#include <lxgeoview2/history.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/model.h>

#include <QPainter>
#include <QPen>

#include <deque>

namespace lxgeoview {

const std::string history_t::TYPE = "com.pendrix.geoView/decoration/history";

namespace {
struct position_t {
    double time;
    lxgeodesy::coordLL_t position;
    lxgeodesy::coordXY_t projected;
    bool isProjected() const { return projected.isSet(); }
};

struct heading_t {
    double time;
    double heading;
};

// Expects entries in ascending time order: pruning stops at the first entry that is not too old.
template <typename queue_t> void pruneOlderThan(queue_t& queue, double cutoff) {
    while (!queue.empty() && queue.front().time < cutoff)
        queue.pop_front();
}
}

struct history_t::private_t {
    QPen pen{QColor(Qt::white)};
    double duration = 60.0;
    std::deque<position_t> positions;
    std::deque<heading_t> headings;
};

history_t::history_t(QObject* parent) : decoration_t(TYPE, parent), d(new private_t) {}
history_t::~history_t() { delete d; }

void history_t::addPosition(double time, const lxgeodesy::coordLL_t& position) {
    d->positions.push_back({time, position, lxgeodesy::coordXY_t()});
    // With a duration of 60 and a new time of 100, every entry before 40 is dropped. Pruning
    // happens only on an add, so a shorter duration takes effect at the next add.
    pruneHistory(time);
    emit requestUpdate();
}

void history_t::addHeading(double time, double heading) {
    d->headings.push_back({time, heading});
    pruneHistory(time);
    emit requestUpdate();
}

void history_t::setHistoryDuration(double duration) {
    if (duration == d->duration)
        return;
    d->duration = duration;
    emit requestUpdate();
}

void history_t::setColor(const QColor& color) {
    if (color == d->pen.color())
        return;
    d->pen.setColor(color);
    emit requestUpdate();
}

void history_t::clear() {
    d->positions.clear();
    d->headings.clear();
    emit requestUpdate();
}

void history_t::pruneHistory(double time) {
    const double cutoff = time - d->duration;
    pruneOlderThan(d->positions, cutoff);
    pruneOlderThan(d->headings, cutoff);
}

// Walks from the newest entry back. With onlyNew it stops at the first entry already projected,
// since new entries are appended at the back.
void history_t::projectPositions(bool onlyNew) {
    const lxgeodesy::coordSystemXY_t system = model() ? model()->coordSystem() : lxgeodesy::coordSystemXY_t();
    const bool valid = system.isValid();
    for (auto it = d->positions.rbegin(); it != d->positions.rend(); ++it) {
        if (onlyNew && it->isProjected())
            break;
        // Without a valid system, or when the conversion fails, the entry is left unprojected and
        // draw skips it.
        if (!valid || !system.fromStandard(it->position, it->projected))
            it->projected = lxgeodesy::coordXY_t();
    }
}

// Saves and restores the painter itself, and only when there is a trail.
bool history_t::restoresPainter() const { return true; }
bool history_t::hasNothingToDraw() const { return d->positions.empty(); }

void history_t::draw(const drawContext_t* context, const itemContext_t&) {
    if (d->positions.empty())
        return;
    // A changed coordinate system forces every entry to be projected again.
    projectPositions(!context->coordSystemChanged());
    QPolygon pixels;
    for (const position_t& record : d->positions)
        if (record.isProjected())
            pixels << context->coordToPixel(record.projected);
    if (pixels.isEmpty())
        return;
    QPainter* painter = context->painter();
    painter->save();
    painter->setBrush(Qt::NoBrush);
    // The shadow pen draws 4-pixel outlines and the line first; the own pen then fills 3-pixel
    // squares and draws the line over them.
    painter->setPen(context->shadowPen());
    for (const QPoint& p : pixels)
        painter->drawRect(p.x() - 2, p.y() - 2, 4, 4);
    painter->drawPolyline(pixels);
    painter->setPen(d->pen);
    for (const QPoint& p : pixels)
        painter->fillRect(p.x() - 1, p.y() - 1, 3, 3, d->pen.color());
    painter->drawPolyline(pixels);
    painter->restore();
}

}
