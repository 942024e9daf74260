/*
 * Gives device models the input-to-display datum shift by forwarding to the geodeticSettings_t
 * singleton, so it keeps no state of its own and both constructors only set the Qt parent.
 */
#include <hestrel-geodetics-gui1/geodeticCoordConverter.h>

#include <hestrel-geodetics1/geodeticSettings.h>

namespace hestrel::geodetics {

geodeticCoordConverter_t::geodeticCoordConverter_t(QObject* parent) : QObject(parent) {}
geodeticCoordConverter_t::geodeticCoordConverter_t(context_t*, QObject* parent) : QObject(parent) {}
geodeticCoordConverter_t::~geodeticCoordConverter_t() = default;

bool geodeticCoordConverter_t::inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const {
    lxgeodesy::coordLL_t display;
    // coordLL_t takes longitude first; on failure the outputs are left untouched.
    if (!geodeticSettings_t::instance().inputToDisplayShift(lxgeodesy::coordLL_t(lon, lat), display))
        return false;
    displayLat = display.latitude;
    displayLon = display.longitude;
    return true;
}

}
