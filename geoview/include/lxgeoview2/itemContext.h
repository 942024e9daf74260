#pragma once

#include <lxgeoview2/geodesy.h>

namespace lxgeoview {

// Per-item values an item fills while drawing and hands to its decorations.
class itemContext_t {
public:
    itemContext_t();
    ~itemContext_t();
    itemContext_t(const itemContext_t&) = delete;
    itemContext_t& operator=(const itemContext_t&) = delete;

    const lxgeodesy::coordXY_t& position() const;   // unset at first
    void setPosition(const lxgeodesy::coordXY_t& position);
    const lxgeodesy::zone_t::factors_t& factors() const;
    void setFactors(const lxgeodesy::zone_t::factors_t& factors);
    double rotation() const;                         // radians, symbol rotation
    void setRotation(double rotation);
    bool isOnScreen() const;
    void setIsOnScreen(bool onScreen);

private:
    struct private_t;
    private_t* d;
};

}
