#include <lxgeoview2/layer.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <list>
#include <unordered_map>
#include <unordered_set>

namespace lxgeoview {

const std::string layer_t::TYPE = "com.pendrix.geoView/layer";

// The children in drawing order, with an index so that adding and removing
// stay cheap in layers of many thousands of items.
struct layer_t::private_t {
    std::list<item_t*> children;
    std::unordered_map<item_t*, std::list<item_t*>::iterator> index;

    bool contains(item_t* item) const { return index.count(item) != 0; }
    void append(item_t* item) { index[item] = children.insert(children.end(), item); }
    void erase(item_t* item) {
        auto it = index.find(item);
        children.erase(it->second);
        index.erase(it);
    }
};

layer_t::layer_t(QObject* parent) : layer_t(nullptr, parent) {}

layer_t::layer_t(model_t* model, QObject* parent) : item_t(TYPE, model, parent), d(new private_t) {}

layer_t::~layer_t() {
    // The children outlive the layer; they must not signal into it while it dies.
    for (item_t* child : d->children)
        disconnect(child, nullptr, this, nullptr);
    delete d;
}

bool layer_t::addChild(item_t* child) {
    if (!child)
        return false;
    if (d->contains(child))
        return true;
    connect(child, &hittable_t::requestUpdate, this, &layer_t::handleUpdate);
    d->append(child);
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
    child->setParentItem(nullptr);
    emit requestUpdate();
    return true;
}

unsigned layer_t::numChildren() const { return unsigned(d->children.size()); }
std::vector<item_t*> layer_t::children() const { return {d->children.begin(), d->children.end()}; }

// The item search without copying the child list: layers may hold many thousands.
void layer_t::findHits(hitDetector_t* detector) const {
    for (item_t* child : d->children)
        findChildHits(child, detector);
}

void layer_t::reorderChildren(const std::vector<item_t*>& order) {
    // The former children stay in the index while the new order is built:
    // an item is moved from the old list to the end of the new one.
    std::list<item_t*> former;
    former.swap(d->children);
    std::unordered_set<item_t*> moved;
    for (item_t* item : order) {
        if (!item)
            continue;
        if (item->parentItem() != this) {
            layer_t::addChild(item);
            moved.insert(item);
            continue;
        }
        if (moved.count(item))
            continue;   // named twice
        auto it = d->index.find(item);
        if (it == d->index.end())
            continue;
        d->children.splice(d->children.end(), former, it->second);
        moved.insert(item);
    }
    d->children.splice(d->children.end(), former);
}

void layer_t::draw(const drawContext_t* context) {
    if (!isVisible())
        return;
    QPainter* painter = context->painter();
    for (item_t* child : d->children) {
        if (!child->isVisible())
            continue;
        painter->save();
        child->draw(context);
        painter->restore();
    }
}

void layer_t::handleUpdate() { emit requestUpdate(); }

}
