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

// Deletes shapes the last added first, as C++ destroys an array's elements:
// the memory they give back is then handed out again in its first order.
void deleteShapes(const std::vector<shape_t*>& shapes);

}
