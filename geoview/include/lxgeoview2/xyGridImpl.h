#pragma once

#include <lxgeoview2/distanceGridImpl.h>

namespace lxgeoview {

// Lines of constant easting and northing, straight in the projected frame and
// turned with the view; labelled with the coordinate in the display unit.
class xyGridImpl_t : public distanceGridImpl_t {
public:
    explicit xyGridImpl_t(gridItem_t* owner);
    bool regenerate(const drawContext_t* context) override;

private:
    bool isSpacingSufficient(const drawContext_t* context, double interval) const;
    void labelLine(const drawContext_t* context, const QLineF& line, bool vertical, double value, double interval);
};

}
