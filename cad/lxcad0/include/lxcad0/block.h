/*
 * A named shape container that block references insert; it adds nothing to its base.
 */
#pragma once

#include <lxcad0/compositeEntity.h>

namespace lxcad {

class block_t : public compositeEntity_t {
public:
    block_t();
    ~block_t() override;
};

}
