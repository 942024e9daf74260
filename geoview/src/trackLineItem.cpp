/*
 * Draws a track as a line through owned waypoints with direction arrows, finds hits on its
 * waypoints and segments, and builds hover text for them. Waypoints are copied in and projected
 * through the model's coordinate system when inserted or modified. A count of the ones that failed
 * to project is kept, and any such failure leaves the whole line unpainted. Each edit marks the
 * cached QPainterPath dirty and requests an update; draw rebuilds the path only when the view
 * bounds changed or it is dirty, placing end arrows, then segments with their inner arrows.
 * findHits stores a point or segment index in the hit, which info reads back to choose its rows.
 */
#include <lxgeoview2/trackLineItem.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/model.h>

#include <lxcommon3/latLonPrinter.h>

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lxgeoview {

const std::string trackLineItem_t::TYPE = "com.pendrix.geoView/trackLine";

namespace {
// A segment of length L gets floor(L / 56) - 1 evenly spaced inner arrows, so a segment shorter
// than 112 pixels gets none.
constexpr double arrowSpacing = 56.0;   // pixels between arrows along a segment
// Length in pixels of each arrow wing.
constexpr double arrowLength = 7.0;
constexpr double arrowSpread = 40.0;    // degrees each side of the direction of travel

// A waypoint counts as projected when its projected coordinate is set; projectPosition resets it
// on failure.
bool isProjected(const trackLinePoint_t& p) {
    return p.projectedPosition().isSet();
}

// Escapes names so they show as literal text inside the rich-text tooltip.
std::string escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// The rectangle with both points as corners, edges included.
QRect spanned(const QPoint& a, const QPoint& b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The rectangles of the arrows placed so far, filed by 16-pixel cells so that a
// path with many thousands of arrows tests each new one against its neighbours
// only (a region of all of them grows too slow to query).
class occupied_t {
public:
    void clear() { cells_.clear(); }
    // Checks each cell the rectangle covers. A stored rectangle filed under several cells may be
    // tested more than once, which only repeats the same answer.
    bool intersects(const QRect& rect) const {
        bool hit = false;
        forCells(rect, [&](long long key) {
            auto it = cells_.find(key);
            if (it != cells_.end())
                for (const QRect& r : it->second)
                    hit = hit || r.intersects(rect);
        });
        return hit;
    }
    // Files the rectangle under every 16-pixel cell it touches, so any later rectangle that
    // overlaps it shares at least one cell and finds it.
    void add(const QRect& rect) {
        forCells(rect, [&](long long key) { cells_[key].push_back(rect); });
    }

private:
    static constexpr int cell = 16;
    template <typename f_t> static void forCells(const QRect& rect, f_t f) {
        // Rounds toward negative infinity so negative pixels land in the right cell: -1 gives cell
        // -1 rather than 0, -16 gives -1 and -17 gives -2.
        const auto floorDiv = [](int v) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); };
        for (int y = floorDiv(rect.top()); y <= floorDiv(rect.bottom()); ++y)
            for (int x = floorDiv(rect.left()); x <= floorDiv(rect.right()); ++x)
                f((static_cast<long long>(y) << 32) ^ static_cast<unsigned>(x));
    }
    std::unordered_map<long long, std::vector<QRect>> cells_;
};

// Returns false when the hit carries no property of that name, which is how a point hit is told
// from a segment hit.
bool indexProperty(const hit_t* hit, const char* name, unsigned& index) {
    const QVariant v = hit->hitProperty(name);
    if (!v.isValid())
        return false;
    index = v.toUInt();
    return true;
}
}

struct trackLineItem_t::private_t {
    std::string lineName;
    lxcommon::latLonPrinter_t printer;
    // Number of waypoints whose projection failed. Any non-zero value makes drawPathGenerate leave
    // the path empty, and every edit below keeps it in step.
    unsigned unprojected = 0;
    std::vector<std::unique_ptr<trackLinePoint_t>> points;   // the line is their only owner
    bool pathDirty = false;
    QPainterPath path;
    occupied_t arrows;                                        // rectangles of the arrows placed
    bool showArrows = true;
    bool enableInfo = true;
};

trackLineItem_t::trackLineItem_t(QObject* parent) : item_t(TYPE, parent), d(new private_t) {
    // Formatting used for the latitude and longitude rows in pointInfo.
    d->printer.setPrecision(3);
    d->printer.setCoordFormat(1);
    d->printer.setHemisphereFormat(1);
    d->printer.setSeparatorFormat(2);
    item_t::setPen(QPen(QColor(Qt::white)));
}

