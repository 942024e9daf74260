/*
 * Map decoration that draws one bearing line from its offset to its point, finds hits by pixel
 * distance to the segment, gives an HTML summary, and offers edit and delete actions that go
 * through the manager. The line is held in a QPointer and is also cleared on destroyed. Drawing,
 * hit finding and the summary all check bearingLineValid first, which needs both ends bound with
 * set projected positions. Changes to the line's details or position request a redraw.
 */
#include <hestrel-overhead1/bearingLineItem.h>

#include <hestrel-overhead1/bearingLine.h>
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/operatorPrompts.h>

#include <lxcommon3/clipLineToRegion.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QAction>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <climits>
#include <cmath>

namespace hestrel::overhead {

namespace {
// A coordinate is unset when either component holds lxgeodesy::unsetValue.
bool isSet(const lxgeodesy::coordXY_t& xy) { return xy.x != lxgeodesy::unsetValue && xy.y != lxgeodesy::unsetValue; }
}

struct bearingLineItem_t::private_t {
    QPointer<bearingLine_t> line;
    // Not owned; the manager must outlive the item.
    bearingLineManager_t* manager;
    QAction* edit = nullptr;
    QAction* remove = nullptr;
};

bearingLineItem_t::bearingLineItem_t(bearingLine_t* line, bearingLineManager_t& manager, QObject* parent)
    : lxgeoview::decoration_t("com.pendrix.dravel/bearingLineItem", parent), d(new private_t{line, &manager}) {
    if (line) {
        connect(line, &QObject::destroyed, this, &bearingLineItem_t::noticeBearingLineDeleted);
        connect(line, &bearingLine_t::detailsChanged, this, &hittable_t::requestUpdate);
        connect(line, &bearingLine_t::positionChanged, this, &hittable_t::requestUpdate);
    }
    d->edit = new QAction(tr("Edit Details..."), this);
    d->remove = new QAction(tr("Delete Bearing Line"), this);
    connect(d->edit, &QAction::triggered, this, &bearingLineItem_t::editBearingLine);
    connect(d->remove, &QAction::triggered, this, &bearingLineItem_t::deleteBearingLine);
    // Hittability follows textVisible only as it stands at construction.
    setHittable(line && line->textVisible());
}

bearingLineItem_t::~bearingLineItem_t() { delete d; }

void bearingLineItem_t::noticeBearingLineDeleted() { d->line = nullptr; }

bool bearingLineItem_t::bearingLineValid() const {
    return d->line && d->line->offset() && d->line->point() && isSet(d->line->offset()->projectedPosition()) &&
           isSet(d->line->point()->projectedRefPosition());
}

std::list<QAction*> bearingLineItem_t::actions() const { return {d->edit, d->remove}; }

void bearingLineItem_t::editBearingLine() {
    if (d->line)
        d->manager->editBearingLineForId(d->line->id());
}

void bearingLineItem_t::deleteBearingLine() {
    if (!d->line)
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Bearing Line"),
                                               tr("Do you really want to delete this bearing line?")))
        return;
    // Checked again after the prompt: if the line was destroyed in the meantime, the QPointer
    // reads null.
    if (d->line)
        d->manager->deleteBearingLine(d->line->id());
}

// Returns the perpendicular distance from m to the segment, or INT_MAX when m's projection falls
// outside it. For p0 (0,0), p1 (10,0) and m (5,3): t is 0.5 and the distance is |10*3|/10 = 3. For
// m (12,1), t is 1.2, which gives INT_MAX. For a zero-length segment, t is 0/0 = NaN, which also
// gives INT_MAX.
int bearingLineItem_t::segmentDistance(const QPoint& p0, const QPoint& p1, const QPoint& m) {
    const double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    const double mx = m.x() - p0.x(), my = m.y() - p0.y();
    const double length2 = dx * dx + dy * dy;
    const double t = (mx * dx + my * dy) / length2;
    if (std::isnan(t) || t < 0 || t > 1)
        return INT_MAX;
    return int(std::fabs(dx * my - dy * mx) / std::sqrt(length2));
}

void bearingLineItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!bearingLineValid() || !detector->hitContext())
        return;
    const lxgeoview::hitContext_t* context = detector->hitContext();
    const QPoint p0 = context->coordToPixel(d->line->offset()->projectedPosition());
    const QPoint p1 = context->coordToPixel(d->line->point()->projectedRefPosition());
    const int distance = segmentDistance(p0, p1, context->pixelHit());
    // The pixel distance is kept as the hit's score.
    if (distance > context->hitPixelRadius())
        return;
    detector->addHit(new lxgeoview::hit_t(this, distance));
}

