#pragma once

#include <lxcad0/entity.h>

namespace lxcad {

// The entity's part of every private record; the rest of a record belongs to
// the derived classes, whose records extend this one.
struct entity_t::private_t {
    virtual ~private_t() = default;
    entity_t* parent = nullptr;
};

}