trackLineItem_t::~trackLineItem_t() { delete d; }

void trackLineItem_t::setLineName(const std::string& name) {
    d->lineName = name;
    changed();
}

const std::string& trackLineItem_t::lineName() const { return d->lineName; }
void trackLineItem_t::setShowArrows(bool show) { d->showArrows = show; }
void trackLineItem_t::setEnableInfo(bool enable) { d->enableInfo = enable; }
unsigned trackLineItem_t::numPoints() const { return unsigned(d->points.size()); }
const trackLinePoint_t& trackLineItem_t::point(unsigned index) const {
    // An out-of-range index aborts instead of returning a reference to nothing.
    if (index >= numPoints())
        qFatal("trackLineItem_t::point: Index %u is beyond the %u waypoints.", index, numPoints());
    return *d->points[index];
}

// Every edit passes through here: the path is rebuilt at the next draw, and a repaint is
// requested.
void trackLineItem_t::changed() {
    d->pathDirty = true;
    emit requestUpdate();
}

bool trackLineItem_t::projectPoint(trackLinePoint_t& point) const {
    // Without a model the point is projected with a default-constructed system. Returns whether
    // the projection succeeded.
    return point.projectPosition(model() ? model()->coordSystem() : lxgeodesy::coordSystemXY_t());
}

// Counts again from zero after reprojecting every point, so the counter cannot drift when the
// coordinate system changes. Requests no update.
void trackLineItem_t::projectPoints() {
    d->pathDirty = true;
    d->unprojected = 0;
    for (auto& point : d->points)
        if (!projectPoint(*point))
            ++d->unprojected;
}

void trackLineItem_t::modelChanged() { projectPoints(); }

void trackLineItem_t::insertPoint(unsigned index, const trackLinePoint_t& point) {
    // An index past the end appends: index 10 on 3 points inserts at 3.
    index = std::min(index, numPoints());
    auto copy = std::make_unique<trackLinePoint_t>(point);
    if (!projectPoint(*copy))
        ++d->unprojected;
    d->points.insert(d->points.begin() + index, std::move(copy));
    changed();
}

void trackLineItem_t::modifyPoint(unsigned index, const trackLinePoint_t& point) {
    if (index >= numPoints())
        return;
    trackLinePoint_t& target = *d->points[index];
    // The old point's failure is taken off before it is overwritten and the new one's is added
    // after, so unprojected keeps matching the points.
    if (!isProjected(target))
        --d->unprojected;
    target = point;
    if (!projectPoint(target))
        ++d->unprojected;
    changed();
}

void trackLineItem_t::removePoint(unsigned index) {
    if (index >= numPoints())
        return;
    // Keeps the unprojected count matching the points that remain.
    if (!isProjected(*d->points[index]))
        --d->unprojected;
    d->points.erase(d->points.begin() + index);
    changed();
}

void trackLineItem_t::clearPoints() {
    d->points.clear();
    d->unprojected = 0;
    changed();
}

void trackLineItem_t::reversePoints() {
    // Projection state moves with each point, so the unprojected count stays valid.
    std::reverse(d->points.begin(), d->points.end());
    changed();
}

void trackLineItem_t::draw(const drawContext_t* context) {
    // projectPoints sets pathDirty, so a coordinate-system change always leads to a rebuild just
    // below.
    if (context->coordSystemChanged())
        projectPoints();
    if (context->boundsChanged() || d->pathDirty)
        drawPathGenerate(context);
    QPainter* painter = context->painter();
    painter->setBrush(Qt::NoBrush);
    // A shadow stroke first, then the item's pen over it.
    painter->setPen(context->shadowPen());
    painter->drawPath(d->path);
    painter->setPen(pen());
    painter->drawPath(d->path);
    // Markers are drawn after the line so they sit on top of it. Each one checks its own
    // projection.
    for (auto& point : d->points)
        point->draw(context);
}

