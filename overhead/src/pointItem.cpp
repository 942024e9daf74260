/*
 * Draws a survey point on the map and answers the view's hit and info queries for it. draw first
 * decides visibility with calculateOnScreen, then draws the circle and type symbol translated to
 * the point's pixel position, then restores the painter and draws any decorations. The circle is
 * in metres and is divided by the context scale to get pixels, both when drawing and when testing
 * the screen bounds. A label box is cached per name so that font metrics are measured only when
 * the name changes. Every method tolerates a missing point by doing nothing or returning empty.
 */
#include <hestrel-overhead1/pointItem.h>

#include "mapItemText.h"

#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointType.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/itemContext.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace hestrel::overhead {

const std::string pointItem_t::TYPE = "com.pendrix.dravel/pointItem";

// A null point is only logged here; every later method checks point() and does nothing without
// one.
pointItem_t::pointItem_t(point_t* point, QObject* parent) : corePointItem_t(point, TYPE, parent) {
    if (!point)
        qDebug("pointItem with no point");
}

pointItem_t::~pointItem_t() = default;

// The base follows the point's life; it is a point_t, as given.
point_t* pointItem_t::point() const { return static_cast<point_t*>(corePoint()); }

namespace {
// The point's circle (metres) around its position, in pixels, with room for
// the symbol and its name.
constexpr int symbolMargin = 40;
}

// No-go points use their warn distance and the others use their watch circle. The current point is
// widened to firstEnabledProximityDistance when that is larger: for example, a watch circle of 50
// m with a proximity distance of 200 m gives 200 m.
double pointItem_t::circleRadius(const point_t& point) const {
    double r = point.type() == pointNoGo ? point.noGoWarnDistance() : point.watchCircle();
    if (point.currentPoint())
        r = std::max(r, firstEnabledProximityDistance());
    return r;
}

// In pixels: the drawn area (circle, symbol, name) against the widget. This is
// the projected test on the drawing bounds, without building them per item.
void pointItem_t::calculateOnScreen(const lxgeoview::drawContext_t& context) {
    const point_t* point = this->point();
    if (!point || !point->projectedPosition().isSet()) {
        setOnScreen(false);
        return;
    }
    // The square tested is centred on the point's pixel. For example, a 500 m circle at scale 10
    // gives 500 / 10 + 40 = 90, so the test covers a 180-pixel square around the point.
    const QPointF p = context.coordToPixel().map(QPointF(point->projectedPosition().x, point->projectedPosition().y));
    const double r = circleRadius(*point) / context.scale() + symbolMargin;
    setOnScreen(QRectF(context.pixelBounds()).intersects(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r)));
}

bool pointItem_t::restoresPainter() const { return true; }

void pointItem_t::draw(const lxgeoview::drawContext_t* context) {
    const point_t* point = this->point();
    if (!point)
        return;
    // followPoint runs before the on-screen test, which reads the point's projected position.
    followPoint();
    calculateOnScreen(*context);
    if (!isOnScreen())
        return;
    QPainter* painter = context->painter();
    // The transform, pen and brush are saved here because drawSymbol moves the origin to the point
    // and changes pen, brush and font. They are put back before the decorations draw.
    const QTransform transform = painter->transform();
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const int alpha = transparencyValue();
    const double k = context->scale();
    const unsigned type = point->type();
    painter->translate(context->coordToPixel(point->projectedPosition()));
    drawSymbol(painter, *point, alpha, k, type);
    painter->setTransform(transform);
    painter->setPen(pen);
    painter->setBrush(brush);
    // Types from pointUnknown upward, and items without decorations, stop after the symbol.
    if (type >= pointUnknown || !hasDecorations())
        return;
    lxgeoview::itemContext_t item;
    item.setPosition(point->projectedPosition());
    item.setIsOnScreen(true);
    decorationList()->draw(context, item);
}

