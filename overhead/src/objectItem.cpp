/*
 * Draws one object_t on the map and answers hit tests, hover text and context actions for it. draw
 * first refreshes the on-screen state, then paints vertex markers, the outline broken at unset
 * vertices, the no-go warn and alert fills, a centre cross, the name and any decorations at the
 * reference position. findHits records in hitPointIndex whether the centre, a vertex or neither
 * was hit. actions and makeRefPoint read that value afterwards, so they reflect the latest hit
 * search. Projected points holding the largest double in either axis count as unset throughout.
 */
#include <hestrel-overhead1/objectItem.h>

#include "mapItemText.h"

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/itemContext.h>

#include <QAction>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

namespace hestrel::overhead {

const std::string objectItem_t::TYPE = "com.pendrix.dravel/objectItem";

namespace {
// One unset axis makes the whole point unset.
bool isSet(const lxgeodesy::coordXY_t& p) { return mapText::isSet(p.x) && mapText::isSet(p.y); }

// Perpendicular pixel distance from p to the segment a-b, or -1 when the foot
// of the perpendicular lies outside the segment. Rounded up, as the framework
// measures a vertex: an edge then counts as hit within the same radius as a
// vertex (a truncated 10.9 px would pass as 10), the distances of both rank
// alike, and every hit stays within the reach of the layer's hit index.
int segmentDistance(const QPoint& p, const QPoint& a, const QPoint& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    // Coincident endpoints form no segment to measure against.
    if (length2 == 0)
        return -1;
    // t is the foot of the perpendicular as a fraction of a-b. For a=(0,0), b=(10,0), p=(4,3): t
    // is 0.4, the cross product is 4·0 − 3·10 = −30, and the distance is 30/10 = 3.
    const double t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2;
    if (t < 0 || t > 1)
        return -1;
    return int(std::ceil(std::fabs((p.x() - a.x()) * dy - (p.y() - a.y()) * dx) / std::sqrt(length2)));
}
}

struct objectItem_t::private_t {
    // -2 when nothing addressable was hit or no search has run, -1 for a centre hit, otherwise the
    // hit vertex. A pure edge hit leaves it at -2. It is mutable because findHits is const.
    mutable int hitPointIndex = -2;
    // Made with the context menu, when it is first asked for.
    QAction* separator = nullptr;
    QAction* refPoint = nullptr;
};

objectItem_t::objectItem_t(object_t* object, QObject* parent)
    : corePointItem_t(object, TYPE, parent), d(new private_t) {
    if (!object)
        qWarning("objectItem with no object");
}

objectItem_t::~objectItem_t() { delete d; }

int objectItem_t::hitPointIndex() const { return d->hitPointIndex; }
void objectItem_t::update() { emit requestUpdate(); }
// The base follows the object's life; it is an object_t, as given.
object_t* objectItem_t::object() const { return static_cast<object_t*>(corePoint()); }

// Takes hitPointIndex from the latest findHits. A centre hit passes -1 and makes the centre the
// reference, while -2 is refused by setRefPointIndex.
void objectItem_t::makeRefPoint() {
    if (!object() || !overheadDialog_t::authorize(nullptr))
        return;
    object_t* o = object();   // after the password prompt: the object may be gone
    if (!o)
        return;
    o->setRefPointIndex(d->hitPointIndex);
    if (o->currentPoint()) {
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        overheadSettings_t::instance().setCurrentPoint(o);
    }
    // Saved like any other change of the object.
    objectManager_t::instance().saveObjects();
}

// Two set vertices are tested as a segment; other objects use the warn area, which is empty with
// fewer than three set vertices. For the current object, a circle of the first enabled proximity
// distance around the reference is added, so the item stays on screen while only that circle is in
// view. A centre inside the bounds also counts.
void objectItem_t::calculateOnScreen(const lxgeoview::drawContext_t& context) {
    const object_t* o = object();
    if (!o) {
        setOnScreen(false);
        return;
    }
    const QRectF bounds = context.drawingCoordBounds().boundingRect();
    const auto& points = o->projectedPoints();
    QPainterPath path;
    if (points.size() == 2 && isSet(points[0]) && isSet(points[1])) {
        path.moveTo(points[0].x, points[0].y);
        path.lineTo(points[1].x, points[1].y);
    } else {
        path.addPolygon(o->warnArea());
    }
    if (o->currentPoint()) {
        const double r = firstEnabledProximityDistance();
        const lxgeodesy::coordXY_t& c = o->projectedRefPosition();
        if (r > 0 && isSet(c))
            path.addEllipse(QPointF(c.x, c.y), r, r);
    }
    const lxgeodesy::coordXY_t& centre = o->projectedPosition();
    // A line's path has no area: compare its bounds, which a segment always has.
    const bool onPath = !path.isEmpty() && (path.intersects(bounds) || bounds.intersects(path.boundingRect()));
    setOnScreen(onPath || (isSet(centre) && bounds.contains(QPointF(centre.x, centre.y))));
}

void objectItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (!object())
        return;
    // The position is followed and visibility recomputed on every paint, before anything is drawn.
    followPoint();
    calculateOnScreen(*context);
    if (!isOnScreen())
        return;
    const object_t* o = object();
    const auto& points = o->projectedPoints();
    if (points.empty())
        return;
    QPainter* painter = context->painter();
    const int alpha = transparencyValue();
    const bool current = o->currentPoint();
    auto withAlpha = [alpha](QColor c) {
        c.setAlpha(alpha);
        return c;
    };

