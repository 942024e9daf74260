/*
 * Top of the item tree, always holding a background layer first and a foreground layer last among
 * its children. Everything except the foreground is painted into a pixmap cache. That cache is
 * reused until a child other than the foreground asks for an update, or until the bounds or
 * coordinate system change. The foreground is then painted straight onto the screen on every draw.
 * addChild, removeChild and reorderChildren keep the two fixed layers at their ends.
 */
#include <lxgeoview2/rootLayer.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <memory>

namespace lxgeoview {

struct rootLayer_t::private_t {
    layer_t* foreground = nullptr;
    layer_t* background = nullptr;
    bool dirty = true;
    std::unique_ptr<QPixmap> cache;
};

rootLayer_t::rootLayer_t(QObject* parent) : layer_t(parent), d(new private_t) { init(); }

rootLayer_t::rootLayer_t(model_t* model, QObject* parent) : layer_t(model, parent), d(new private_t) {
    init();
}

// Background is added before foreground; with two or fewer children, addChild accepts only these
// two.
void rootLayer_t::init() {
    d->background = new layer_t(this);
    d->foreground = new layer_t(this);
    d->foreground->setOneUpdatePerDraw(true);   // drawn on every paint
    addChild(d->background);
    addChild(d->foreground);
}

// Children's connections to this are cut before d is freed, so no late signal reaches
// handleUpdate, which reads d.
rootLayer_t::~rootLayer_t() {
    for (item_t* child : children())
        disconnect(child, nullptr, this, nullptr);
    delete d;
}

layer_t* rootLayer_t::foreground() const { return d->foreground; }
layer_t* rootLayer_t::background() const { return d->background; }

bool rootLayer_t::addChild(item_t* child) {
    if (!layer_t::addChild(child))
        return false;
    // The last two entries are swapped and the order is rebuilt, which puts the new child before
    // the foreground.
    std::vector<item_t*> list = children();
    if (list.size() <= 2)
        return child == d->background || child == d->foreground;
    std::swap(list[list.size() - 1], list[list.size() - 2]);
    reorderChildren(list);
    return true;
}

// The fixed layers cannot be removed.
bool rootLayer_t::removeChild(item_t* child) {
    if (child == d->background || child == d->foreground)
        return false;
    return layer_t::removeChild(child);
}

void rootLayer_t::reorderChildren(const std::vector<item_t*>& order) {
    // Background first, the named items, the children not named in their
    // order, the foreground last.
    std::vector<item_t*> list{d->background};
    for (item_t* item : order)
        if (item != d->background && item != d->foreground)
            list.push_back(item);
    for (item_t* child : children())
        if (child != d->background && child != d->foreground &&
            std::find(list.begin(), list.end(), child) == list.end())
            list.push_back(child);
    list.push_back(d->foreground);
    layer_t::reorderChildren(list);
}

void rootLayer_t::draw(const drawContext_t* context) {
    if (!isVisible())
        return;
    QPainter* screen = context->painter();
    // The cache is rebuilt when it is missing or marked dirty, or when the bounds or coordinate
    // system changed.
    if (!d->cache || d->dirty || context->boundsChanged() || context->coordSystemChanged()) {
        const QRect& bounds = context->pixelBounds();
        d->cache = std::make_unique<QPixmap>(bounds.width(), bounds.height());
        // The pixmap is filled with the screen's background colour, and the screen painter's pen,
        // brush and background are copied, so cached items draw as they would directly.
        d->cache->fill(screen->background().color());
        QPainter painter(d->cache.get());
        painter.setBackground(screen->background());
        painter.setBrush(screen->brush());
        painter.setPen(screen->pen());
        // A copy of the context points at the cache painter, leaving the caller's context
        // untouched.
        drawContext_t cacheContext(*context);
        cacheContext.setPainter(&painter);
        d->background->draw(&cacheContext);
        for (item_t* child : children()) {
            if (child == d->background || child == d->foreground || !child->isVisible())
                continue;
            // Each child gets a saved painter state, so one child's settings do not leak into the
            // next.
            painter.save();
            child->draw(&cacheContext);
            painter.restore();
        }
        d->dirty = false;
    }
    screen->drawPixmap(0, 0, *d->cache);
    // Drawn every time over the cached image, so foreground changes need no rebuild.
    d->foreground->draw(context);
}

void rootLayer_t::handleUpdate() {
    // Foreground updates skip the dirty flag since the foreground is redrawn anyway, but every
    // update still asks for a repaint.
    if (sender() != d->foreground)
        d->dirty = true;
    emit requestUpdate();
}

}
