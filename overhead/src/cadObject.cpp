/*
 * Holds a CAD object's grid position and derives its display and reference latitude and longitude
 * from it through the geodetic settings singleton. Setting the projected position, or copying
 * another object, recomputes both derived positions under the current settings. A failed
 * conversion leaves them default-constructed. The two free functions map distance units between
 * the two libraries.
 */
#include <hestrel-overhead1/cadObject.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxcad0/cadDb.h>

#include <cmath>

namespace hestrel::overhead {

// Any unit other than US survey feet maps to metres, in either direction.
lxcad::distanceUnit_t cadDistanceUnit(vorn_common_qt::distanceUnit_t unit) {
    return unit == vorn_common_qt::distanceUsSurveyFeet ? lxcad::distanceUsSurveyFeet : lxcad::distanceMetres;
}

vorn_common_qt::distanceUnit_t vornDistanceUnit(lxcad::distanceUnit_t unit) {
    return unit == lxcad::distanceUsSurveyFeet ? vorn_common_qt::distanceUsSurveyFeet : vorn_common_qt::distanceMetres;
}

cadObject_t::cadObject_t() = default;

// QObject cannot be copied, so the base is built fresh and the assignment operator copies the
// fields.
cadObject_t::cadObject_t(const cadObject_t& other) : QObject() { *this = other; }

cadObject_t& cadObject_t::operator=(const cadObject_t& other) {
    name = other.name;
    path = other.path;
    errors = other.errors;
    visible = other.visible;
    distanceUnit = other.distanceUnit;
    cadDb = other.cadDb;
    // Only the grid position is copied; projectPosition then rebuilds display and reference under
    // the settings now in force.
    projected_ = other.projected_;
    projectPosition();
    return *this;
}

cadObject_t::~cadObject_t() = default;

const lxgeodesy::coordXY_t& cadObject_t::projectedPosition() const { return projected_; }
const lxgeodesy::coordLL_t& cadObject_t::referencePosition() const { return reference_; }
const lxgeodesy::coordLL_t& cadObject_t::displayPosition() const { return display_; }

// Latitude must lie within ±π/2 and longitude within ±π, bounds included, and a grid position must
// have been set.
bool cadObject_t::hasValidPosition() const {
    return reference_.latitude >= -M_PI_2 && reference_.latitude <= M_PI_2 && reference_.longitude >= -M_PI &&
           reference_.longitude <= M_PI && projected_.isSet();
}

void cadObject_t::setProjectedPosition(const lxgeodesy::coordXY_t& position) {
    projected_ = position;
    projectPosition();
}

void cadObject_t::setProjectedPosition(const lxcad::point_t& position) {
    setProjectedPosition(lxgeodesy::coordXY_t(position.x, position.y));
}

// Both derived positions are reset first, so a failure at either step leaves a default value.
// Reference is derived only from display, so if display fails, reference stays default too.
void cadObject_t::projectPosition() {
    const auto& g = hestrel::geodetics::geodeticSettings_t::instance();
    display_ = lxgeodesy::coordLL_t();
    reference_ = lxgeodesy::coordLL_t();
    if (!projected_.isSet() || !g.displayXY2LL(projected_, display_)) {
        display_ = lxgeodesy::coordLL_t();
        return;
    }
    if (!g.displayToRaw(display_, reference_))
        reference_ = lxgeodesy::coordLL_t();
}

}
