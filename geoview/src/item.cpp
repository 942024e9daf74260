/*
 * Base of the items in a view: it holds the item's type name, its parent link, its pen and brush,
 * and named properties. Type names are interned so that each item stores one pointer to them.
 * Parent changes keep both sides in step, and moving an item carries its model down to all of its
 * children. The base has no children, and its addChild refuses, so only container subclasses can
 * be parents.
 */
#include <lxgeoview2/item.h>

#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/hitDetector.h>

#include <set>

namespace lxgeoview {

namespace {
// All items of one type share one stored name for the life of the program.
const std::string& internedItemType(const std::string& type) {
    // Inserting a name that is already present returns the stored one, and set elements do not
    // move, so the pointer stays valid.
    static std::set<std::string> names;
    return *names.insert(type).first;
}

// The prefix keeps item values apart from any other dynamic properties.
QByteArray propertyName(const char* name) { return QByteArray("_lxgeoview_") + name; }

// One pen shared by every item until it is given its own: a map holds many.
const QPen& defaultPen() {
    static const QPen pen(Qt::white, 0);
    return pen;
}
}

struct item_t::private_t {
    const std::string* type;
    item_t* parent = nullptr;
    bool onScreen = true;
    std::string name;
    QPen pen = defaultPen();
    QBrush brush{Qt::NoBrush};
};

item_t::item_t(const std::string& type, QObject* parent) : item_t(type, nullptr, parent) {}

item_t::item_t(const std::string& type, model_t* model, QObject* parent)
    : hittable_t(model, parent), d(new private_t) {
    d->type = &internedItemType(type);
    setHittable(true);
}

item_t::~item_t() {
    // Clearing the link before removeChild makes the parent's call back into
    // setParentItem(nullptr) return at once.
    if (item_t* parent = d->parent) {
        d->parent = nullptr;
        parent->removeChild(this);
        // Qualified, so the call stays in this class while the object is being destroyed.
        item_t::setModel(nullptr);
    }
    delete d;
}

const std::string& item_t::type() const { return *d->type; }

void item_t::findHits(hitDetector_t* detector) const {
    for (item_t* child : children())
        findChildHits(child, detector);
}

// A child with children of its own is searched even when it is not hittable itself, so that its
// children can be hit.
void item_t::findChildHits(const item_t* child, hitDetector_t* detector) {
    if (child->isVisible() && (child->numChildren() != 0 || detector->isHitAllowed(child)))
        child->findHits(detector);
}

bool item_t::addChild(item_t*) { return false; }
bool item_t::removeChild(item_t*) { return false; }
unsigned item_t::numChildren() const { return 0; }
std::vector<item_t*> item_t::children() const { return {}; }
void item_t::reorderChildren(const std::vector<item_t*>&) {}
bool item_t::hitBounds(QRectF&) const { return false; }
bool item_t::restoresPainter() const { return false; }

void item_t::setPen(const QPen& pen) {
    d->pen = pen;
    emit requestUpdate();
}

void item_t::setBrush(const QBrush& brush) {
    d->brush = brush;
    emit requestUpdate();
}

const std::string& item_t::name() const { return d->name; }
void item_t::setName(const std::string& name) { d->name = name; }
QPen item_t::pen() const { return d->pen; }
QBrush item_t::brush() const { return d->brush; }
item_t* item_t::parentItem() const { return d->parent; }

void item_t::setParentItem(item_t* parent) {
    if (parent == d->parent)
        return;
    // The old link is cleared before removeChild, for the same re-entry reason as in the
    // destructor.
    if (item_t* old = d->parent) {
        d->parent = nullptr;
        old->removeChild(this);
    }
    // The model is set before the link, so children already carry the new parent's model when it
    // adopts them.
    setModel(parent ? parent->model() : nullptr);
    d->parent = parent;
    if (!parent)
        return;
    // addChild may call back here with the same parent, which returns at the first check. A parent
    // that refuses, such as a plain item_t, is fatal.
    if (!parent->addChild(this))
        qFatal("item_t::parentItem: Failed to re-parent item.");
}

// Used by a dying parent: it clears the link without calling back into the parent.
void item_t::parentDestroyed(item_t* child) {
    child->d->parent = nullptr;
    child->setModel(nullptr);
}

// Recurses through all children, then runs the modelChanged hook and asks for a repaint.
void item_t::setModel(model_t* model) {
    if (model == this->model())
        return;
    hittable_t::setModel(model);
    for (item_t* child : children())
        child->setModel(model);
    modelChanged();
    emit requestUpdate();
}

QVariant item_t::itemProperty(const char* name) const { return property(propertyName(name)); }

void item_t::setItemProperty(const char* name, const QVariant& value) {
    setProperty(propertyName(name), value);
}

bool item_t::isOnScreen() const { return d->onScreen; }
void item_t::setOnScreen(bool onScreen) { d->onScreen = onScreen; }
// The base counts every item as on screen.
void item_t::calculateOnScreen(const drawContext_t&) { d->onScreen = true; }
void item_t::modelChanged() {}

decorationList_t* item_t::createDecorationList() {
    auto* list = new decorationList_t(this);
    // Changes to the decorations surface as repaint requests of this item.
    connect(list, &decorationList_t::requestUpdate, this, &hittable_t::requestUpdate);
    return list;
}

}