void trackLineItem_t::drawPathGenerate(const drawContext_t* context) {
    d->pathDirty = false;
    d->path = QPainterPath();
    // With no points, or any unprojected point, the path stays empty while projected markers still
    // draw.
    if (d->points.empty() || d->unprojected != 0)
        return;
    // Arrow rectangles only matter within one rebuild. The grid is cleared before the rebuild to
    // start fresh and after it so that it holds no memory between paints.
    d->arrows.clear();
    // End arrows are placed before the inner ones, so an inner arrow that overlaps an end arrow is
    // the one dropped.
    drawPathAddEndPoints(context);
    for (unsigned i = 1; i < numPoints(); ++i)
        drawPathAddSegment(context, i);
    d->arrows.clear();
}

void trackLineItem_t::drawPathAddEndPoints(const drawContext_t* context) {
    const unsigned n = numPoints();
    // Fewer than two points give no direction for an end arrow.
    if (!d->showArrows || n < 2)
        return;
    const QPoint first = context->coordToPixel(d->points[0]->projectedPosition());
    const QPoint second = context->coordToPixel(d->points[1]->projectedPosition());
    const QPoint beforeLast = context->coordToPixel(d->points[n - 2]->projectedPosition());
    const QPoint last = context->coordToPixel(d->points[n - 1]->projectedPosition());
    // QLineF::angle is in degrees, counter-clockwise on pixel axes. Both end arrows follow travel
    // from the first point toward the last.
    drawPathAddArrow(context, first, QLineF(first, second).angle());
    drawPathAddArrow(context, last, QLineF(beforeLast, last).angle());
}

void trackLineItem_t::drawPathAddSegment(const drawContext_t* context, unsigned index) {
    const QPoint a = context->coordToPixel(d->points[index - 1]->projectedPosition());
    const QPoint b = context->coordToPixel(d->points[index]->projectedPosition());
    // Each segment starts its own subpath, so the arrow strokes added between segments never join
    // the line.
    d->path.moveTo(a);
    d->path.lineTo(b);
    if (!d->showArrows)
        return;
    const QLineF line(a, b);
    // Example: a 200-pixel segment gives n = 3, with arrows at one third and two thirds (k = 1,
    // 2). The endpoints are left to the end arrows or bare.
    const int n = int(std::floor(line.length() / arrowSpacing));
    for (int k = 1; k < n; ++k) {
        const double x = a.x() + double(b.x() - a.x()) * k / n;
        const double y = a.y() + double(b.y() - a.y()) * k / n;
        drawPathAddArrow(context, QPoint(int(x), int(y)), line.angle());
    }
}

void trackLineItem_t::drawPathAddArrow(const drawContext_t* context, const QPoint& pixel, double angle) {
    // Off-screen arrows are skipped before they reach the grid, which keeps it small when a long
    // track is zoomed in.
    if (!context->pixelBounds().contains(pixel))
        return;
    auto tip = [&pixel](double wingAngle) {
        // A negative length puts the end opposite the given angle, so each wing runs back from the
        // tip, 40 degrees to either side of the line.
        const QPointF end = QLineF::fromPolar(-arrowLength, wingAngle).p2();
        return QPoint(int(pixel.x() + end.x()), int(pixel.y() + end.y()));
    };
    const QPoint left = tip(angle - arrowSpread);
    const QPoint right = tip(angle + arrowSpread);
    // The box around the tip and both wing ends must stay clear of earlier arrows. An arrow that
    // overlaps one is dropped whole.
    const QRect rect = spanned(pixel, left).united(spanned(pixel, right));
    if (d->arrows.intersects(rect))
        return;
    d->arrows.add(rect);
    d->path.moveTo(pixel);
    d->path.lineTo(left);
    d->path.moveTo(pixel);
    d->path.lineTo(right);
}

