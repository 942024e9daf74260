#pragma once

#include <lxgeoview2/distanceGridImpl.h>

namespace lxgeoview {

// Lines parallel to the view edges through the view centre, whatever the
// heading; labelled with the unsigned distance from the centre.
class relGridImpl_t : public distanceGridImpl_t {
public:
    explicit relGridImpl_t(gridItem_t* owner);
    bool regenerate(const drawContext_t* context) override;
};

}
