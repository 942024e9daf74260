#pragma once

#include "entity_p.h"

#include <lxcad0/color.h>
#include <lxcad0/shape.h>

#include <memory>
#include <string>

namespace lxcad {

// The shape's part of a shape's record; each of the six shapes extends it.
struct shape_t::private_t : entity_t::private_t {
    shapeType_t type = shapeBlockRef;
    color_t color;
    const lineStyle_t* lineStyle = nullptr;
    std::unique_ptr<std::string> id;   // null until set or first asked for
    cadLayer_t* drawLayer = nullptr;
};

}
