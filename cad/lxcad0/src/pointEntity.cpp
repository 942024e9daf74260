/*
 * A shape of type shapePoint that holds one position; its record extends the shape's record and is
 * passed to the shape constructor, so both work on it.
 */
#include "shape_p.h"

#include <lxcad0/pointEntity.h>

namespace lxcad {

struct pointEntity_t::private_t : shape_t::private_t {
    point_t position;
};

pointEntity_t::pointEntity_t() : pointEntity_t(new private_t) {}
pointEntity_t::pointEntity_t(private_t* record) : shape_t(shapePoint, record), d(record) {}
pointEntity_t::~pointEntity_t() = default;
void pointEntity_t::setPosition(const point_t& p) { d->position = p; }
const point_t& pointEntity_t::position() const { return d->position; }

}
