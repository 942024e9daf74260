#pragma once
// Ranges on the ellipsoid and plane polygon measures.

#include <QPointF>
#include <QVector>

namespace vorn_common_qt {

// Geodesic distance in metres on the WGS84 ellipsoid between two positions
// given in radians; NaN when a latitude lies outside ±pi/2 or a value is not finite.
double calcRange(double lat1, double lon1, double lat2, double lon2);

// Area of the polygon through the points (closed implicitly, last to first).
// Unsigned when `signedArea` is false; with true, positive when the points run
// counter-clockwise with x right and y up (east, north) and negative clockwise.
// Fewer than three points give 0.
double calcPolygonArea(const QVector<QPointF>& points, bool signedArea);

// Centroid of the polygon's area; for a polygon without area (fewer than three
// points or all on a line) the mean of its points; (0, 0) for no points.
QPointF calcCentroid(const QVector<QPointF>& points);

}
