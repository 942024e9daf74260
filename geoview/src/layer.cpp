#include <lxgeoview2/layer.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>

#include <QMetaMethod>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace lxgeoview {

const std::string layer_t::TYPE = "com.pendrix.geoView/layer";

namespace {

std::atomic<bool> indexEnabled{true};

// Below this many children a walk is as quick as the index.
constexpr std::size_t indexThreshold = 256;
// A child whose bounds cover more cells than this is searched always.
constexpr int maxCellsPerChild = 64;
// A search window covering more cells than this walks all children.
constexpr long long maxCellsPerQuery = 4096;

// Children by grid cell of their hit bounds, as positions in child order.
struct hitIndex_t {
    bool valid = false;
    std::vector<item_t*> order;                 // the children when built
    std::vector<std::uint32_t> always;          // positions searched for every pixel
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
    double cell = 1.0;
    double x0 = 0.0, y0 = 0.0;

    static std::uint64_t key(long long i, long long j) {
        return (std::uint64_t(std::uint32_t(i)) << 32) | std::uint32_t(j);
    }
    long long col(double x) const { return (long long)std::floor((x - x0) / cell); }
    long long row(double y) const { return (long long)std::floor((y - y0) / cell); }

    void build(const std::list<item_t*>& children) {
        order.assign(children.begin(), children.end());
        always.clear();
        cells.clear();
        std::vector<QRectF> bounds(order.size());
        std::vector<bool> known(order.size());
        double left = 0, top = 0, right = 0, bottom = 0;   // of all known bounds
        std::size_t n = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            QRectF b;
            known[i] = order[i]->numChildren() == 0 && order[i]->hitBounds(b) && std::isfinite(b.left()) &&
                       std::isfinite(b.top()) && std::isfinite(b.width()) && std::isfinite(b.height());
            if (!known[i])
                continue;
            bounds[i] = b.normalized();
            left = n ? std::min(left, bounds[i].left()) : bounds[i].left();
            top = n ? std::min(top, bounds[i].top()) : bounds[i].top();
            right = n ? std::max(right, bounds[i].right()) : bounds[i].right();
            bottom = n ? std::max(bottom, bounds[i].bottom()) : bounds[i].bottom();
            ++n;
        }
        // About two children per cell for an even spread.
        const double area = std::max((right - left) * (bottom - top), 1e-12);
        cell = std::max(std::sqrt(2.0 * area / std::max<std::size_t>(n, 1)), 1e-6);
        x0 = left;
        y0 = top;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (!known[i]) {
                always.push_back(std::uint32_t(i));
                continue;
            }
            const long long c0 = col(bounds[i].left()), c1 = col(bounds[i].right());
            const long long r0 = row(bounds[i].top()), r1 = row(bounds[i].bottom());
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > maxCellsPerChild) {
                always.push_back(std::uint32_t(i));
                continue;
            }
            for (long long c = c0; c <= c1; ++c)
                for (long long r = r0; r <= r1; ++r)
                    cells[key(c, r)].push_back(std::uint32_t(i));
        }
        valid = true;
    }

    // Positions of the children that may be hit within `reach` of (x, y), in
    // child order; false when the window is too large to be worth it.
    bool query(double x, double y, double reach, std::vector<std::uint32_t>& found) const {
        const long long c0 = col(x - reach), c1 = col(x + reach);
        const long long r0 = row(y - reach), r1 = row(y + reach);
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > maxCellsPerQuery)
            return false;
        found = always;
        for (long long c = c0; c <= c1; ++c)
            for (long long r = r0; r <= r1; ++r) {
                auto it = cells.find(key(c, r));
                if (it != cells.end())
                    found.insert(found.end(), it->second.begin(), it->second.end());
            }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return true;
    }
};

}

// The children in drawing order, with an index so that adding and removing
// stay cheap in layers of many thousands of items.
struct layer_t::private_t {
    std::list<item_t*> children;
    std::unordered_map<item_t*, std::list<item_t*>::iterator> index;
    hitIndex_t hits;
    bool oneUpdatePerDraw = false;
    bool updateAsked = false;   // an update asked of the parent since the last draw

    bool contains(item_t* item) const { return index.count(item) != 0; }
    void append(item_t* item) { index[item] = children.insert(children.end(), item); }
    void erase(item_t* item) {
        auto it = index.find(item);
        children.erase(it->second);
        index.erase(it);
    }
};

