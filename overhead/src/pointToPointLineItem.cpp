/*
 * Draws a measuring line between two projected positions and reports their geographic positions,
 * range and bearing. updatePoints stores the ends, and measure derives the display and raw
 * positions and the range and bearing. Those values stay cleared until both ends are set and
 * convertible. When the display coordinate system changes, the ends are rebuilt from their raw
 * positions and measured again. Hits are tested at the ends only, not along the line.
 */
#include <hestrel-overhead1/pointToPointLineItem.h>

#include "mapItemText.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordUV.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace hestrel::overhead {

const std::string pointToPointLineItem_t::TYPE = "com.pendrix.dravel/pointToPointLineItem";

namespace {
// Range and bearing hold this value until a measurement succeeds.
constexpr double unset = std::numeric_limits<double>::max();
using geodetics = hestrel::geodetics::geodeticSettings_t;
}

struct pointToPointLineItem_t::private_t {
    lxgeodesy::coordXY_t point1, point2;
    lxgeodesy::coordLL_t point1LL, point2LL;     // display datum
    lxgeodesy::coordLL_t point1Raw, point2Raw;   // the places, whatever the display system
    // The range and bearing come from displayInverse between the two display positions.
    double range = unset;
    double bearing = unset;

    bool complete() const { return point1.isSet() && point2.isSet(); }
    // Every derived value is cleared first, so a failed step leaves nothing from an earlier pair.
    void measure() {
        point1LL = point2LL = lxgeodesy::coordLL_t();
        point1Raw = point2Raw = lxgeodesy::coordLL_t();
        range = bearing = unset;
        if (!complete())
            return;
        const geodetics& g = geodetics::instance();
        // If either end cannot be converted, both positions stay cleared. The raw positions then
        // stay unset, and a later coordinate system change leaves this item alone.
        if (!g.displayXY2LL(point1, point1LL) || !g.displayXY2LL(point2, point2LL)) {
            point1LL = point2LL = lxgeodesy::coordLL_t();
            return;
        }
        g.displayToRaw(point1LL, point1Raw);
        g.displayToRaw(point2LL, point2Raw);
        double distance = 0, azimuth = 0;
        // If the inverse fails, range and bearing stay at unset and info shows "--" for them.
        if (g.displayInverse(lxgeodesy::coordUV_t(point1LL), lxgeodesy::coordUV_t(point2LL), distance, azimuth)) {
            range = distance;
            bearing = azimuth;
        }
    }
};

pointToPointLineItem_t::pointToPointLineItem_t(QObject* parent) : lxgeoview::item_t(TYPE, parent), d(new private_t) {
    // The item starts hidden, and draw does nothing until it is made visible.
    setVisible(false);
    connect(&geodetics::instance(), &geodetics::displayCSChanged, this, &pointToPointLineItem_t::handleDisplayCSChanged);
}

pointToPointLineItem_t::~pointToPointLineItem_t() { delete d; }

const lxgeodesy::coordXY_t& pointToPointLineItem_t::point1() const { return d->point1; }
const lxgeodesy::coordXY_t& pointToPointLineItem_t::point2() const { return d->point2; }
double pointToPointLineItem_t::range() const { return d->range; }
double pointToPointLineItem_t::bearing() const { return d->bearing; }

void pointToPointLineItem_t::updatePoints(const lxgeodesy::coordXY_t& first, const lxgeodesy::coordXY_t& second) {
    d->point1 = first;
    d->point2 = second;
    d->measure();
    emit requestUpdate();
}

// The projected numbers of the old system denote other places in the new one:
// the ends follow their geographic positions instead.
void pointToPointLineItem_t::handleDisplayCSChanged() {
    // Without both raw positions there is nothing to carry over.
    if (!d->point1Raw.isSet() || !d->point2Raw.isSet())
        return;
    const geodetics& g = geodetics::instance();
    lxgeodesy::coordLL_t a, b;
    lxgeodesy::coordXY_t first, second;
    if (g.rawToDisplay(d->point1Raw, a) && g.rawToDisplay(d->point2Raw, b) && g.displayLL2XY(a, first) &&
        g.displayLL2XY(b, second)) {
        updatePoints(first, second);
    } else {
        // Ends that do not exist in the new system are cleared and the line is hidden.
        updatePoints(lxgeodesy::coordXY_t(), lxgeodesy::coordXY_t());
        setVisible(false);
    }
}

void pointToPointLineItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!d->complete())
        return;
    const lxgeoview::hitContext_t* hc = detector->hitContext();
    // The first end is tried first; the second counts only when the first is out of range.
    int distance = hc->hitDistanceFromCoord(d->point1);
    if (distance < 0)
        distance = hc->hitDistanceFromCoord(d->point2);
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

void pointToPointLineItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (!isVisible() || !d->complete())
        return;
    QPainter* painter = context->painter();
    const QPoint a = context->coordToPixel(d->point1);
    const QPoint b = context->coordToPixel(d->point2);
    // Pen and brush are restored so the markers start from the painter's own state.
    painter->save();
    painter->setPen(pen());
    painter->setBrush(brush());
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    painter->drawPath(path);
    painter->restore();

    const QFontMetrics metrics{QFont()};
    // Each end gets a 10-pixel yellow cross, with its name centred above it in the default font.
    auto marker = [&](const QPoint& at, Qt::GlobalColor colour, const QString& text) {
        painter->save();
        painter->setPen(colour);
        painter->setBrush(colour);
        painter->translate(at);
        painter->drawLine(-5, 0, 5, 0);
        painter->drawLine(0, -5, 0, 5);
        const QRect box = metrics.boundingRect(text);
        // The bounding rectangle's edges are inclusive, so one is added to each span.
        const int w = box.right() - box.left() + 1;
        const int h = box.bottom() - box.top() + 1;
        painter->translate(-0.5 * w, -h);
        painter->drawText(QRect(0, 0, w, h), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
        painter->restore();
    };
    marker(a, Qt::yellow, QStringLiteral("Point 1"));
    marker(b, Qt::darkYellow, QStringLiteral("Point 2"));
}

std::string pointToPointLineItem_t::info(const lxgeoview::hit_t*) const {
    if (!d->complete())
        return {};
    using namespace mapText;
    const QString none = QStringLiteral("--");
    QString html = QStringLiteral("<table>");
    auto end = [&](int n, const lxgeodesy::coordLL_t& ll, const lxgeodesy::coordXY_t& xy) {
        const QString p = QStringLiteral("Point %1 ").arg(n);
        // Latitude and longitude are shown only when inRange accepts them. Northing and easting
        // are always shown.
        const bool valid = inRange(ll);
        html += row(p + QStringLiteral("Latitude: "), valid ? latitude(ll.latitude) : none);
        html += row(p + QStringLiteral("Longitude: "), valid ? longitude(ll.longitude) : none);
        html += row(p + QStringLiteral("Northing: "), distance(xy.y, 3));
        html += row(p + QStringLiteral("Easting: "), distance(xy.x, 3));
        html += blankRow();
    };
    end(1, d->point1LL, d->point1);
    end(2, d->point2LL, d->point2);
    html += row(QStringLiteral("Point 1 to Point 2 Range: "), isSet(d->range) ? distance(d->range, 3) : none);
    html += row(QStringLiteral("Point 1 to Point 2 Bearing: "),
                isSet(d->bearing) ? vorn_common_qt::angleString(d->bearing, 2) : none);
    html += QStringLiteral("</table>");
    return html.toStdString();
}

bool pointToPointLineItem_t::hitBounds(QRectF& bounds) const {
    if (!d->complete())
        return false;
    // normalized keeps the width and height positive whichever end lies further left or lower.
    bounds = QRectF(QPointF(d->point1.x, d->point1.y), QPointF(d->point2.x, d->point2.y)).normalized();
    return true;
}

}
