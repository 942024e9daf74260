#pragma once
// A converter over a flat plane for blend arithmetic that hand calculations
// can check: a position's longitude is its X and its latitude its Y (metres),
// the display datum is the input one, the standard datum lies a fixed shift
// east and north of it, a traverse is a straight line and the grid
// convergence is a fixed angle. Positions beyond |1e7| fail to convert.

#include <vorn-common-qt1/coordConverter.h>

#include <cmath>

namespace blendedTest {

class planeConverter_t : public vorn_common_qt::coordConverter_t {
public:
    double gridConvergence = 0.0;
    double standardShift = 0.0;   // standard = input + (shift, shift)

    using position_t = vorn_common_qt::position_t;
    static bool inside(double x, double y) { return std::fabs(x) <= 1e7 && std::fabs(y) <= 1e7; }

    bool inputToDisplay(double lat, double lon, double& dLat, double& dLon) const override
    {
        dLat = lat;
        dLon = lon;
        return true;
    }
    bool xyPosition(const position_t& p, double& x, double& y) const override
    {
        if (!p.isValid() || !inside(p.longitude, p.latitude))
            return false;
        x = p.longitude;
        y = p.latitude;
        return true;
    }
    bool xy2input(double x, double y, position_t& p) const override
    {
        p = position_t();
        if (!inside(x, y))
            return false;
        p = position_t(y, x);
        return true;
    }
    bool convergence(double x, double y, double& c) const override
    {
        if (!inside(x, y))
            return false;
        c = gridConvergence;
        return true;
    }
    bool traverse(const position_t& from, double distance, double azimuth, position_t& to) const override
    {
        return xy2input(from.longitude + distance * std::sin(azimuth), from.latitude + distance * std::cos(azimuth), to);
    }
    bool standard2display(const position_t& in, position_t& out) const override { return shift(in, out, -standardShift); }
    bool display2standard(const position_t& in, position_t& out) const override { return shift(in, out, standardShift); }
    bool input2standard(const position_t& in, position_t& out) const override { return shift(in, out, standardShift); }
    bool standard2input(const position_t& in, position_t& out) const override { return shift(in, out, -standardShift); }

private:
    static bool shift(const position_t& in, position_t& out, double by)
    {
        const position_t copy = in;
        out = position_t(copy.latitude + by, copy.longitude + by);
        return copy.isValid();
    }
};

}
