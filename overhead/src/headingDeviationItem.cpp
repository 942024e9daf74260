/*
 * Draws the heading-deviation fan around a vessel. A line with a degree label points along the
 * desired heading, and each enabled alert level draws a pair of pie sectors mirrored about that
 * line. Alert angles come in radians from the alert manager singleton, and setVesselSettings
 * supplies the fan radius and desired heading. While any level is active, a 500 ms timer toggles
 * flashPhase and requests a repaint, switching active sectors between full and faint colour. The
 * manager's clearHeadingDeviationAlerts signal stops that timer.
 */
#include <hestrel-overhead1/headingDeviationItem.h>

#include <hestrel-overhead1/alertManager.h>

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/itemContext.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace hestrel::overhead {

namespace {

// The same colour at a quarter opacity. It is used for sectors at rest and for the black gradient
// centre.
QColor faint(Qt::GlobalColor c) {
    QColor color(c);
    color.setAlphaF(0.25);
    return color;
}

enum { white = 0, yellow = 1, red = 2 };
// Indexed by the white/yellow/red enum above, so index i pairs an alert type with its full colour.
const alertType_t alertOf[3] = {alertWhiteHdgDeviation, alertYellowHdgDeviation, alertRedHdgDeviation};
const Qt::GlobalColor colorOf[3] = {Qt::white, Qt::yellow, Qt::red};

}

struct headingDeviationItem_t::private_t {
    double radius = 0;
    double desiredDegrees = 0;
    QColor black = faint(Qt::black);
    QColor colors[3] = {faint(Qt::white), faint(Qt::yellow), faint(Qt::red)};
    QPen pens[3] = {QPen(faint(Qt::white)), QPen(faint(Qt::yellow)), QPen(faint(Qt::red))};
    QPen labelPen;
    QString label;
    QRect labelRect;
    bool flashPhase = false;
    QTimer flashTimer;
};

headingDeviationItem_t::headingDeviationItem_t(QObject* parent)
    : lxgeoview::decoration_t("com.pendrix.dravel/headingDeviationItem", parent), d(new private_t) {
    QColor labelColor(Qt::white);
    labelColor.setAlphaF(0.4175);
    d->labelPen = QPen(QBrush(labelColor, Qt::SolidPattern), 2);
    d->flashTimer.setInterval(500);
    connect(&d->flashTimer, &QTimer::timeout, this, &headingDeviationItem_t::flash);
    connect(&alertManager_t::instance(), &alertManager_t::clearHeadingDeviationAlerts, this,
            &headingDeviationItem_t::stopFlashing);
}

headingDeviationItem_t::~headingDeviationItem_t() { delete d; }

double headingDeviationItem_t::radius() const { return d->radius; }
const QString& headingDeviationItem_t::labelText() const { return d->label; }

void headingDeviationItem_t::setVesselSettings(double radius, double desiredHeading) {
    // The fan reaches 25% beyond the given radius. The heading arrives in radians and is kept in
    // degrees, so π/2 gives 90 and the label "90.00" with a degree sign.
    d->radius = radius * 1.25;
    d->desiredDegrees = desiredHeading * 180 / M_PI;
    d->label = QString::number(d->desiredDegrees, 'f', 2) + vorn_common_qt::degreeSymbolChar;
    d->labelRect = QFontMetrics(QApplication::font()).boundingRect(d->label);
}

void headingDeviationItem_t::flash() {
    d->flashPhase = !d->flashPhase;
    emit requestUpdate();
}

void headingDeviationItem_t::stopFlashing() { d->flashTimer.stop(); }

// Angles are in Qt's sixteenths of a degree, offset so that 90° is the heading line. Each level
// spans from its own angle to the next enabled higher level's angle, or to 90 when none is
// enabled. For example, with white 10, yellow 20 and red 30: red starts at 1920 with span 960,
// yellow at 1760 with span 160, and white at 1600 with span 160. With yellow off, white runs on to
// red's 30.
void headingDeviationItem_t::sectors(const double (&deg)[3], const bool (&on)[3], sector_t (&out)[3]) {
    auto sector = [](double from, double to) { return sector_t{true, int(std::lround((90 + from) * 16)),
                                                               int(std::lround((to - from) * 16))}; };
    // A disabled level gets a value-initialized sector, which draw skips.
    out[red] = on[red] ? sector(deg[red], 90) : sector_t{};
    out[yellow] = on[yellow] ? sector(deg[yellow], on[red] ? deg[red] : 90) : sector_t{};
    out[white] = on[white] ? sector(deg[white], on[yellow] ? deg[yellow] : on[red] ? deg[red] : 90) : sector_t{};
}

void headingDeviationItem_t::draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) {
    const alertManager_t& alerts = alertManager_t::instance();
    double degrees[3];
    bool enabled[3], active[3];
    for (int i = 0; i < 3; ++i) {
        const alert_t& a = alerts.alert(alertOf[i]);
        degrees[i] = a.value * 180 / M_PI;
        enabled[i] = a.enabled;
        active[i] = a.active;
    }
    if (!enabled[white] && !enabled[yellow] && !enabled[red])
        return;
    // A zero, negative or NaN scale fails the > test, so the division below never sees it.
    if (!(context->scale() > 0) || !item.position().isSet())
        return;
    const double r = d->radius / context->scale();
    const lxgeodesy::coordXY_t& at = item.position();
    const QRectF square(at.x - r, at.y - r, 2 * r, 2 * r);
    // Skips drawing when the square around the fan does not touch the visible coordinate bounds.
    if (!context->drawingCoordBounds().intersects(QPolygonF(square)))
        return;

    QPainter* painter = context->painter();
    painter->save();
    painter->translate(context->coordToPixel(at));
    // Turns the painter so that its up axis points along the desired heading on screen, allowing
    // for view heading and grid convergence. With both of those at zero, the angle is just the
    // desired heading, so 90° points the line to the right.
    painter->rotate((M_PI / 2 - context->heading() - item.factors().convergence) * 180 / M_PI + d->desiredDegrees -
                    90);
    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    font.setPointSizeF(font.pointSizeF() * 1.67);
    painter->setFont(font);
    painter->setPen(d->labelPen);
    painter->drawLine(QPointF(0, 0), QPointF(0, -r));
    painter->save();
    // Places the label centred just beyond the far end of the heading line.
    painter->translate(-d->labelRect.width() / 2.0, -r - d->labelRect.height());
    painter->drawText(QRect(0, 0, d->labelRect.width(), d->labelRect.height()),
                      Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, d->label);
    painter->restore();

    sector_t pies[3];
    sectors(degrees, enabled, pies);
    const QRectF box(-r, -r, 2 * r, 2 * r);
    for (int i = red; i >= white; --i) {
        if (!pies[i].drawn)
            continue;
        // An active level alternates between full and faint colour on each flash tick. An inactive
        // level always stays faint.
        const QColor color = active[i] && d->flashPhase ? QColor(colorOf[i]) : d->colors[i];
        QRadialGradient gradient(QPointF(0, 0), r);
        gradient.setColorAt(0, d->black);
        gradient.setColorAt(0.67, color);
        painter->setPen(d->pens[i]);
        painter->setBrush(gradient);
        painter->drawPie(box, pies[i].start, pies[i].span);
        // Mirrors the sector about the heading line: start s becomes 2880 − s and the span is
        // negated. For example, red's 1920 with span 960 (120°–180°) becomes 960 with span −960
        // (60°–0°).
        painter->drawPie(box, 90 * 16 - (pies[i].start - 90 * 16), -pies[i].span);
    }
    painter->restore();
    // The timer is started only from draw, so flashing begins once the item is painted with an
    // active alert. Only the clear signal stops it.
    if (!d->flashTimer.isActive() && (active[white] || active[yellow] || active[red]))
        d->flashTimer.start();
}

}
