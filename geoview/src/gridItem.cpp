/*
 * Holds up to three grids (xy, rel and ll) for one map item and draws them together. Each grid is
 * made on first access as a handle that owns its impl; the handle's setters store into the impl
 * and ask the owning item to repaint. Fixed intervals are clamped to the range of each grid kind.
 * Drawing paints lines from the newest grid to the oldest, then labels from the oldest to the
 * newest, through one shared occupied region.
 */
#include <lxgeoview2/gridItem.h>

#include <lxgeoview2/distanceGridImpl.h>
#include <lxgeoview2/gridImpl.h>
#include <lxgeoview2/llGridImpl.h>
#include <lxgeoview2/relGridImpl.h>
#include <lxgeoview2/xyGridImpl.h>

#include <QRegion>

#include <algorithm>

namespace lxgeoview {

const std::string gridItem_t::TYPE = "com.pendrix.geoView/grid";

const double gridItem_t::xyGrid_t::MIN_INTERVAL = 1.0;
const double gridItem_t::xyGrid_t::MAX_INTERVAL = 10000.0;
const double gridItem_t::relGrid_t::MIN_INTERVAL = 1.0;
const double gridItem_t::relGrid_t::MAX_INTERVAL = 10000.0;
const double gridItem_t::llGrid_t::MIN_INTERVAL = 1.0;
const double gridItem_t::llGrid_t::MAX_INTERVAL = 600.0;

gridItem_t::grid_t::grid_t(gridImpl_t* impl) : impl_(impl) {}
// The handle owns its impl and deletes it with itself.
gridItem_t::grid_t::~grid_t() { delete impl_; }

namespace {
// Repaints are asked through the item that owns the impl, not the handle.
void askRepaint(gridItem_t::gridImpl_t* impl) { emit impl->owner->requestUpdate(); }
}

void gridItem_t::grid_t::setColor(const QColor& color) {
    impl_->color = color;
    askRepaint(impl_);
}

QColor gridItem_t::grid_t::color() const { return impl_->color; }

void gridItem_t::grid_t::setPen(const QPen& pen) {
    impl_->pen = pen;
    askRepaint(impl_);
}

QPen gridItem_t::grid_t::pen() const { return impl_->pen; }

void gridItem_t::grid_t::setVisibility(bool visible) {
    impl_->visible = visible;
    askRepaint(impl_);
}

bool gridItem_t::grid_t::isVisible() const { return impl_->visible; }

void gridItem_t::grid_t::showShadows(bool show) {
    impl_->showShadows = show;
    askRepaint(impl_);
}

void gridItem_t::grid_t::showLabels(bool show) {
    impl_->showLabels = show;
    askRepaint(impl_);
}

// Showing one edge also turns labels on as a whole; hiding one edge leaves that switch alone.
void gridItem_t::grid_t::showLabels(edge_t edge, bool show) {
    impl_->edges[edge].show = show;
    if (show)
        impl_->showLabels = true;
    askRepaint(impl_);
}

void gridItem_t::grid_t::enableAutoInterval(bool enable) {
    impl_->autoInterval = enable;
    impl_->changed = true;
    askRepaint(impl_);
}

bool gridItem_t::grid_t::isAutoInterval() const { return impl_->autoInterval; }

// Requires minimum <= maximum. For the ll grid, 900 becomes 600 and 0.5 becomes 1.
void gridItem_t::grid_t::setFixedInterval(double interval, double minimum, double maximum) {
    impl_->fixedInterval = std::clamp(interval, minimum, maximum);
    impl_->changed = true;
    askRepaint(impl_);
}

double gridItem_t::grid_t::fixedInterval() const { return impl_->fixedInterval; }

void gridItem_t::grid_t::setDisplayUnits(distanceUnit_t unit) {
    // The cast is unchecked: it holds only for grids whose impl derives from distanceGridImpl_t.
    auto* grid = static_cast<distanceGridImpl_t*>(impl_);
    // The impl is marked changed only for a different unit; a repaint is asked either way.
    if (grid->unit != unit) {
        grid->unit = unit;
        grid->changed = true;
    }
    askRepaint(impl_);
}

void gridItem_t::xyGrid_t::setFixedInterval(double interval) {
    grid_t::setFixedInterval(interval, MIN_INTERVAL, MAX_INTERVAL);
}

void gridItem_t::relGrid_t::setFixedInterval(double interval) {
    grid_t::setFixedInterval(interval, MIN_INTERVAL, MAX_INTERVAL);
}

void gridItem_t::llGrid_t::setFixedInterval(double interval) {
    grid_t::setFixedInterval(interval, MIN_INTERVAL, MAX_INTERVAL);
}

struct gridItem_t::private_t {
    xyGrid_t* xy = nullptr;
    relGrid_t* rel = nullptr;
    llGrid_t* ll = nullptr;
    QVector<gridImpl_t*> impls;   // in the order the grids were made; not owned

    // Makes the impl and handle on the first call only; later calls return the same handle, so
    // each grid kind exists at most once.
    template <class handle_t, class impl_t> handle_t& grid(handle_t*& handle, gridItem_t* owner) {
        if (!handle) {
            auto* impl = new impl_t(owner);
            handle = new handle_t(impl);
            impls.append(impl);
        }
        return *handle;
    }
};

gridItem_t::gridItem_t(QObject* parent) : item_t(TYPE, parent), d(new private_t) {}

// Deleting each handle also deletes its impl, so the impls list needs no cleanup of its own.
gridItem_t::~gridItem_t() {
    delete d->xy;
    delete d->ll;
    delete d->rel;
    delete d;
}

gridItem_t::xyGrid_t& gridItem_t::xyGrid() { return d->grid<xyGrid_t, xyGridImpl_t>(d->xy, this); }
gridItem_t::relGrid_t& gridItem_t::relGrid() { return d->grid<relGrid_t, relGridImpl_t>(d->rel, this); }
gridItem_t::llGrid_t& gridItem_t::llGrid() { return d->grid<llGrid_t, llGridImpl_t>(d->ll, this); }

// The item's own visibility hides all grids; each grid then checks its own.
void gridItem_t::draw(const drawContext_t* context) {
    if (!isVisible())
        return;
    // The grid made first draws its lines last, on top, and places its labels first.
    for (auto it = d->impls.rbegin(); it != d->impls.rend(); ++it)
        if ((*it)->visible)
            (*it)->drawLines(context);
    QRegion occupied;
    for (gridImpl_t* impl : d->impls)
        if (impl->visible)
            impl->drawLabels(context, occupied);
}

}