    // Vertex markers and the outline; an unset vertex breaks the outline.
    QPainterPath outline;
    bool open = true;   // the next set vertex starts a new piece
    // Any unset vertex stops the outline from being closed, since closeSubpath would only join the
    // last piece back to its own start.
    bool gap = false;
    painter->save();
    painter->setPen(withAlpha(Qt::white));
    painter->setBrush(withAlpha(Qt::white));
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!isSet(points[i])) {
            open = true;
            gap = true;
            continue;
        }
        const QPointF p = context->coordToPixel().map(QPointF(points[i].x, points[i].y));
        if (open)
            outline.moveTo(p);
        else
            outline.lineTo(p);
        open = false;
        // Pipelines still take part in the outline but get no vertex markers.
        if (o->type() == objectPipeline)
            continue;
        const bool ref = current && int(i) == o->refPointIndex();
        const double f = ref ? 1.67 : 1.0;
        // Markers are 8 px across. For the current object's reference vertex, f = 1.67 truncates
        // to a 13 px marker offset 6 px up and left, from 13.36 and -6.68.
        painter->drawEllipse(QRectF(p.x() + int(-4 * f), p.y() + int(-4 * f), int(8 * f), int(8 * f)));
    }
    painter->restore();
    if (!o->isPolyline() && !gap)
        outline.closeSubpath();

    painter->save();
    QPen pen(QBrush(withAlpha(o->color())), o->lineWidth(), o->lineStyle(), Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    // No-go objects replace the object's pen: the warn area is painted in yellow, then the outline
    // in red. Each fill turns solid while its flash is active and is hatched otherwise.
    if (o->type() == objectNoGo) {
        painter->setPen(withAlpha(Qt::yellow));
        painter->setBrush(QBrush(withAlpha(Qt::yellow), warnFlashActive() ? Qt::SolidPattern : Qt::FDiagPattern));
        painter->drawPolygon(context->coordToPixel().map(o->warnArea()));
        painter->setPen(withAlpha(Qt::red));
        painter->setBrush(QBrush(withAlpha(Qt::red), alertFlashActive() ? Qt::SolidPattern : Qt::FDiagPattern));
    }
    painter->drawPath(outline);

    const lxgeodesy::coordXY_t& c = o->projectedPosition();
    QPoint centre;
    if (isSet(c)) {
        centre = context->coordToPixel(c);
        // The cross arms reach 4 px, or 6.68 px when the centre is the reference of the current
        // object.
        const double s = current && o->isCenterRefPoint() ? 6.68 : 4;
        painter->setPen(withAlpha(o->color()));
        painter->setBrush(withAlpha(o->color()));
        painter->drawLine(QPointF(centre.x() - s, centre.y()), QPointF(centre.x() + s, centre.y()));
        painter->drawLine(QPointF(centre.x(), centre.y() - s), QPointF(centre.x(), centre.y() + s));
    }
    painter->restore();

    if (isSet(c)) {
        painter->save();
        QPen labelPen = painter->pen();
        labelPen.setColor(withAlpha(labelPen.color()));
        painter->setPen(labelPen);
        if (current) {
            QFont font = painter->font();
            font.setWeight(QFont::Bold);
            font.setPointSizeF(font.pointSizeF() * 1.67);
            painter->setFont(font);
        }
        // The box is measured with a default font. TextDontClip lets the larger bold label of the
        // current object spill past it while staying centred on it.
        QRect box = QFontMetrics(QFont()).boundingRect(o->name());
        // Shifting by half the width and the full height places the label just above the centre,
        // centred horizontally.
        painter->translate(centre.x() - box.width() / 2.0, centre.y() - box.height());
        box.moveTo(0, 0);
        painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, o->name());
        painter->restore();
    }

    const lxgeodesy::coordXY_t& ref = o->projectedRefPosition();
    // Decorations go at the reference position and are drawn as on screen.
    if (hasDecorations() && isSet(ref)) {
        lxgeoview::itemContext_t item;
        item.setPosition(ref);
        item.setIsOnScreen(true);
        decorationList()->draw(context, item);
    }
}

void objectItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    const object_t* o = object();
    if (!o)
        return;
    // Reset on every search, so a miss clears what an earlier hit left behind.
    d->hitPointIndex = -2;
    const lxgeoview::hitContext_t* hc = detector->hitContext();
    const lxgeodesy::coordXY_t& c = o->projectedPosition();
    if (isSet(c)) {
        // A centre within reach wins outright and ends the search.
        const int distance = hc->hitDistanceFromCoord(c);
        if (distance >= 0) {
            auto* hit = new lxgeoview::hit_t(this, distance);
            hit->hitProperty("centerHit", true);
            d->hitPointIndex = -1;
            detector->addHit(hit);
            return;
        }
    }
    const auto& points = o->projectedPoints();
    int best = INT_MAX;
    int vertex = -1;
    int previous = -1;   // the last set vertex: a segment never bridges an unset one
    int first = -1;
    QPoint previousPixel, firstPixel;
    // Set by any unset vertex; the closing edge from the last to the first vertex is then not
    // tested.
    bool bridged = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!isSet(points[i])) {
            previous = -1;
            bridged = true;
            continue;
        }
        const QPoint pixel = hc->coordToPixel(points[i]);
        const int distance = hc->hitDistanceFromPixel(pixel);
        // Any vertex within reach replaces every edge distance, even a nearer edge found before
        // it. Among vertices the nearest wins, and a tie keeps the earlier one.
        if (distance >= 0 && (vertex < 0 || distance < best)) {
            best = distance;
            vertex = int(i);
        } else if (vertex < 0 && previous >= 0) {
            const int s = segmentDistance(hc->pixelHit(), previousPixel, pixel);
            if (s >= 0 && s < best)
                best = s;
        }
        if (first < 0) {
            first = int(i);
            firstPixel = pixel;
        }
        previous = int(i);
        previousPixel = pixel;
    }
    // The closing edge is tested only for polygons with at least two set vertices and no gap.
    if (!o->isPolyline() && vertex < 0 && !bridged && first >= 0 && previous > first) {
        const int s = segmentDistance(hc->pixelHit(), previousPixel, firstPixel);
        if (s >= 0 && s < best)
            best = s;
    }
    // A vertex already passed hitDistanceFromPixel, but an edge is checked here: with a radius of
    // 10, an edge at 11 px gives no hit.
    if (best == INT_MAX || hc->hitPixelRadius() < best)
        return;
    auto* hit = new lxgeoview::hit_t(this, best);
    // Only a vertex hit carries pointIndex, so an edge hit offers no reference-point action.
    if (vertex >= 0) {
        hit->hitProperty("pointIndex", unsigned(vertex));
        d->hitPointIndex = vertex;
    }
    detector->addHit(hit);
}

// Builds rows for the vertex named by the hit's pointIndex, checked against both converted
// vectors. A hit without that property, such as a centre or edge hit, gives an empty string.
// isRefPoint is true whenever that vertex is the reference, whether or not the object is current.
std::string objectItem_t::pointInfo(const lxgeoview::hit_t* hit, bool& isRefPoint) const {
    isRefPoint = false;
    if (!object() || !hit)
        return {};
    const QVariant index = hit->hitProperty("pointIndex");
    if (!index.isValid())
        return {};
    const unsigned a = index.toUInt();
    const object_t* o = object();
    if (a >= o->displayPoints().size() || a >= o->projectedPoints().size())
        return {};
    using namespace mapText;
    const lxgeodesy::coordLL_t& ll = o->displayPoints()[a];
    const lxgeodesy::coordXY_t& xy = o->projectedPoints()[a];
    // Vertices are numbered from 1 in the heading.
    QString html = blankRow() + QStringLiteral("<tr><td><b>Point %1 Info</b></td></tr>").arg(a + 1);
    // Display coordinates are shown, and -- stands for a position outside the radian ranges or an
    // unset axis.
    html += row(QStringLiteral("Latitude: "), inRange(ll) ? latitude(ll.latitude) : QStringLiteral("--"));
    html += row(QStringLiteral("Longitude: "), inRange(ll) ? longitude(ll.longitude) : QStringLiteral("--"));
    html += row(QStringLiteral("Northing: "), isSet(xy.y) ? distance(xy.y, 3) : QStringLiteral("--"));
    html += row(QStringLiteral("Easting: "), isSet(xy.x) ? distance(xy.x, 3) : QStringLiteral("--"));
    isRefPoint = int(a) == o->refPointIndex();
    return html.toStdString();
}