void layer_t::setHitIndexEnabled(bool enabled) { indexEnabled = enabled; }
bool layer_t::hitIndexEnabled() { return indexEnabled; }

layer_t::layer_t(QObject* parent) : layer_t(nullptr, parent) {}

layer_t::layer_t(model_t* model, QObject* parent) : item_t(TYPE, model, parent), d(new private_t) {}

layer_t::~layer_t() {
    // The children outlive the layer; they must not signal into it while it dies.
    for (item_t* child : d->children) {
        disconnect(child, nullptr, this, nullptr);
        parentDestroyed(child);
    }
    delete d;
}

bool layer_t::addChild(item_t* child) {
    if (!child)
        return false;
    if (d->contains(child))
        return true;
    // By meta method: unlike a member-function connection, it takes no slot
    // object of its own, which a layer of many thousands of items notices.
    static const QMetaMethod childUpdate = QMetaMethod::fromSignal(&hittable_t::requestUpdate);
    static const QMetaMethod handle =
        staticMetaObject.method(staticMetaObject.indexOfSlot("handleUpdate()"));
    connect(child, childUpdate, this, handle);
    d->append(child);
    d->hits.valid = false;
    child->setParentItem(this);
    return true;
}

bool layer_t::removeChild(item_t* child) {
    if (!child)
        return false;
    if (!d->contains(child))
        return true;
    disconnect(child, nullptr, this, nullptr);
    d->erase(child);
    d->hits.valid = false;
    child->setParentItem(nullptr);
    emit requestUpdate();
    return true;
}

void layer_t::reserveChildren(size_t count) { d->index.reserve(count); }

unsigned layer_t::numChildren() const { return unsigned(d->children.size()); }
std::vector<item_t*> layer_t::children() const { return {d->children.begin(), d->children.end()}; }

// The item search without copying the child list: layers may hold many thousands.
void layer_t::findHits(hitDetector_t* detector) const {
    const hitContext_t* context = detector->hitContext();
    if (context && indexEnabled && d->children.size() >= indexThreshold) {
        if (!d->hits.valid)
            d->hits.build(d->children);
        // Rounding puts a child's pixel up to half a pixel off in each axis.
        const double reach = (context->hitPixelRadius() + 1.0) * context->scale();
        std::vector<std::uint32_t> found;
        if (d->hits.query(context->coordHit().x, context->coordHit().y, reach, found)) {
            for (std::uint32_t i : found)
                findChildHits(d->hits.order[i], detector);
            return;
        }
    }
    for (item_t* child : d->children)
        findChildHits(child, detector);
}

void layer_t::reorderChildren(const std::vector<item_t*>& order) {
    // Items of another layer are adopted first, through the virtual addChild:
    // a subclass may reorder inside it, which must not happen while the list
    // below is being spliced.
    for (item_t* item : order)
        if (item && item->parentItem() != this)
            addChild(item);
    // The children stay in the index while the new order is built: an item is
    // moved from the old list to the end of the new one.
    std::list<item_t*> former;
    former.swap(d->children);
    std::unordered_set<item_t*> moved;
    for (item_t* item : order) {
        if (!item || moved.count(item))
            continue;   // null or named twice
        auto it = d->index.find(item);
        if (it == d->index.end())
            continue;
        d->children.splice(d->children.end(), former, it->second);
        moved.insert(item);
    }
    d->children.splice(d->children.end(), former);
    d->hits.valid = false;
}

void layer_t::draw(const drawContext_t* context) {
    d->updateAsked = false;
    if (!isVisible())
        return;
    d->hits.valid = false;   // items may re-project while they draw
    QPainter* painter = context->painter();
    for (item_t* child : d->children) {
        if (!child->isVisible())
            continue;
        if (child->restoresPainter()) {
            child->draw(context);
            continue;
        }
        painter->save();
        child->draw(context);
        painter->restore();
    }
}

void layer_t::setOneUpdatePerDraw(bool once) {
    d->oneUpdatePerDraw = once;
    d->updateAsked = false;
}

// A change of a child always makes the hit index stale; in a layer of one
// update per draw only the first change after a draw asks the parent, since
// the draw it asks for shows them all.
void layer_t::handleUpdate() {
    d->hits.valid = false;
    if (d->oneUpdatePerDraw) {
        if (d->updateAsked)
            return;
        d->updateAsked = true;
    }
    emit requestUpdate();
}

void layer_t::modelChanged() { d->updateAsked = false; }

}
