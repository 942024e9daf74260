/*
 * A map object made of vertices, kept as raw lat/lon and, after projection, as display lat/lon and
 * projected XY in three vectors indexed alike. Changing the vertices recomputes the centre as the
 * mean of the valid vertices and sets it as the position, which projects every vertex through the
 * geodetic settings and rebuilds the warn area, the projected outline enlarged about its centroid.
 * A reference index picks one vertex, or -1 for the centre, and the ref-position accessors fall
 * back to the centre when it does not fit. The line setters emit detailsChanged only on a real
 * change.
 */
#include <hestrel-overhead1/object.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt1/geometry.h>

#include <algorithm>

namespace hestrel::overhead {

using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

// After projectPosition the display and projected vectors have one entry per raw vertex, and a
// vertex that failed conversion keeps a default entry, so an index means the same vertex in all
// three.
struct object_t::private_t {
    std::vector<coordLL_t> points;
    std::vector<coordLL_t> displayPoints;
    std::vector<coordXY_t> projectedPoints;
    QPolygonF warnArea;
    int lineWidth = 1;
    Qt::PenStyle lineStyle = Qt::SolidLine;
    bool polyline = false;
    // Kept within 1 to 2 by setWarnAreaScale.
    double warnAreaScale = 1.0;
    // -1 means the centre is the reference; otherwise an index into points.
    int refPointIndex = -1;
};

object_t::object_t() : d(new private_t) {
    setIsPoint(false);
    setType(0);
}

object_t::object_t(const object_t& other) : corePoint_t(other), d(new private_t) { copyFrom(other); }

object_t& object_t::operator=(const object_t& other) {
    if (this != &other) {
        corePoint_t::operator=(other);
        copyFrom(other);
    }
    emit detailsChanged();
    return *this;
}

object_t::~object_t() { delete d; }

void object_t::copyFrom(const object_t& other) {
    d->lineWidth = other.d->lineWidth;
    d->lineStyle = other.d->lineStyle;
    d->polyline = other.d->polyline;
    d->warnAreaScale = other.d->warnAreaScale;
    const auto& pts = other.d->points;
    // all_of is true for an empty list, so an empty source copies its empty vectors directly.
    if (std::all_of(pts.begin(), pts.end(), [](const coordLL_t& p) { return isValidPosition(p); })) {
        // Every vertex would be kept and converted alike: take the converted
        // forms as they are rather than converting each vertex again.
        d->points = pts;
        d->displayPoints = other.d->displayPoints;
        d->projectedPoints = other.d->projectedPoints;
    } else {
        setPoints(pts);
    }
    // Copied after the vertices and checked again, since setPoints drops invalid vertices and can
    // leave fewer than the source had.
    d->refPointIndex = other.d->refPointIndex;
    checkRefPointIndex();
    buildWarnArea();
}

const coordLL_t& object_t::refPosition() const {
    const int i = d->refPointIndex;
    // Falls back to the centre when the index is -1 or past the end. The display and projected
    // variants check their own vectors, which can be shorter than points before a projection has
    // run.
    return i >= 0 && size_t(i) < d->points.size() ? d->points[i] : position();
}

const coordLL_t& object_t::displayRefPosition() const {
    const int i = d->refPointIndex;
    return i >= 0 && size_t(i) < d->displayPoints.size() ? d->displayPoints[i] : displayPosition();
}

const coordXY_t& object_t::projectedRefPosition() const {
    const int i = d->refPointIndex;
    return i >= 0 && size_t(i) < d->projectedPoints.size() ? d->projectedPoints[i] : projectedPosition();
}

const std::vector<coordLL_t>& object_t::points() const { return d->points; }
const std::vector<coordLL_t>& object_t::displayPoints() const { return d->displayPoints; }
const std::vector<coordXY_t>& object_t::projectedPoints() const { return d->projectedPoints; }

int object_t::lineWidth() const { return d->lineWidth; }
void object_t::setLineWidth(int width) {
    if (d->lineWidth == width)
        return;
    d->lineWidth = width;
    emit detailsChanged();
}

Qt::PenStyle object_t::lineStyle() const { return d->lineStyle; }
void object_t::setLineStyle(Qt::PenStyle style) {
    if (d->lineStyle == style)
        return;
    d->lineStyle = style;
    emit detailsChanged();
}

Qt::PenStyle object_t::lineStyleFromValue(long long value) {
    // Qt::NoPen is 0 and CustomDashLine is 6, so stored values 0 to 6 map one to one; any other
    // value, such as 42, gives a solid line.
    return value >= Qt::NoPen && value <= Qt::CustomDashLine ? Qt::PenStyle(value) : Qt::SolidLine;
}

bool object_t::isPolyline() const { return d->polyline; }
void object_t::setIsPolyline(bool polyline) {
    if (d->polyline == polyline)
        return;
    d->polyline = polyline;
    emit detailsChanged();
}

double object_t::warnAreaScale() const { return d->warnAreaScale; }
void object_t::setWarnAreaScale(double scale) {
    // The negated range test also rejects NaN, which fails both comparisons.
    if (!(scale >= 1.0 && scale <= 2.0) || scale == d->warnAreaScale)
        return;
    d->warnAreaScale = scale;
    buildWarnArea();
}

const QPolygonF& object_t::warnArea() const { return d->warnArea; }

int object_t::refPointIndex() const { return d->refPointIndex; }
bool object_t::isCenterRefPoint() const { return d->refPointIndex == -1; }

void object_t::setRefPointIndex(int index) {
    // Out-of-range indices are ignored without notice. With 4 vertices, both 4 and -2 leave the
    // index as it was.
    if (index < -1 || (index >= 0 && size_t(index) >= d->points.size()))
        return;
    d->refPointIndex = index;
}

void object_t::checkRefPointIndex() {
    if (d->refPointIndex >= 0 && size_t(d->refPointIndex) >= d->points.size())
        d->refPointIndex = -1;
}

void object_t::addPoint(const coordLL_t& point) {
    // Invalid positions are dropped here and in setPoints; setPoint stores whatever it is given.
    if (!isValidPosition(point))
        return;
    d->points.push_back(point);
    recenterAndProject();
}

void object_t::setPoint(const coordLL_t& point, unsigned index) {
    if (index >= d->points.size())
        return;
    d->points[index] = point;
    recenterAndProject();
}

void object_t::setPoints(const std::vector<coordLL_t>& points) {
    clear();
    d->points.reserve(points.size());
    for (const coordLL_t& p : points)
        if (isValidPosition(p))
            d->points.push_back(p);
    // One projection for the whole list instead of one per added vertex.
    if (!d->points.empty())
        recenterAndProject();
    // Run even for an empty list, where it leaves the warn area empty.
    buildWarnArea();
    checkRefPointIndex();
}

void object_t::deletePoint(unsigned index) {
    if (index >= d->points.size())
        return;
    // The converted vectors are erased at the same index when they reach it, so the remaining
    // indices still match points.
    d->points.erase(d->points.begin() + index);
    if (index < d->displayPoints.size())
        d->displayPoints.erase(d->displayPoints.begin() + index);
    if (index < d->projectedPoints.size())
        d->projectedPoints.erase(d->projectedPoints.begin() + index);
    calculateCenter();
    buildWarnArea();
    checkRefPointIndex();
}

// With no vertices left centerOfPoints fails, so the object's position keeps its previous value.
void object_t::clear() {
    d->points.clear();
    d->displayPoints.clear();
    d->projectedPoints.clear();
    d->warnArea.clear();
    d->refPointIndex = -1;
    calculateCenter();
}

// A plain mean of latitude and longitude in radians over the valid vertices. Vertices at latitude
// 0.1, longitude 0.2 and latitude 0.3, longitude 0.4 give latitude 0.2, longitude 0.3. A lone
// invalid vertex yields a default coordinate but still reports success.
bool object_t::centerOfPoints(coordLL_t& center) const {
    const auto& pts = d->points;
    if (pts.empty())
        return false;
    if (pts.size() == 1) {
        center = isValidPosition(pts[0]) ? pts[0] : coordLL_t();
        return true;
    }
    double lat = 0, lon = 0;
    unsigned n = 0;
    for (const coordLL_t& p : pts) {
        if (!isValidPosition(p))
            continue;
        lat += p.latitude;
        lon += p.longitude;
        ++n;
    }
    if (n == 0)
        return false;
    center = coordLL_t(lon / n, lat / n);
    return true;
}

void object_t::calculateCenter() {
    coordLL_t center;
    if (centerOfPoints(center))
        setPosition(center);
}

void object_t::recenterAndProject() {
    coordLL_t center;
    // setPosition projects the vertices too when it takes the centre.
    if (centerOfPoints(center) && isValidPosition(center))
        setPosition(center);
    else
        projectPosition();
}

void object_t::projectPosition() {
    corePoint_t::projectPosition();
    if (d->points.empty())
        return;
    const auto& geodetics = geodetics::geodeticSettings_t::instance();
    // Both vectors are reset to defaults at full size first, so a vertex that is invalid or fails
    // a conversion leaves a default entry at its own index.
    d->displayPoints.assign(d->points.size(), coordLL_t());
    d->projectedPoints.assign(d->points.size(), coordXY_t());
    for (size_t i = 0; i < d->points.size(); ++i) {
        coordLL_t display;
        coordXY_t projected;
        // The XY step needs the display form, so a failed rawToDisplay skips the projection as
        // well.
        if (!isValidPosition(d->points[i]) || !geodetics.rawToDisplay(d->points[i], display))
            continue;
        d->displayPoints[i] = display;
        if (geodetics.displayLL2XY(display, projected))
            d->projectedPoints[i] = projected;
    }
    buildWarnArea();
    emit detailsChanged();
}

// Scaling about the origin and then shifting by the centroid difference amounts to scaling about
// the outline's centroid. With s = 1.5, a square centred at (10,10) has its centroid scaled to
// (15,15) and shifted by (-5,-5), ending 1.5 times larger and still centred at (10,10). Fewer than
// three set vertices leave the area empty.
void object_t::buildWarnArea() {
    d->warnArea.clear();
    QPolygonF outline;
    for (const coordXY_t& p : d->projectedPoints)
        if (p.isValid())
            outline << QPointF(p.x, p.y);
    if (outline.size() < 3)
        return;
    const double s = d->warnAreaScale;
    QPolygonF scaled;
    scaled.reserve(outline.size());
    for (const QPointF& p : outline)
        scaled << p * s;
    const QPointF shift = vorn_common_qt::calcCentroid(outline) - vorn_common_qt::calcCentroid(scaled);
    d->warnArea = scaled.translated(shift);
}

}
