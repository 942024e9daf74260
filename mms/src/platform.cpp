/*
 * Holds one platform: an id, a name, an area, a block and a single position, kept in a private
 * structure owned through d and deleted with the object. The position is unsetPosition() until a
 * constructor or setCoordinates sets one.
 */
#include <lxmms0/platform.h>

#include "sourceDatum.h"

namespace lxmms {

struct platform_t::private_t {
    unsigned id = 0;
    std::string name;
    std::string area;
    std::string block;
    lxgeodesy::coordLL_t coordinates = unsetPosition();
};

platform_t::platform_t(QObject* parent) : QObject(parent), d(new private_t) {}

platform_t::platform_t(unsigned id, const std::string& name, const std::string& area, const std::string& block,
                       lxgeodesy::coordLL_t coordinates, QObject* parent)
    : QObject(parent), d(new private_t) {
    d->id = id;
    d->name = name;
    d->area = area;
    d->block = block;
    d->coordinates = coordinates;
}

platform_t::~platform_t() { delete d; }

unsigned platform_t::id() const { return d->id; }
const std::string& platform_t::name() const { return d->name; }
const std::string& platform_t::area() const { return d->area; }
const std::string& platform_t::block() const { return d->block; }
lxgeodesy::coordLL_t platform_t::coordinates() const { return d->coordinates; }

void platform_t::setId(unsigned id) { d->id = id; }
void platform_t::setName(const std::string& name) { d->name = name; }
void platform_t::setArea(const std::string& area) { d->area = area; }
void platform_t::setBlock(const std::string& block) { d->block = block; }
void platform_t::setCoordinates(lxgeodesy::coordLL_t coordinates) { d->coordinates = coordinates; }

// Equality needs both id and name to match; area, block and position are ignored, so two platforms
// with id 0 differ only by name.
bool platform_t::operator==(const platform_t& other) const {
    return d->id == other.d->id && d->name == other.d->name;
}

}  // namespace lxmms
