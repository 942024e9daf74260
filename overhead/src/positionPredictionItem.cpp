/*
 * Draws a line from the vessel's sensor position to where it would be after the vessel's
 * prediction time at the last known speed and course, with a circle at the far end, and reports
 * hits near either. Course and speed are only stored. The prediction is recomputed only in
 * updateSensorPosition, so they must be set before that call to take effect. The prediction time
 * comes from the vessel that is the parent of the owning vessel item.
 */
#include <hestrel-overhead1/positionPredictionItem.h>

#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace hestrel::overhead {

using lxgeodesy::coordXY_t;

namespace {
constexpr double circleRadius = 15;   // pixels
// Drawing and hit testing are skipped until both ends pass this test.
bool isSet(const coordXY_t& xy) { return xy.x != lxgeodesy::unsetValue && xy.y != lxgeodesy::unsetValue; }
}

struct positionPredictionItem_t::private_t {
    QPen pen{Qt::white};
    coordXY_t start;
    coordXY_t predicted;
    double course = 0;
    double speed = 0;
    // QPointer turns null when the owner is destroyed, so updateSensorPosition then finds no
    // vessel and uses a prediction time of 0.
    QPointer<overheadVesselItem_t> owner;
};

positionPredictionItem_t::positionPredictionItem_t(overheadVesselItem_t* parent)
    : lxgeoview::decoration_t("com.pendrix.dravel/positionPredictionItem", parent), d(new private_t) {
    d->owner = parent;
    setHittable(true);
}

positionPredictionItem_t::~positionPredictionItem_t() { delete d; }

void positionPredictionItem_t::setColor(const QColor& color) {
    // Leaving the colour unchanged requests no repaint.
    if (d->pen.color() == color)
        return;
    d->pen.setColor(color);
    emit requestUpdate();
}

void positionPredictionItem_t::updateVesselCourse(double course) { d->course = course; }
void positionPredictionItem_t::updateVesselSpeed(double speed) { d->speed = speed; }
const coordXY_t& positionPredictionItem_t::predictedPosition() const { return d->predicted; }

void positionPredictionItem_t::updateSensorPosition(const coordXY_t& position) {
    if (!isSet(position))
        return;
    d->start = position;
    const vessel_t* vessel = d->owner ? qobject_cast<const vessel_t*>(d->owner->parent()) : nullptr;
    const unsigned time = vessel ? vessel->vesselSettings().positionPredictionTime() : 0;
    // With no vessel or a zero time, the start is still stored, but predicted keeps its old value
    // and no repaint is requested.
    if (time == 0)
        return;
    lxgeodesy::coordUV_t to;
    // The distance is speed times the prediction time. For example, a speed of 2 and a time of 30
    // traverse 60 along the course from the sensor position.
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayTraverse(position, d->speed * time, d->course, to))
        return;
    // Only a valid, projected result becomes the prediction. Anything else resets it to a default
    // coordXY_t.
    d->predicted = to.isValid() && to.kind == lxgeodesy::coordUV_t::projected ? to.xy() : coordXY_t();
    emit requestUpdate();
}

void positionPredictionItem_t::draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t&) {
    if (!isVisible() || !isSet(d->start) || !isSet(d->predicted))
        return;
    QPainter* painter = context->painter();
    painter->save();
    painter->setPen(d->pen);
    painter->setBrush(Qt::NoBrush);
    const QPoint from = context->coordToPixel(d->start);
    const QPoint to = context->coordToPixel(d->predicted);
    painter->drawLine(from, to);
    painter->drawEllipse(QPointF(to), circleRadius, circleRadius);
    painter->restore();
}

void positionPredictionItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    const lxgeoview::hitContext_t* context = detector->hitContext();
    if (!context || !isVisible() || (!isSet(d->start) && !isSet(d->predicted)))
        return;
    // -1 means no distance found yet. Otherwise it is the pixel distance from the pointer to the
    // predicted point, or to the segment if that is nearer.
    int best = -1;
    if (isSet(d->predicted))
        best = context->hitDistanceFromCoord(d->predicted);
    if (isSet(d->start) && isSet(d->predicted)) {
        const QPointF p0 = context->coordToPixel(d->start), p1 = context->coordToPixel(d->predicted);
        const QPointF m = context->pixelHit();
        const QPointF v = p1 - p0;
        const double length2 = QPointF::dotProduct(v, v);
        if (length2 > 0) {
            // t is where the pointer projects onto the segment: 0 at the start and 1 at the
            // predicted end. Outside that range, the distance to the line is not used.
            const double t = QPointF::dotProduct(m - p0, v) / length2;
            if (t >= 0 && t <= 1) {
                // The cross product's magnitude over the segment length is the perpendicular
                // distance, rounded up. Example: segment (0,0)–(10,0), pointer (5,3): t = 0.5, and
                // |10·3 − 0·5| / 10 = 3 pixels.
                const int line = int(std::ceil(std::fabs(v.x() * (m - p0).y() - v.y() * (m - p0).x()) /
                                               std::sqrt(length2)));
                best = best < 0 ? line : std::min(best, line);
            }
        }
    }
    // A hit is added only within the context's hit radius, tagged with the smaller of the two
    // distances.
    if (best >= 0 && best <= context->hitPixelRadius())
        detector->addHit(new lxgeoview::hit_t(this, best));
}

std::string positionPredictionItem_t::info(const lxgeoview::hit_t*) const {
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    // The y of the prediction is shown as northing and x as easting, in the GUI's distance unit.
    QString text = QStringLiteral("<table><tr><td>Predicted Northing: </td><td>") +
                   vorn_common_qt::distanceString(d->predicted.y, gui.distanceUnit(), 3) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Predicted Easting: </td><td>") +
            vorn_common_qt::distanceString(d->predicted.x, gui.distanceUnit(), 3) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Course: </td><td>") + vorn_common_qt::angleString(d->course, 2) +
            QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Speed: </td><td>") + vorn_common_qt::speedString(d->speed, gui.speedUnit(), 2) +
            QStringLiteral("</td></tr></table>");
    return text.toStdString();
}

}
