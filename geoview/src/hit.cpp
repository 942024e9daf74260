/*
 * Records one hit on an item with its distance in pixels. Extra named values ride on the hit as Qt
 * dynamic properties, and the hit context is reached through the detector that is the hit's
 * parent.
 */
#include <lxgeoview2/hit.h>

#include <lxgeoview2/hitDetector.h>

namespace lxgeoview {

namespace {
// The prefix keeps hit values apart from any other dynamic properties of the object.
QByteArray propertyName(const std::string& name) {
    return QByteArray("_lxgeoview_hit_") + QByteArray::fromStdString(name);
}
}

struct hit_t::private_t {
    const hittable_t* item;
    int distance;
};

hit_t::hit_t(const hittable_t* item, int distance, QObject* parent)
    : QObject(parent), d(new private_t{item, distance}) {}

hit_t::~hit_t() { delete d; }

const hittable_t* hit_t::item() const { return d->item; }
int hit_t::distance() const { return d->distance; }

// Null when the hit's parent is not a hitDetector_t.
const hitContext_t* hit_t::context() const {
    auto* detector = qobject_cast<const hitDetector_t*>(parent());
    return detector ? detector->hitContext() : nullptr;
}

QVariant hit_t::hitProperty(const std::string& name) const { return property(propertyName(name)); }

void hit_t::hitProperty(const std::string& name, const QVariant& value) {
    setProperty(propertyName(name), value);
}

}