void pointItem_t::drawSymbol(QPainter* painter, const point_t& point, int alpha, double k, unsigned type) {
    const bool current = point.currentPoint();
    // The current point's symbol has a half-size of 10.02 pixels instead of 6.
    const double s = current ? 10.02 : 6.0;
    // The red alert circle is drawn over the yellow warn circle. Each circle is filled solid while
    // its flash is active and hatched otherwise.
    if (type == pointNoGo) {
        auto circle = [&](Qt::GlobalColor c, double metres, bool solid) {
            QColor colour(c);
            colour.setAlpha(alpha);
            painter->setPen(colour);
            painter->setBrush(QBrush(colour, solid ? Qt::SolidPattern : Qt::FDiagPattern));
            const double r = metres / k;
            painter->drawEllipse(QPointF(0, 0), r, r);
        };
        circle(Qt::yellow, point.noGoWarnDistance(), warnFlashActive());
        circle(Qt::red, point.noGoAlertDistance(), alertFlashActive());
    } else if (point.watchCircle() > 0) {
        QPen pen = painter->pen();
        QColor colour = pen.color();
        colour.setAlpha(alpha);
        pen.setColor(colour);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const double r = point.watchCircle() / k;
        painter->drawEllipse(QPointF(0, 0), r, r);
    }
    // A type from pointUnknown upward gets its circle but no symbol and no name.
    if (type >= pointUnknown)
        return;   // the circle alone

    QColor colour = point.color();
    colour.setAlpha(alpha);
    painter->setPen(colour);
    // Odd type values draw filled symbols and even ones draw only an outline.
    painter->setBrush(type % 2 == 1 ? QBrush(colour) : QBrush(Qt::transparent));
    switch (type) {
    case pointAnchor:
    case pointDebris:
        painter->drawRect(QRect(int(-s), int(-s), int(2 * s), int(2 * s)));
        break;
    case pointNoGo:
    case pointPlatform:
        painter->drawEllipse(QPointF(0, 0), s, s);
        break;
    case pointRbsTarget:
    case pointSiteCenter:
        painter->drawPolygon(QPolygonF({QPointF(0, -s), QPointF(-s, s), QPointF(s, s)}));
        break;
    case pointTemplate:
    case pointWellhead:
        // The corners are given in crossing order, and odd-even fill turns them into two triangles
        // meeting at the centre. The default case crosses the same corners sideways.
        painter->drawPolygon(QPolygonF({QPointF(-s, -s), QPointF(s, -s), QPointF(-s, s), QPointF(s, s)}),
                             Qt::OddEvenFill);
        break;
    default:
        painter->drawPolygon(QPolygonF({QPointF(s, -s), QPointF(s, s), QPointF(-s, -s), QPointF(-s, s)}),
                             Qt::OddEvenFill);
        break;
    }
    // Placed by the default font's metrics (kept while the name stays), drawn
    // in the painter's font: bold and larger for the current point.
    if (point.name().isEmpty())
        return;
    // The box is measured again only when the name differs from the cached one.
    if (labelName_ != point.name()) {
        labelName_ = point.name();
        labelBox_ = QFontMetrics(QFont()).boundingRect(labelName_);
    }
    // The box is centred horizontally and ends at the symbol's centre, so the name sits just above
    // the point.
    const QRect box(-labelBox_.width() / 2, -labelBox_.height(), labelBox_.width(), labelBox_.height());
    if (!current) {
        painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, labelName_);
        return;
    }
    const QFont font = painter->font();
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    // The current point's name is drawn 1.67 times larger. Because the box was measured in the
    // default font, TextDontClip lets the bigger text spill past it.
    bold.setPointSizeF(bold.pointSizeF() * 1.67);
    painter->setFont(bold);
    painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, labelName_);
    painter->setFont(font);
}

void pointItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    const point_t* point = this->point();
    if (!point)
        return;
    const lxgeodesy::coordXY_t& p = point->projectedPosition();
    // Both coordinates must be set; a half-set position gives no hit.
    if (!mapText::isSet(p.x) || !mapText::isSet(p.y))
        return;
    const int distance = detector->hitContext()->hitDistanceFromCoord(p);
    // A negative distance means the position is outside the hit range.
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

std::string pointItem_t::info(const lxgeoview::hit_t*) const {
    const point_t* point = this->point();
    if (!point)
        return {};
    using namespace mapText;
    // The name and type are escaped before they go into the table. Latitude and longitude come
    // from the display position, northing and easting from the projected one.
    QString html = QStringLiteral("<table><tr><td>Point Name: </td><td><b>") + escaped(point->name()) +
                   QStringLiteral("</b></td></tr>");
    html += row(QStringLiteral("Point Type: "), escaped(pointTypeString(pointType_t(point->type()))));
    html += blankRow();
    html += row(QStringLiteral("Latitude: "), latitude(point->displayPosition().latitude));
    html += row(QStringLiteral("Longitude: "), longitude(point->displayPosition().longitude));
    html += row(QStringLiteral("Northing: "), distance(point->projectedPosition().y, 3));
    html += row(QStringLiteral("Easting: "), distance(point->projectedPosition().x, 3));
    if (point->currentPoint())
        html += blankRow() + QStringLiteral("<tr><td><b>This is the current point</b></td></tr>");
    html += QStringLiteral("</table>");
    return html.toStdString();
}

bool pointItem_t::hitBounds(QRectF& bounds) const {
    const point_t* point = this->point();
    if (!point || !point->projectedPosition().isSet())
        return false;
    // The bounds are a zero-size rectangle at the projected position.
    bounds = QRectF(point->projectedPosition().x, point->projectedPosition().y, 0, 0);
    return true;
}

}
