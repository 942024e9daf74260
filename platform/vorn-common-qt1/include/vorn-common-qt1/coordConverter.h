#pragma once
// coordConverter_t: the console's coordinate conversions for device models,
// installed on the engine controller by the console (which implements it
// over its geodetic settings). Three geographic forms and one plane:
//   input     the datum devices report positions in;
//   standard  WGS84;
//   display   the console's display datum;
//   X/Y       the display datum's projection (the display coordinate system).
// Latitudes, longitudes and angles are radians, X/Y and distances metres.
// Every operation returns true on success; on failure it returns false and
// its output is not valid (a position_t with both flags clear, or an X/Y of
// the largest double). An input position must have both components valid.
// Input and output may be the same object. Safe to call from any thread.

#include <vorn-common-qt1/position.h>

namespace vorn_common_qt {

class coordConverter_t {
public:
    virtual ~coordConverter_t() = default;

    // Input-datum position into the display datum.
    virtual bool inputToDisplay(double lat, double lon, double& displayLat, double& displayLon) const = 0;

    // Input position to display X/Y and back.
    virtual bool xyPosition(const position_t& input, double& x, double& y) const = 0;
    virtual bool xy2input(double x, double y, position_t& input) const = 0;
    // Grid convergence at a display X/Y: the angle from true north to grid
    // north, clockwise positive, so that grid heading = true heading - convergence.
    virtual bool convergence(double x, double y, double& convergence) const = 0;
    // The input position at a geodesic distance and azimuth (clockwise from
    // true north) from an input position, on the input datum's ellipsoid.
    virtual bool traverse(const position_t& from, double distance, double azimuth, position_t& to) const = 0;

    // Datum shifts between the standard datum and the display or input datum.
    virtual bool standard2display(const position_t& standard, position_t& display) const = 0;
    virtual bool display2standard(const position_t& display, position_t& standard) const = 0;
    virtual bool input2standard(const position_t& input, position_t& standard) const = 0;
    virtual bool standard2input(const position_t& standard, position_t& input) const = 0;
};

}