void bearingLineItem_t::draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t&) {
    if (!bearingLineValid() || !d->line->visible())
        return;
    QPainter* painter = context->painter();
    painter->save();
    const QRect bounds = context->pixelBounds();
    const offset_t* offset = d->line->offset();
    const corePoint_t* point = d->line->point();
    const QPoint p0 = context->coordToPixel(offset->projectedPosition());
    const QPoint p1 = context->coordToPixel(point->projectedRefPosition());
    QBrush brush(offset->color());
    // The gradient from offset colour to point colour is used only when the text shows; otherwise
    // the line is a flat offset colour.
    if (d->line->textVisible()) {
        QLinearGradient gradient(p0, p1);
        gradient.setColorAt(0, offset->color());
        gradient.setColorAt(1, point->color());
        brush = QBrush(gradient);
    }
    painter->setPen(QPen(brush, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(brush);
    double x0 = p0.x(), y0 = p0.y(), x1 = p1.x(), y1 = p1.y();
    // Takes left, width, top and height; width is right - left + 1 because a QRect's right edge is
    // inclusive. A false result means the line misses the view, and restore keeps save balanced.
    if (!lxcommon::math::clipLineToRegion(bounds.left(), bounds.right() - bounds.left() + 1, bounds.top(),
                                          bounds.bottom() - bounds.top() + 1, x0, y0, x1, y1)) {
        painter->restore();
        return;
    }
    painter->drawLine(int(x0), int(y0), int(x1), int(y1));
    if (d->line->textVisible()) {
        QFont font = painter->font();
        font.setPointSize(10);
        painter->setFont(font);
        const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
        const QString text = QStringLiteral("%1 to %2\n%3, %4")
                                 .arg(offset->name(), point->name(),
                                      vorn_common_qt::distanceString(d->line->range(), unit, 1),
                                      vorn_common_qt::angleString(d->line->bearing(), 1));
        const QRect box = QFontMetrics(font).boundingRect(QRect(), 0, text);
        const int w = box.right() - box.left() + 1, h = box.bottom() - box.top() + 1;
        // Moves the origin to the clipped line's midpoint, half a text width to the left and one
        // and a half text heights down, so the label is centred below the line.
        painter->translate((x0 + x1) / 2 - 0.5 * w, (y0 + y1) / 2 + 1.5 * h);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
    painter->restore();
}

std::string bearingLineItem_t::info(const lxgeoview::hit_t*) const {
    if (!bearingLineValid())
        return {};
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    // The summary shows three decimals where the map label shows one.
    auto distance = [unit](double metres) { return vorn_common_qt::distanceString(metres, unit, 3); };
    const offset_t* offset = d->line->offset();
    const corePoint_t* point = d->line->point();
    // Northing is shown from y and easting from x.
    const lxgeodesy::coordXY_t& start = offset->projectedPosition();
    const lxgeodesy::coordXY_t& end = point->projectedRefPosition();
    // Names are HTML-escaped because the summary is rich-text table markup.
    QString text = QStringLiteral("<table><tr><td>Offset Name: </td><td><b>") + offset->name().toHtmlEscaped() +
                   QStringLiteral("</b></td></tr>");
    text += QStringLiteral("<tr><td>Offset Northing: </td><td>") + distance(start.y) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Offset Easting: </td><td>") + distance(start.x) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>&nbsp;</td></tr>");
    text += QStringLiteral("<tr><td>Point Name: </td><td><b>") + point->name().toHtmlEscaped() +
            QStringLiteral("</b></td></tr>");
    text += QStringLiteral("<tr><td>Point Northing: </td><td>") + distance(end.y) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Point Easting: </td><td>") + distance(end.x) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>&nbsp;</td></tr>");
    text += QStringLiteral("<tr><td>Range: </td><td>") + distance(d->line->range()) + QStringLiteral("</td></tr>");
    text += QStringLiteral("<tr><td>Bearing: </td><td>") + vorn_common_qt::angleString(d->line->bearing(), 3) +
            QStringLiteral("</td></tr>");
    text += QStringLiteral("</table>");
    return text.toStdString();
}

}
