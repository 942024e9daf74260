/*
 * Carries the per-item drawing state handed to decorations: the projected position, zone factors,
 * rotation and whether the item is on screen. It starts unrotated and off screen, and its setters
 * store values with no checks.
 */
#include <lxgeoview2/itemContext.h>

namespace lxgeoview {

struct itemContext_t::private_t {
    lxgeodesy::coordXY_t position;
    lxgeodesy::zone_t::factors_t factors;
    double rotation = 0.0;
    bool onScreen = false;
};

itemContext_t::itemContext_t() : d(new private_t) {}
itemContext_t::~itemContext_t() { delete d; }

const lxgeodesy::coordXY_t& itemContext_t::position() const { return d->position; }
void itemContext_t::setPosition(const lxgeodesy::coordXY_t& position) { d->position = position; }
const lxgeodesy::zone_t::factors_t& itemContext_t::factors() const { return d->factors; }
void itemContext_t::setFactors(const lxgeodesy::zone_t::factors_t& factors) { d->factors = factors; }
double itemContext_t::rotation() const { return d->rotation; }
void itemContext_t::setRotation(double rotation) { d->rotation = rotation; }
bool itemContext_t::isOnScreen() const { return d->onScreen; }
void itemContext_t::setIsOnScreen(bool onScreen) { d->onScreen = onScreen; }

}
