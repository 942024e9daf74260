#include <lxcad0/pointEntity.h>

namespace lxcad {

struct pointEntity_t::private_t {
    point_t position;
};

pointEntity_t::pointEntity_t() : shape_t(shapePoint), d(new private_t) {}
pointEntity_t::~pointEntity_t() { delete d; }
void pointEntity_t::setPosition(const point_t& p) { d->position = p; }
const point_t& pointEntity_t::position() const { return d->position; }

}
