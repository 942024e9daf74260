#pragma once

#include "entity_p.h"

#include <lxcad0/compositeEntity.h>

#include <string>
#include <vector>

namespace lxcad {

// The composite's part of a block's or layer's record.
struct compositeEntity_t::private_t : entity_t::private_t {
    std::string name;
    std::vector<shape_t*> shapes;
};

}