// Finds the nearest qualifying hit. A waypoint within hit distance replaces any segment found so
// far, and once a waypoint is hit, segments are no longer considered; only a closer waypoint
// replaces it. A negative distance from hitDistanceFromPixel counts as a miss.
void trackLineItem_t::findHits(hitDetector_t* detector) const {
    const hitContext_t* context = detector->hitContext();
    if (d->points.empty() || !context)
        return;
    const QPoint h = context->pixelHit();
    // If nothing qualifies, best stays at the int maximum, and the radius check at the end then
    // rejects it.
    int best = std::numeric_limits<int>::max();
    bool isPoint = false;
    unsigned index = 0;
    // A waypoint without a projection has no pixel: it and its segments are never hit.
    auto pixelOf = [&](unsigned i, QPoint& pixel) {
        if (!isProjected(*d->points[i]))
            return false;
        pixel = context->coordToPixel(d->points[i]->projectedPosition());
        return true;
    };
    QPoint a;
    bool haveA = pixelOf(0, a);
    if (haveA) {
        const int dist = context->hitDistanceFromPixel(a);
        if (dist >= 0) {
            best = dist;
            isPoint = true;
        }
    }
    for (unsigned i = 1; i < numPoints(); ++i) {
        QPoint c;
        const bool haveC = pixelOf(i, c);
        const int dist = haveC ? context->hitDistanceFromPixel(c) : -1;
        if (dist >= 0 && (dist < best || !isPoint)) {
            best = dist;
            index = i;
            isPoint = true;
        } else if (dist < 0 && !isPoint && haveA && haveC) {
            // Done in long long so that squared pixel lengths cannot overflow int. A zero-length
            // segment is skipped.
            const long long vx = c.x() - a.x(), vy = c.y() - a.y();
            const long long lengthSquared = vx * vx + vy * vy;
            if (lengthSquared != 0) {
                const double length = std::sqrt(double(lengthSquared));
                // r places the foot of the perpendicular as a fraction of the segment: 0 at a, 1
                // at c. Outside [0, 1] the foot lies beyond an end, and the segment is not hit.
                const double r = double((h.x() - a.x()) * vx + (h.y() - a.y()) * vy) / double(lengthSquared);
                // s is the cross product of the segment and the hit offset, so |s| / length is the
                // perpendicular pixel distance. Example: a = (0,0), c = (10,0), h = (4,3) gives r
                // = 0.4, s = -30 and a distance of 3.
                const double s = double((a.y() - h.y()) * vx - (a.x() - h.x()) * vy);
                const int segment = int(std::fabs(s) / length);
                if (segment < best && r >= 0.0 && r <= 1.0) {
                    best = segment;
                    // A segment is identified by the index of its first point.
                    index = i - 1;
                }
            }
        }
        // The current point becomes the start of the next segment, along with whether it has a
        // pixel.
        a = c;
        haveA = haveC;
    }
    if (best > context->hitPixelRadius())
        return;
    auto* hit = new hit_t(this, best);
    // The property name is what tells info which kind of hit this is.
    hit->hitProperty(isPoint ? "pointIndex" : "segIndex", QVariant::fromValue(index));
    detector->addHit(hit);
}

std::string trackLineItem_t::info(const hit_t* hit) const {
    // Empty text means the view shows no tooltip.
    if (!d->enableInfo)
        return "";
    std::string text;
    if (!d->lineName.empty())
        text += "<big>" + escaped(d->lineName) + "</big>";
    if (hit)
        text += "<table>" + segmentInfo(hit) + pointInfo(hit) + "</table>";
    return text;
}

std::string trackLineItem_t::segmentInfo(const hit_t* hit) const {
    unsigned i = 0;
    // A segment needs a following point. A stale index after points were removed yields no row.
    if (!indexProperty(hit, "segIndex", i) || i + 1 >= numPoints())
        return "";
    const lxgeodesy::coordXY_t& from = d->points[i]->projectedPosition();
    const lxgeodesy::coordXY_t& to = d->points[i + 1]->projectedPosition();
    // Clockwise from grid north: the angle from a north-pointing line in Qt's
    // counter-clockwise convention, taken in projected (y up) axes.
    const double bearing = QLineF(0, 0, 0, 1).angleTo(QLineF(from.x, from.y, to.x, to.y));
    return "<tr><td>Bearing:</td><td></td><td>" + QString::asprintf("%.1f", bearing).toStdString() + "</td></tr>";
}

std::string trackLineItem_t::pointInfo(const hit_t* hit) const {
    unsigned i = 0;
    if (!indexProperty(hit, "pointIndex", i) || i >= numPoints())
        return "";
    const trackLinePoint_t& point = *d->points[i];
    // An unnamed waypoint is labelled by its one-based position: index 0 shows as #1.
    const std::string name = point.name().empty() ? QString::asprintf("#%u", i + 1).toStdString() : escaped(point.name());
    return "<tr><td><b>Waypoint:</b></td></tr>"
           "<tr><td>Name:</td><td></td><td>" + name + "</td></tr>"
           "<tr><td>Latitude:</td><td></td><td align=\"right\">" + d->printer.printLatitude(point.position().latitude) + "</td></tr>"
           "<tr><td>Longitude:</td><td></td><td align=\"right\">" + d->printer.printLongitude(point.position().longitude) + "</td></tr>";
}

}
