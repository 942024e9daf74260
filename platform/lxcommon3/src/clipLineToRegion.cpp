#include <lxcommon3/clipLineToRegion.h>

#include <cmath>
#include <utility>

namespace lxcommon::math {

// Liang-Barsky: the segment is P(t) = P0 + t (P1 - P0), t in [0, 1]; each edge
// narrows the range of t that lies on its inner side.
bool clipLineToRegion(double left, double width, double top, double height,
                      double& x0, double& y0, double& x1, double& y1)
{
    for (double v : {left, width, top, height, x0, y0, x1, y1})
        if (!std::isfinite(v))
            return false;
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, left + width - x0, y0 - top, top + height - y0};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;   // parallel to this edge and outside it
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0, ay = y0;
    if (t0 > 0) {
        x0 = ax + t0 * dx;
        y0 = ay + t0 * dy;
    }
    if (t1 < 1) {
        x1 = ax + t1 * dx;
        y1 = ay + t1 * dy;
    }
    return true;
}

}
