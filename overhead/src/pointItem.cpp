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

pointItem_t::pointItem_t(point_t* point, QObject* parent) : corePointItem_t(point, TYPE, parent), point_(point) {
    if (!point)
        qDebug("pointItem with no point");
    else
        connect(point, &QObject::destroyed, this, &pointItem_t::noticePointDeleted);
}

pointItem_t::~pointItem_t() = default;

void pointItem_t::noticePointDeleted() { point_ = nullptr; }

namespace {
// The point's circle (metres) around its position, in pixels, with room for
// the symbol and its name.
constexpr int symbolMargin = 40;
}

double pointItem_t::circleRadius() const {
    double r = point_->type() == pointNoGo ? point_->noGoWarnDistance() : point_->watchCircle();
    if (point_->currentPoint())
        r = std::max(r, firstEnabledProximityDistance());
    return r;
}

// In pixels: the drawn area (circle, symbol, name) against the widget. This is
// the projected test on the drawing bounds, without building them per item.
void pointItem_t::calculateOnScreen(const lxgeoview::drawContext_t& context) {
    if (!point_ || !point_->projectedPosition().isSet()) {
        setOnScreen(false);
        return;
    }
    const QPointF p = context.coordToPixel().map(QPointF(point_->projectedPosition().x, point_->projectedPosition().y));
    const double r = circleRadius() / context.scale() + symbolMargin;
    setOnScreen(QRectF(context.pixelBounds()).intersects(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r)));
}

bool pointItem_t::restoresPainter() const { return true; }

void pointItem_t::draw(const lxgeoview::drawContext_t* context) {
    if (!point_)
        return;
    calculateOnScreen(*context);
    if (!isOnScreen())
        return;
    QPainter* painter = context->painter();
    const QTransform transform = painter->transform();
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const int alpha = transparencyValue();
    const double k = context->scale();
    const unsigned type = point_->type();
    painter->translate(context->coordToPixel(point_->projectedPosition()));
    drawSymbol(painter, alpha, k, type);
    painter->setTransform(transform);
    painter->setPen(pen);
    painter->setBrush(brush);
    if (type >= pointUnknown || decorationList()->numDecorations() == 0)
        return;
    lxgeoview::itemContext_t item;
    item.setPosition(point_->projectedPosition());
    item.setIsOnScreen(true);
    decorationList()->draw(context, item);
}

void pointItem_t::drawSymbol(QPainter* painter, int alpha, double k, unsigned type) {
    const bool current = point_->currentPoint();
    const double s = current ? 10.02 : 6.0;
    if (type == pointNoGo) {
        auto circle = [&](Qt::GlobalColor c, double metres, bool solid) {
            QColor colour(c);
            colour.setAlpha(alpha);
            painter->setPen(colour);
            painter->setBrush(QBrush(colour, solid ? Qt::SolidPattern : Qt::FDiagPattern));
            const double r = metres / k;
            painter->drawEllipse(QPointF(0, 0), r, r);
        };
        circle(Qt::yellow, point_->noGoWarnDistance(), warnFlashActive());
        circle(Qt::red, point_->noGoAlertDistance(), alertFlashActive());
    } else if (point_->watchCircle() > 0) {
        QPen pen = painter->pen();
        QColor colour = pen.color();
        colour.setAlpha(alpha);
        pen.setColor(colour);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const double r = point_->watchCircle() / k;
        painter->drawEllipse(QPointF(0, 0), r, r);
    }
    if (type >= pointUnknown)
        return;   // the circle alone

    QColor colour = point_->color();
    colour.setAlpha(alpha);
    painter->setPen(colour);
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
    if (point_->name().isEmpty())
        return;
    if (labelName_ != point_->name()) {
        labelName_ = point_->name();
        labelBox_ = QFontMetrics(QFont()).boundingRect(labelName_);
    }
    const QRect box(-labelBox_.width() / 2, -labelBox_.height(), labelBox_.width(), labelBox_.height());
    if (!current) {
        painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, labelName_);
        return;
    }
    const QFont font = painter->font();
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() * 1.67);
    painter->setFont(bold);
    painter->drawText(box, Qt::AlignCenter | Qt::TextDontClip, labelName_);
    painter->setFont(font);
}

void pointItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!point_)
        return;
    const lxgeodesy::coordXY_t& p = point_->projectedPosition();
    if (!mapText::isSet(p.x) || !mapText::isSet(p.y))
        return;
    const int distance = detector->hitContext()->hitDistanceFromCoord(p);
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

std::string pointItem_t::info(const lxgeoview::hit_t*) const {
    if (!point_)
        return {};
    using namespace mapText;
    QString html = QStringLiteral("<table><tr><td>Point Name: </td><td><b>") + escaped(point_->name()) +
                   QStringLiteral("</b></td></tr>");
    html += row(QStringLiteral("Point Type: "), escaped(pointTypeString(pointType_t(point_->type()))));
    html += blankRow();
    html += row(QStringLiteral("Latitude: "), latitude(point_->displayPosition().latitude));
    html += row(QStringLiteral("Longitude: "), longitude(point_->displayPosition().longitude));
    html += row(QStringLiteral("Northing: "), distance(point_->projectedPosition().y, 3));
    html += row(QStringLiteral("Easting: "), distance(point_->projectedPosition().x, 3));
    if (point_->currentPoint())
        html += blankRow() + QStringLiteral("<tr><td><b>This is the current point</b></td></tr>");
    html += QStringLiteral("</table>");
    return html.toStdString();
}

bool pointItem_t::hitBounds(QRectF& bounds) const {
    if (!point_ || !point_->projectedPosition().isSet())
        return false;
    bounds = QRectF(point_->projectedPosition().x, point_->projectedPosition().y, 0, 0);
    return true;
}

}
