/*
 * Lets the user measure a route on the view by clicking points. setLayer puts a track line into a
 * layer, and beginMeasurement installs the controller. Each left click that is not a pan commits a
 * point, while the last point of the line follows the mouse. Moving the mouse updates that point
 * and shows a tooltip with the route total, the live segment's length and its true bearing. Escape
 * or a right click ends the measurement; route holds the sum of committed segments and segment
 * holds the live one.
 */
#include <lxgeoview2/measurementViewController.h>

#include <lxgeoview2/model.h>
#include <lxgeoview2/trackLineItem.h>
#include <lxgeoview2/trackLinePoint.h>
#include <lxgeoview2/view.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>

#include <cmath>

namespace lxgeoview {

struct measurementViewController_t::private_t {
    // Guarded pointer, so it reads as null once the line is destroyed elsewhere.
    QPointer<trackLineItem_t> line;
    // Reused point value whose position is set before each insert or modify.
    trackLinePoint_t moving;
    double route = 0.0;
    double segment = 0.0;
};

measurementViewController_t::measurementViewController_t(QObject* parent)
    : viewController_t(parent), d(new private_t) {}

measurementViewController_t::~measurementViewController_t() { delete d; }

// Any previous line is scheduled for deletion first; with a null layer no line remains, so
// numPoints returns 0 and clicks add nothing.
void measurementViewController_t::setLayer(item_t* layer) {
    if (d->line)
        d->line->deleteLater();
    d->line = nullptr;
    if (!layer) {
        qWarning("measurementViewController_t::%s: Layer cannot be null",
                 "lxgeoview::measurementViewController_t::setLayer");
        return;
    }
    d->line = new trackLineItem_t(this);
    d->line->setShowArrows(false);
    d->line->setEnableInfo(false);
    layer->addChild(d->line);
}

// Points are cleared even without a view, but the totals reset and the controller installs only
// when a view exists.
void measurementViewController_t::beginMeasurement() {
    if (d->line)
        d->line->clearPoints();
    if (!view()) {
        qWarning("measurementViewController_t::%s: Missing view!",
                 "lxgeoview::measurementViewController_t::beginMeasurement");
        return;
    }
    d->route = 0.0;
    d->segment = 0.0;
    view()->installViewController(this);
}

double measurementViewController_t::routeLength() const { return d->route; }
double measurementViewController_t::segmentLength() const { return d->segment; }
unsigned measurementViewController_t::numPoints() const { return d->line ? d->line->numPoints() : 0; }

// The totals are left as they were, so routeLength still reads the last measurement until the next
// beginMeasurement.
void measurementViewController_t::end() {
    uninstall();
    if (d->line)
        d->line->clearPoints();
}

void measurementViewController_t::implKeyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        return;
    end();
    event->accept();
}

void measurementViewController_t::implMousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The press only starts a pan; implMouseReleaseEvent decides through finiPan whether it
        // was a click.
        initPan(event->position().toPoint());
    } else if (event->button() == Qt::RightButton) {
        end();
        event->accept();
    }
}

// Converts the pixel to view coordinates and then to latitude and longitude; returns false when
// there is no view or model, the system is invalid or the conversion fails.
bool measurementViewController_t::positionAt(const QPoint& pixel, lxgeodesy::coordLL_t& position) const {
    if (!view() || !view()->model())
        return false;
    const lxgeodesy::coordSystemXY_t system = view()->model()->coordSystem();
    return system.isValid() && system.toStandard(viewContext().pixelToCoord(pixel), position);
}