std::string objectItem_t::info(const lxgeoview::hit_t* hit) const {
    if (!object() || !showInfo())
        return {};
    using namespace mapText;
    const object_t* o = object();
    // Name and type are escaped because they come from object data. The other rows hold formatted
    // numbers or fixed text.
    QString html = QStringLiteral("<table><tr><td>Object Name: </td><td><b>") + escaped(o->name()) +
                   QStringLiteral("</b></td></tr>");
    html += row(QStringLiteral("Object Type: "), escaped(objectTypeString(objectType_t(o->type()))));
    html += row(QStringLiteral("Reference Point: "),
                o->isCenterRefPoint() ? QStringLiteral("Center") : QString::number(o->refPointIndex() + 1));
    html += blankRow();
    const lxgeodesy::coordLL_t& ll = o->displayPosition();
    const lxgeodesy::coordXY_t& xy = o->projectedPosition();
    html += row(QStringLiteral("Center Latitude: "), inRange(ll) ? latitude(ll.latitude) : QStringLiteral("--"));
    html += row(QStringLiteral("Center Longitude: "), inRange(ll) ? longitude(ll.longitude) : QStringLiteral("--"));
    html += row(QStringLiteral("Center Northing: "), isSet(xy.y) ? distance(xy.y, 3) : QStringLiteral("--"));
    html += row(QStringLiteral("Center Easting: "), isSet(xy.x) ? distance(xy.x, 3) : QStringLiteral("--"));
    bool vertexIsRef = false;
    // The vertex rows go inside the same table, before it is closed below.
    html += QString::fromStdString(pointInfo(hit, vertexIsRef));
    const bool centreHit = hit && hit->hitProperty("centerHit").toBool();
    // The note appears only when the hit is on the current object's reference: its reference
    // vertex, or the centre while the centre is the reference.
    if (o->currentPoint() && (vertexIsRef || (centreHit && o->isCenterRefPoint())))
        html += blankRow() + QStringLiteral("<tr><td><b>This is the current point</b></td></tr>");
    html += QStringLiteral("</table>");
    return html.toStdString();
}

std::list<QAction*> objectItem_t::actions() const {
    if (!showInfo())
        return {};
    // Both actions are made on the first call and given the item as parent. const_cast is needed
    // because actions is const.
    if (!d->refPoint) {
        auto* self = const_cast<objectItem_t*>(this);
        d->separator = new QAction(self);
        d->separator->setSeparator(true);
        d->refPoint = new QAction(tr("Set as Reference Point"), self);
        connect(d->refPoint, &QAction::triggered, self, &objectItem_t::makeRefPoint);
    }
    std::list<QAction*> list = corePointItem_t::actions();
    const object_t* o = object();
    // Offered only after a centre or vertex hit on something that is not already the reference. A
    // centre hit while the centre is the reference offers nothing.
    if (o && d->hitPointIndex != -2 && d->hitPointIndex != o->refPointIndex()) {
        // The separator is added only when the base class supplied actions to set it apart from.
        if (!list.empty())
            list.push_back(d->separator);
        list.push_back(d->refPoint);
    }
    return list;
}

// The centre and the set vertices: every hit is within reach of one of them
// or of a segment between two of them.
bool objectItem_t::hitBounds(QRectF& bounds) const {
    const object_t* o = object();
    if (!o)
        return false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto take = [&](const lxgeodesy::coordXY_t& p) {
        if (!isSet(p))
            return;
        x0 = any ? std::min(x0, p.x) : p.x;
        x1 = any ? std::max(x1, p.x) : p.x;
        y0 = any ? std::min(y0, p.y) : p.y;
        y1 = any ? std::max(y1, p.y) : p.y;
        any = true;
    };
    take(o->projectedPosition());
    for (const lxgeodesy::coordXY_t& p : o->projectedPoints())
        take(p);
    if (!any)
        return false;
    // In projected coordinates. A single set point gives a zero-size rectangle.
    bounds = QRectF(x0, y0, x1 - x0, y1 - y0);
    return true;
}

}
