/*
 * Converts device positions and grid coordinates between the input, display and standard (WGS84)
 * geographic systems and the display projection, handing each step to the process-wide geodetic
 * settings. A position goes through coordFromPosition, then one or two settings conversions, then
 * back through positionFromCoord. Most conversions reset their outputs to unset first, so a failed
 * step leaves an unset result.
 */
#include <hestrel-geodetics1/geodeticCoordConverter.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-geodetics1/positionCoord.h>

#include <lxgeodesy1/coordXY.h>
#include <lxgeodesy1/zone.h>

namespace hestrel::geodetics {

using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;
using vorn_common_qt::position_t;

namespace {

const geodeticSettings_t& settings() { return geodeticSettings_t::instance(); }

// A failed conversion leaves a position with both components unset.
position_t unsetPosition()
{
    position_t p;
    p.latitude = p.longitude = lxgeodesy::unsetValue;
    return p;
}

// Runs one latitude/longitude conversion of the settings on a position; the
// input is copied first, so in and out may be one object.
template <typename F>
bool convertPosition(const position_t& in, position_t& out, F convert)
{
    // Validity is read before out is reset, because out may be the same object as in.
    const bool valid = in.isValid();
    const coordLL_t from = coordFromPosition(in);
    coordLL_t to;
    out = unsetPosition();
    if (!valid || !convert(from, to))
        return false;
    out = positionFromCoord(to);
    // A conversion can succeed and still give a non-finite component, which positionFromCoord
    // leaves invalid; this check turns that into a failure.
    return out.isValid();
}

}  // namespace

geodeticCoordConverter_t::geodeticCoordConverter_t(QObject* parent) : QObject(parent) {}
geodeticCoordConverter_t::geodeticCoordConverter_t(context_t*, QObject* parent) : QObject(parent) {}
geodeticCoordConverter_t::~geodeticCoordConverter_t() = default;

bool geodeticCoordConverter_t::inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const
{
    coordLL_t display;
    // coordLL_t takes longitude first. The shift runs from the input datum to the display datum
    // through WGS84.
    if (!settings().inputToDisplayShift(coordLL_t(lon, lat), display))
        return false;
    displayLat = display.latitude;
    displayLon = display.longitude;
    return true;
}

bool geodeticCoordConverter_t::xyPosition(const position_t& input, double& x, double& y) const
{
    coordLL_t display;
    coordXY_t xy;
    // This short-circuits: an invalid input or a failed datum shift skips the projection, and x
    // and y then get the unset value.
    const bool ok = input.isValid() && settings().inputToDisplayShift(coordFromPosition(input), display)
        && settings().displayLL2XY(display, xy);
    x = ok ? xy.x : lxgeodesy::unsetValue;
    y = ok ? xy.y : lxgeodesy::unsetValue;
    return ok;
}

bool geodeticCoordConverter_t::xy2input(double x, double y, position_t& input) const
{
    coordLL_t display, in;
    input = unsetPosition();
    // Undoes xyPosition: the grid point is unprojected on the display datum, then refined onto the
    // input datum so that shifting it forward lands on the display position.
    if (!settings().displayXY2LL(coordXY_t(x, y), display) || !settings().displayToInputShift(display, in))
        return false;
    input = positionFromCoord(in);
    return input.isValid();
}

bool geodeticCoordConverter_t::convergence(double x, double y, double& convergence) const
{
    coordLL_t display;
    lxgeodesy::zone_t::factors_t factors;
    // Zone factors are evaluated at a latitude/longitude, so the grid point is first unprojected.
    // convergence stays unchanged on failure.
    if (!settings().displayXY2LL(coordXY_t(x, y), display) || !settings().displayConvergence(display, factors))
        return false;
    convergence = factors.convergence;
    return true;
}

bool geodeticCoordConverter_t::traverse(const position_t& from, double distance, double azimuth, position_t& to) const
{
    // The geodesic runs on the input system's ellipsoid, and a non-finite distance or azimuth
    // fails.
    return convertPosition(from, to, [&](const coordLL_t& a, coordLL_t& b) {
        return settings().inputTraverse(a, distance, azimuth, b);
    });
}

bool geodeticCoordConverter_t::standard2display(const position_t& standard, position_t& display) const
{
    return convertPosition(standard, display, [](const coordLL_t& a, coordLL_t& b) { return settings().standardToDisplay(a, b); });
}

bool geodeticCoordConverter_t::display2standard(const position_t& display, position_t& standard) const
{
    return convertPosition(display, standard, [](const coordLL_t& a, coordLL_t& b) { return settings().displayToStandard(a, b); });
}

bool geodeticCoordConverter_t::input2standard(const position_t& input, position_t& standard) const
{
    return convertPosition(input, standard, [](const coordLL_t& a, coordLL_t& b) { return settings().inputToStandard(a, b); });
}

bool geodeticCoordConverter_t::standard2input(const position_t& standard, position_t& input) const
{
    return convertPosition(standard, input, [](const coordLL_t& a, coordLL_t& b) { return settings().standardToInput(a, b); });
}

}  // namespace hestrel::geodetics