void measurementViewController_t::implMouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() == Qt::LeftButton) {
        updatePan(pos);
        event->accept();
        return;
    }
    // Drags with other buttons are left alone, while plain moves are accepted even when nothing
    // changes.
    if (event->buttons() != Qt::NoButton)
        return;
    event->accept();
    lxgeodesy::coordLL_t position;
    if (!d->line || d->line->numPoints() < 2 || !positionAt(pos, position))
        return;
    d->moving.setPosition(position);
    // The last point is the one following the mouse, so it is moved rather than a new point being
    // added.
    d->line->modifyPoint(d->line->numPoints() - 1, d->moving);
    d->segment = calcSegmentLength();
    view()->update();
    const QString format = QString::fromLatin1("<table><tr><td>Route&nbsp;</td><td>%1 m</td></tr>"
                                               "<tr><td>Segment&nbsp;</td><td>%2 m %3 \xB0</td></tr></table>");
    // Converts radians to degrees, truncated toward zero; for example, 1.0 radian gives 57.
    const int bearing = int(calcSegmentBearing() * 180.0 / M_PI);
    QToolTip::showText(event->globalPosition().toPoint(), format.arg(d->route + d->segment, 0, 'f', 1)
                                                              .arg(d->segment, 0, 'f', 1)
                                                              .arg(bearing, 0, 10));
}

void measurementViewController_t::implMouseReleaseEvent(QMouseEvent* event) {
    // If any button is still down, or finiPan returns true for this release, no point is added.
    if (event->buttons() != Qt::NoButton || finiPan() || !d->line)
        return;
    lxgeodesy::coordLL_t position;
    if (!positionAt(event->position().toPoint(), position))
        return;
    // The live segment is committed before the new point goes in; at the first click there are
    // fewer than two points, so 0 is added.
    d->route += calcSegmentLength();
    d->segment = 0.0;
    d->moving.setPosition(position);
    d->line->insertPoint(d->line->numPoints(), d->moving);
    // The first click inserts the same position twice: one point stays and the other becomes the
    // follower.
    if (d->line->numPoints() == 1)   // from the first click on, the last point follows the mouse
        d->line->insertPoint(d->line->numPoints(), d->moving);
    event->ignore();
}

double measurementViewController_t::groundLength(const lxgeodesy::coordXY_t& a, const lxgeodesy::coordXY_t& b,
                                                 const lxgeodesy::zone_t::factors_t& fa,
                                                 const lxgeodesy::zone_t::factors_t& fb) {
    if (!a.isSet() || !b.isSet())
        return 0.0;
    // Grid distance divided by the mean scale factor of the two ends gives ground distance; for
    // example, 1000 grid metres with both factors at 0.9996 gives about 1000.4.
    return std::hypot(b.x - a.x, b.y - a.y) * 2.0 / (fa.scaleFactor + fb.scaleFactor);
}

double measurementViewController_t::trueBearing(const lxgeodesy::coordXY_t& a, const lxgeodesy::coordXY_t& b,
                                                const lxgeodesy::zone_t::factors_t& fa,
                                                const lxgeodesy::zone_t::factors_t& fb) {
    if (!a.isSet() || !b.isSet())
        return 0.0;
    // atan2 measures counterclockwise from grid east, so pi/2 minus it is clockwise from grid
    // north; a move along +x gives pi/2. Adding the mean convergence turns grid north into true
    // north.
    double bearing = M_PI / 2 - std::atan2(b.y - a.y, b.x - a.x) + (fa.convergence + fb.convergence) / 2.0;
    bearing = std::fmod(bearing, 2.0 * M_PI);
    if (bearing < 0.0)
        bearing += 2.0 * M_PI;
    // Adding 2 pi to a tiny negative value can round to exactly 2 pi, which this folds back to 0.
    if (bearing >= 2.0 * M_PI)
        bearing -= 2.0 * M_PI;
    return bearing;
}

double measurementViewController_t::calcSegmentLength() const {
    if (!d->line || d->line->numPoints() < 2)
        return 0.0;
    // The last two points are the last committed point and the follower.
    const trackLinePoint_t& a = d->line->point(d->line->numPoints() - 2);
    const trackLinePoint_t& b = d->line->point(d->line->numPoints() - 1);
    return groundLength(a.projectedPosition(), b.projectedPosition(), a.factors(), b.factors());
}

double measurementViewController_t::calcSegmentBearing() const {
    if (!d->line || d->line->numPoints() < 2)
        return 0.0;
    const trackLinePoint_t& a = d->line->point(d->line->numPoints() - 2);
    const trackLinePoint_t& b = d->line->point(d->line->numPoints() - 1);
    return trueBearing(a.projectedPosition(), b.projectedPosition(), a.factors(), b.factors());
}

}
