#pragma once

#include "entity_p.h"

#include <lxcad0/color.h>
#include <lxcad0/shape.h>

#include <string>

namespace lxcad {

// The shape's part of a shape's record; each of the six shapes extends it.
struct shape_t::private_t : entity_t::private_t {
    shapeType_t type = shapeBlockRef;
    color_t color;
    const lineStyle_t* lineStyle = nullptr;
    std::string id;
    cadLayer_t* drawLayer = nullptr;
};

}
