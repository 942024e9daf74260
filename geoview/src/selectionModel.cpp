/*
 * Keeps the list of selected items and listens to each one's destroyed signal, so a deleted item
 * leaves the list on its own. setSelection and clearSelection replace the list and emit
 * selectionChanged, but removal on destruction emits nothing.
 */
#include <lxgeoview2/selectionModel.h>

#include <lxgeoview2/item.h>

namespace lxgeoview {

struct selectionModel_t::private_t {
    std::list<const item_t*> selected;
};

selectionModel_t::selectionModel_t(QObject* parent) : QObject(parent), d(new private_t) {}

selectionModel_t::~selectionModel_t() { delete d; }

void selectionModel_t::forget() {
    // Connections are cut before the list is cleared, so items dropped from the selection no
    // longer remove themselves.
    for (const item_t* item : d->selected)
        disconnect(item, &QObject::destroyed, this, &selectionModel_t::removeItem);
    d->selected.clear();
}

void selectionModel_t::setSelection(const item_t* item) {
    setSelection(item ? std::list<const item_t*>{item} : std::list<const item_t*>{});
}

void selectionModel_t::setSelection(std::list<const item_t*> items) {
    forget();
    d->selected = std::move(items);
    for (const item_t* item : d->selected)
        if (item)
            connect(item, &QObject::destroyed, this, &selectionModel_t::removeItem, Qt::UniqueConnection);
    emit selectionChanged();
}

void selectionModel_t::clearSelection() {
    forget();
    emit selectionChanged();
}

// Returns a copy.
std::list<const item_t*> selectionModel_t::selected() const { return d->selected; }

void selectionModel_t::removeItem(QObject* item_) {
    // Compared as QObject pointers because destroyed fires after the item_t part is gone; every
    // entry for that object is removed.
    d->selected.remove_if([item_](const item_t* item) { return static_cast<const QObject*>(item) == item_; });
}

}
