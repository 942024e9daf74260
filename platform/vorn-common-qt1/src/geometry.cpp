/*
 * Computes the WGS84 ellipsoidal distance between two points given in radians, using the
 * GeographicLib C geodesic routines. It also gives the area and centroid of a planar polygon given
 * as a ring whose last point joins the first. The polygon sums are taken relative to the first
 * vertex to keep precision.
 */
#include <vorn-common-qt1/geometry.h>

#include <geodesic.h>

#include <cmath>
#include <limits>

namespace vorn_common_qt {

namespace {
const geod_geodesic& wgs84()
{
    // The ellipsoid is built once, on first use; C++ makes that initialisation thread-safe.
    static const geod_geodesic g = [] {
        geod_geodesic r;
        geod_init(&r, 6378137.0, 1 / 298.257223563);
        return r;
    }();
    return g;
}
}

double calcRange(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double deg = 180.0 / M_PI;
    for (double v : {lat1, lon1, lat2, lon2})
        if (!std::isfinite(v))
            return std::numeric_limits<double>::quiet_NaN();
    // A latitude beyond plus or minus pi/2 gives NaN rather than a distance.
    if (std::fabs(lat1) > M_PI_2 || std::fabs(lat2) > M_PI_2)
        return std::numeric_limits<double>::quiet_NaN();
    double s12 = 0;
    // The inputs are converted to degrees, which geod_inverse takes; s12 comes back in metres.
    geod_inverse(&wgs84(), lat1 * deg, lon1 * deg, lat2 * deg, lon2 * deg, &s12, nullptr, nullptr);
    return s12;
}

namespace {
// Twice the signed area, taken about the first point to keep precision for
// polygons far from the origin (projected coordinates in the millions).
double twiceSignedArea(const QVector<QPointF>& p)
{
    double sum = 0;
    const QPointF o = p.isEmpty() ? QPointF() : p.first();
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF a = p[i] - o, b = p[(i + 1) % p.size()] - o;
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}
}

double calcPolygonArea(const QVector<QPointF>& points, bool signedArea)
{
    if (points.size() < 3)
        return 0;
    const double area = twiceSignedArea(points) / 2;
    return signedArea ? area : std::fabs(area);
}

QPointF calcCentroid(const QVector<QPointF>& points)
{
    if (points.isEmpty())
        return QPointF();
    const QPointF o = points.first();
    QPointF mean;
    for (const QPointF& p : points)
        mean += p - o;
    mean /= double(points.size());

    // Fewer than three points enclose no area, so the vertex mean is used.
    const double a2 = points.size() >= 3 ? twiceSignedArea(points) : 0.0;
    double extent = 0;
    for (const QPointF& p : points)
        extent = std::max(extent, std::max(std::fabs(p.x() - o.x()), std::fabs(p.y() - o.y())));
    // A ring whose area is negligible against its squared extent falls back to the vertex mean,
    // which avoids dividing by almost zero. For example, (0,0), (1,0), (2,0) has area 0, so the
    // centroid is (1,0).
    if (std::fabs(a2) <= 1e-12 * extent * extent)
        return o + mean;

    double cx = 0, cy = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF a = points[i] - o, b = points[(i + 1) % points.size()] - o;
        const double cross = a.x() * b.y() - b.x() * a.y();
        cx += (a.x() + b.x()) * cross;
        cy += (a.y() + b.y()) * cross;
    }
    return o + QPointF(cx / (3 * a2), cy / (3 * a2));
}

}
