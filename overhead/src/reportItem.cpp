/*
 * Puts one logged report on the map as a small yellow triangle at its projected position, and
 * answers hit tests and info queries for it. The projected position is taken from the report when
 * the item is built. draw, findHits and hitBounds do nothing, or return false, while that position
 * is unset. info renders the report's fields as an HTML table for display on a hit.
 */
#include <hestrel-overhead1/reportItem.h>

#include "mapItemText.h"

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QPainter>

namespace hestrel::overhead {

const std::string reportItem_t::TYPE = "com.pendrix.dravel/reportItem";

reportItem_t::reportItem_t(const reportLog_t& report, QObject* parent)
    : lxgeoview::item_t(TYPE, parent), report_(report), projected_(report.projectedPosition()) {}

reportItem_t::~reportItem_t() = default;

void reportItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (!projected_.isSet())
        return;
    QPainter* painter = context->painter();
    // save and restore keep the translation, pen and brush from carrying over to whatever is
    // painted afterwards.
    painter->save();
    painter->translate(context->coordToPixel(projected_));
    painter->setPen(Qt::yellow);
    painter->setBrush(Qt::yellow);
    // Vertices are pixel offsets from the translated origin, so the triangle stays six pixels wide
    // at any zoom.
    painter->drawPolygon(QPolygon({QPoint(0, -3), QPoint(-3, 3), QPoint(3, 3)}));
    painter->restore();
}

void reportItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!projected_.isSet())
        return;
    const int distance = detector->hitContext()->hitDistanceFromCoord(projected_);
    // A negative distance means the point is out of hit range, so no hit is added.
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

// Every value cell bold; the blank rows are whole rows, so the table is
// well-formed.
std::string reportItem_t::info(const lxgeoview::hit_t*) const {
    using namespace mapText;
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    auto bold = [](const QString& label, const QString& value) {
        return row(label, QStringLiteral("<b>") + value + QStringLiteral("</b>"));
    };
    auto angle = [](double radians) { return vorn_common_qt::angleString(radians, 2); };
    const lxgeodesy::coordLL_t& ll = report_.displayPosition();
    // Latitude and longitude show "--" when out of range, and northing and easting show it when
    // the projection is unset; every other value is formatted whatever it holds.
    const bool llSet = inRange(ll);
    const bool xySet = projected_.isSet();
    const QString none = QStringLiteral("--");
    QString html = QStringLiteral("<table>");
    html += bold(QStringLiteral("Report: "), QString::number(report_.number));
    html += bold(QStringLiteral("Timestamp: "), report_.time.toString(QStringLiteral("HH:mm:ss")));
    html += blankRow();
    html += bold(QStringLiteral("Latitude: "), llSet ? latitude(ll.latitude) : none);
    html += bold(QStringLiteral("Longitude: "), llSet ? longitude(ll.longitude) : none);
    html += bold(QStringLiteral("Northing: "), xySet ? distance(projected_.y, 3) : none);
    html += bold(QStringLiteral("Easting: "), xySet ? distance(projected_.x, 3) : none);
    html += bold(QStringLiteral("Height: "), distance(report_.height, 3));
    html += blankRow();
    html += bold(QStringLiteral("Heading: "), angle(report_.heading));
    html += bold(QStringLiteral("Pitch: "), angle(report_.pitch));
    html += bold(QStringLiteral("Roll: "), angle(report_.roll));
    html += bold(QStringLiteral("Heave: "), distance(report_.heave, 2));
    html += blankRow();
    html += bold(QStringLiteral("SOG: "), vorn_common_qt::speedString(report_.speedOverGround, gui.speedUnit(), 2));
    html += bold(QStringLiteral("COG: "), angle(report_.courseOverGround));
    html += blankRow();
    html += bold(QStringLiteral("Distance Since Last Report: "), distance(report_.distanceTravelled, 2));
    html += blankRow();
    // The free-text fields are escaped because they go into HTML; the formatted numbers are not.
    html += bold(QStringLiteral("Primary Offset: "), escaped(report_.primaryOffset));
    html += bold(QStringLiteral("Current Point: "), escaped(report_.currentPoint));
    html += bold(QStringLiteral("Range: "), distance(report_.range, 3));
    html += bold(QStringLiteral("Bearing: "), angle(report_.bearing));
    html += blankRow();
    html += bold(QStringLiteral("Alert Status: "), escaped(report_.alertStatus));
    html += QStringLiteral("</table>");
    return html.toStdString();
}

bool reportItem_t::hitBounds(QRectF& bounds) const {
    if (!projected_.isSet())
        return false;
    // A zero-size rectangle at the point; returning false for an unset position tells the caller
    // there are no bounds.
    bounds = QRectF(projected_.x, projected_.y, 0, 0);
    return true;
}

}
