#include <lxgeoview2/layer.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <algorithm>

namespace lxgeoview {

const std::string layer_t::TYPE = "com.pendrix.geoView/layer";

struct layer_t::private_t {
    std::vector<item_t*> children;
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
    if (std::find(d->children.begin(), d->children.end(), child) != d->children.end())
        return true;
    connect(child, &hittable_t::requestUpdate, this, &layer_t::handleUpdate);
    d->children.push_back(child);
    child->setParentItem(this);
    return true;
}

bool layer_t::removeChild(item_t* child) {
    if (!child)
        return false;
    auto it = std::find(d->children.begin(), d->children.end(), child);
    if (it == d->children.end())
        return true;
    disconnect(child, nullptr, this, nullptr);
    d->children.erase(it);
    child->setParentItem(nullptr);
    emit requestUpdate();
    return true;
}

unsigned layer_t::numChildren() const { return unsigned(d->children.size()); }
std::vector<item_t*> layer_t::children() const { return d->children; }

void layer_t::reorderChildren(const std::vector<item_t*>& order) {
    std::vector<item_t*> former;
    former.swap(d->children);
    for (item_t* item : order) {
        if (!item)
            continue;
        if (item->parentItem() != this) {
            layer_t::addChild(item);
            continue;
        }
        auto it = std::find(former.begin(), former.end(), item);
        if (it == former.end())
            continue;   // named twice
        d->children.push_back(item);
        former.erase(it);
    }
    d->children.insert(d->children.end(), former.begin(), former.end());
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
