/*
 * Base of the decorations drawn with an item. It holds an interned type name and the list that
 * contains it, and takes its model from that list. A new decoration starts as not hittable.
 */
#include <lxgeoview2/decoration.h>

#include <lxgeoview2/decorationList.h>

#include <set>

namespace lxgeoview {

namespace {
// Decoration type names live in a set of their own, apart from the item names.
const std::string& internedDecorationType(const std::string& type) {
    // Set nodes never move, so the returned reference stays valid and equal names share one
    // string.
    static std::set<std::string> names;
    return *names.insert(type).first;
}
}

struct decoration_t::private_t {
    const std::string* type;
    const decorationList_t* list = nullptr;
};

decoration_t::decoration_t(const std::string& type, QObject* parent) : hittable_t(parent), d(new private_t) {
    d->type = &internedDecorationType(type);
    setHittable(false);
}

decoration_t::~decoration_t() { delete d; }

const std::string& decoration_t::type() const { return *d->type; }
bool decoration_t::restoresPainter() const { return false; }
bool decoration_t::hasNothingToDraw() const { return false; }

void decoration_t::updateModel() { setModel(d->list ? d->list->model() : nullptr); }

const decorationList_t* decoration_t::parentList() const { return d->list; }
void decoration_t::parentList(const decorationList_t* list) { d->list = list; }

}
