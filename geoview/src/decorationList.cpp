/*
 * An ordered list of decorations belonging to one item; the list deletes them on removal, on
 * clearing and on its own destruction. Adding a decoration forwards its update requests to the
 * list's own signal. It also links the decoration's destroyed signal to cleanupDecoration, so a
 * decoration deleted elsewhere drops out of the list. The model is copied from the owner, and
 * updateModel refreshes it and passes it on to every decoration.
 */
#include <lxgeoview2/decorationList.h>

#include <lxgeoview2/decoration.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/item.h>

#include <QPainter>

#include <algorithm>

namespace lxgeoview {

struct decorationList_t::private_t {
    model_t* model = nullptr;
    std::vector<decoration_t*> decorations;
};

decorationList_t::decorationList_t(item_t* owner) : QObject(owner), d(new private_t) {
    d->model = owner ? owner->model() : nullptr;
}

decorationList_t::~decorationList_t() {
    clear();
    delete d;
}

unsigned decorationList_t::numDecorations() const { return unsigned(d->decorations.size()); }
decoration_t* decorationList_t::decoration(unsigned index) const {
    if (index >= numDecorations())
        qFatal("decorationList_t::decoration: Index %u is beyond the %u decorations.", index, numDecorations());
    return d->decorations[index];
}
model_t* decorationList_t::model() const { return d->model; }

void decorationList_t::addDecoration(decoration_t* decoration) {
    if (!decoration) {
        qWarning("decorationList_t::addDecoration: Ignoring a null decoration.");
        return;
    }
    // Adding a decoration that is already in this list does nothing; adding one that belongs to
    // another list is fatal.
    if (decoration->parentList() == this)
        return;
    if (decoration->parentList())
        qFatal("decorationList_t::%s: addDecoration: Attempt to add decoration to more than one list.",
               "lxgeoview::decorationList_t::addDecoration");
    d->decorations.push_back(decoration);
    decoration->parentList(this);
    decoration->updateModel();
    connect(decoration, &hittable_t::requestUpdate, this, &decorationList_t::requestUpdate);
    connect(decoration, &QObject::destroyed, this, &decorationList_t::cleanupDecoration);
    emit requestUpdate();
}

void decorationList_t::removeDecoration(decoration_t* decoration) {
    if (!decoration || (decoration->parentList() && decoration->parentList() != this))
        return;
    auto it = std::find(d->decorations.begin(), d->decorations.end(), decoration);
    if (it != d->decorations.end()) {
        d->decorations.erase(it);
        // Disconnecting before the delete keeps the destroyed signal from calling
        // cleanupDecoration on this list.
        disconnect(decoration, nullptr, this, nullptr);
        delete decoration;
    }
    // An update is requested even when the decoration was not in the list.
    emit requestUpdate();
}

void decorationList_t::clear() {
    // The vector is emptied before any delete, so the list is already empty while its decorations
    // are destroyed.
    std::vector<decoration_t*> decorations;
    decorations.swap(d->decorations);
    for (decoration_t* decoration : decorations) {
        disconnect(decoration, nullptr, this, nullptr);
        delete decoration;
    }
    emit requestUpdate();
}

void decorationList_t::cleanupDecoration(QObject* decoration_) {
    auto it = std::find_if(d->decorations.begin(), d->decorations.end(),
                           [decoration_](decoration_t* d) { return static_cast<QObject*>(d) == decoration_; });
    if (it != d->decorations.end())
        d->decorations.erase(it);
    emit requestUpdate();
}

void decorationList_t::draw(const drawContext_t* context, const itemContext_t& item) {
    QPainter* painter = context->painter();
    for (decoration_t* decoration : d->decorations) {
        if (!decoration->isVisible())
            continue;
        // A decoration that restores the painter itself skips the save/restore pair. Every other
        // decoration is wrapped so that its painter changes do not carry over to the next one.
        if (decoration->restoresPainter()) {
            decoration->draw(context, item);
            continue;
        }
        painter->save();
        decoration->draw(context, item);
        painter->restore();
    }
}

bool decorationList_t::hasNothingToDraw() const {
    // Returns true for an empty list, and a hidden decoration counts as having nothing to draw.
    return std::all_of(d->decorations.begin(), d->decorations.end(), [](const decoration_t* decoration) {
        return !decoration->isVisible() || decoration->hasNothingToDraw();
    });
}

void decorationList_t::findHits(hitDetector_t* detector) const {
    for (decoration_t* decoration : d->decorations)
        decoration->findHits(detector);
}

void decorationList_t::updateModel() {
    // The parent is the owning item set in the constructor; without an item parent the model
    // becomes null.
    auto* owner = qobject_cast<item_t*>(parent());
    d->model = owner ? owner->model() : nullptr;
    for (decoration_t* decoration : d->decorations)
        decoration->updateModel();
}

}
