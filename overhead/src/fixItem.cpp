/*
 * Draws one fix on the geographic view as a marker with its description above it, and answers hit
 * tests, info requests and bounds queries for it. The fix is held through a QPointer, so every
 * method returns early once the fix object has been destroyed. Its raw position is converted to
 * display coordinates and then projected to XY. The projected point is cached in the private
 * struct and recomputed only at construction and when a draw context reports a coordinate-system
 * change.
 */
#include <hestrel-overhead1/fixItem.h>

#include "mapItemText.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/fix.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace hestrel::overhead {

const std::string fixItem_t::TYPE = "com.pendrix.dravel/fixItem";

struct fixItem_t::private_t {
    QPointer<hestrel::fixes::fix_t> fix;
    lxgeodesy::coordXY_t projected;
};

fixItem_t::fixItem_t(hestrel::fixes::fix_t* fix, QObject* parent) : lxgeoview::item_t(TYPE, parent), d(new private_t) {
    d->fix = fix;
    projectPosition();
}

fixItem_t::~fixItem_t() { delete d; }

void fixItem_t::projectPosition() {
    if (!d->fix)
        return;
    const auto& g = hestrel::geodetics::geodeticSettings_t::instance();
    lxgeodesy::coordLL_t display;
    lxgeodesy::coordXY_t xy;
    // If either conversion fails, projected keeps its previous value rather than being cleared, so
    // it can stay unset from construction or hold an earlier position.
    if (g.rawToDisplay(d->fix->rawPosition(), display) && g.displayLL2XY(display, xy))
        d->projected = xy;
}

void fixItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (!d->fix)
        return;
    if (context->coordSystemChanged())
        projectPosition();
    if (!d->projected.isSet())
        return;
    QPainter* painter = context->painter();
    painter->save();
    // The origin moves to the fix's pixel, so the shapes are drawn around (0,0). Manual fixes get
    // a triangle from (0,-10) to (±10,10), and other fixes a circle of radius 10.
    painter->translate(context->coordToPixel(d->projected));
    if (d->fix->type() == hestrel::fixes::fixTypeManual) {
        painter->setPen(QPen(Qt::yellow, 3));
        painter->setBrush(Qt::red);
        painter->drawPolygon(QPolygon({QPoint(0, -10), QPoint(-10, 10), QPoint(10, 10)}));
    } else {
        painter->setPen(Qt::white);
        painter->setBrush(Qt::white);
        painter->drawEllipse(QPoint(0, 0), 10, 10);
    }
    QRect box = QFontMetrics(QFont()).boundingRect(d->fix->description());
    // Shifts left by half the text width and up by its full height, so the text is centred over
    // the fix and its bottom edge sits on the point. For example, a 60×14 box starts at (-30,-14).
    // moveTo drops any offset boundingRect gave the box.
    painter->translate(-box.width() / 2.0, -box.height());
    box.moveTo(0, 0);
    painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, d->fix->description());
    painter->restore();
}

void fixItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!d->fix || !d->projected.isSet())
        return;
    // A negative distance means the fix is out of hit range, and then no hit is added.
    const int distance = detector->hitContext()->hitDistanceFromCoord(d->projected);
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

std::string fixItem_t::info(const lxgeoview::hit_t*) const {
    if (!d->fix)
        return {};
    using namespace mapText;
    // Builds an HTML table. Latitude and longitude show "--" when rawToDisplay fails, and northing
    // and easting show "--" when no projection is cached. Height is always printed with three
    // decimals.
    QString html = QStringLiteral("<table><tr><td>Fix Description: </td><td><b>") + escaped(d->fix->description()) +
                   QStringLiteral("</b></td></tr>");
    lxgeodesy::coordLL_t display;
    const bool ok = hestrel::geodetics::geodeticSettings_t::instance().rawToDisplay(d->fix->rawPosition(), display);
    html += row(QStringLiteral("Latitude: "), ok ? latitude(display.latitude) : QStringLiteral("--"));
    html += row(QStringLiteral("Longitude: "), ok ? longitude(display.longitude) : QStringLiteral("--"));
    const bool set = d->projected.isSet();
    html += row(QStringLiteral("Northing: "), set ? distance(d->projected.y, 3) : QStringLiteral("--"));
    html += row(QStringLiteral("Easting: "), set ? distance(d->projected.x, 3) : QStringLiteral("--"));
    html += row(QStringLiteral("Height: "), QString::number(d->fix->height(), 'f', 3)) + QStringLiteral("</table>");
    return html.toStdString();
}

bool fixItem_t::hitBounds(QRectF& bounds) const {
    if (!d->fix || !d->projected.isSet())
        return false;
    // A zero-size rectangle at the projected point, in projected coordinates.
    bounds = QRectF(d->projected.x, d->projected.y, 0, 0);
    return true;
}

}
