/*
 * Draws one offset on the map view as a symbol with its name and an optional watch circle, gives a
 * hover info table, and offers a context menu for creating bearing lines to known points and
 * objects. The item follows its offset through a QPointer and signals, and requests a repaint on
 * any detail, position or current-offset change. Menu entries are rebuilt only when the menu
 * opens, and only if the point or object lists changed since the last build. Drawing converts the
 * item's datum grid position into the sensor position with datumXY2SensorXY, so a failed
 * conversion draws nothing.
 */
#include <hestrel-overhead1/offsetItem.h>

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>

#include <hestrel1/device.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/itemContext.h>
#include <lxgeoview2/rangeRing.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace hestrel::overhead {

namespace {
// Half-size in pixels of an ordinary offset's symbol; the current offset uses the next value.
constexpr double symbolSize = 3;
constexpr double primarySymbolSize = 5.01;
// Scales the current offset's font and an input offset's circle radius, for example 3 × 1.67 =
// 5.01.
constexpr double enlarged = 1.67;
}

struct offsetItem_t::private_t {
    // The QPointer becomes null if the offset is destroyed, in step with noticeOffsetDeleted.
    QPointer<offset_t> offset;
    lxgeoview::rangeRing_t ring;
    QMenu menu;
    // Owned by this item as its Qt parent; the label passed to it is owned by the action.
    QWidgetAction* title = nullptr;
    bool listDue = true;   // the menu's entries are made as it opens
};

offsetItem_t::offsetItem_t(offset_t* offset, QObject* parent)
    : lxgeoview::decoration_t("com.pendrix.dravel/offsetItem", parent), d(new private_t) {
    d->offset = offset;
    if (!offset)
        qWarning("offsetItem with no offset");
    // The datum offset is drawn but never hit-tested, so it has no info popup or menu.
    setHittable(offset && !offset->datumOffset());
    if (offset) {
        connect(offset, &QObject::destroyed, this, &offsetItem_t::noticeOffsetDeleted);
        connect(offset, &offset_t::detailsChanged, this, &hittable_t::requestUpdate);
        connect(offset, &offset_t::positionChanged, this, &hittable_t::requestUpdate);
        connect(offset, &offset_t::currentOffsetChanged, this, &hittable_t::requestUpdate);
    }
    // A change to either list only flags the menu; the rebuild waits for updateList.
    auto listChanged = [this] { d->listDue = true; };
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this, listChanged);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this, listChanged);
    d->menu.setTitle(tr("Create Bearing Line To"));
    connect(&d->menu, &QMenu::aboutToShow, this, &offsetItem_t::updateList);
    connect(&d->menu, &QMenu::triggered, this, &offsetItem_t::createBearingLine);
    // The title label takes the name at construction and is not updated when the offset is
    // renamed.
    auto* label = new QLabel(offset ? offset->name() : QString());
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(10);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    d->title = new QWidgetAction(this);
    d->title->setDefaultWidget(label);
}

offsetItem_t::~offsetItem_t() { delete d; }

offset_t* offsetItem_t::offset() const { return d->offset; }
void offsetItem_t::noticeOffsetDeleted() { d->offset = nullptr; }

void offsetItem_t::updateList() {
    // Skips the rebuild when neither list has changed.
    if (!d->listDue)
        return;
    d->listDue = false;
    d->menu.clear();
    // Points are listed before objects. Each action's text is the name passed to
    // createBearingLine.
    for (const point_t* point : pointManager_t::instance().points())
        d->menu.addAction(point->name());
    for (const object_t* object : objectManager_t::instance().objects())
        d->menu.addAction(object->name());
}

void offsetItem_t::createBearingLine(QAction* action) {
    if (d->offset && action)
        d->offset->createBearingLine(action->text());
}

std::list<QAction*> offsetItem_t::actions() const {
    // Input offsets and items whose offset is gone get no context actions.
    if (!d->offset || d->offset->inputOffset())
        return {};
    return {d->title, d->menu.menuAction()};
}

void offsetItem_t::findHits(lxgeoview::hitDetector_t* detector) const {
    if (!d->offset || !detector->hitContext())
        return;
    const lxgeodesy::coordXY_t& xy = d->offset->projectedPosition();
    // An offset with an unset projected position cannot be hit.
    if (xy.x == lxgeodesy::unsetValue || xy.y == lxgeodesy::unsetValue)
        return;
    const int distance = detector->hitContext()->hitDistanceFromCoord(xy);
    // A negative distance means the pointer is out of hit range.
    if (distance >= 0)
        detector->addHit(new lxgeoview::hit_t(this, distance));
}

void offsetItem_t::draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) {
    if (!d->offset || !item.isOnScreen())
        return;
    lxgeodesy::coordXY_t position;
    // item.position() is the datum grid position. If the offset's adjusted arm is invalid, nothing
    // is drawn.
    if (!datumXY2SensorXY(d->offset, item.position(), position))
        return;
    QPainter* painter = context->painter();
    // The ring is rebuilt on every draw from the current colour and radius.
    d->ring.clear();
    if (d->offset->watchCircleEnabled()) {
        d->ring.color(d->offset->color());
        // Draws one ring at the watch circle radius, centred on the sensor position with no
        // rotation.
        d->ring.addRings(float(d->offset->watchCircle()), 1);
        lxgeoview::itemContext_t ringContext;
        ringContext.setPosition(position);
        ringContext.setRotation(0);
        ringContext.setIsOnScreen(true);
        ringContext.setFactors(item.factors());
        // save and restore keep the ring's painter state from leaking into the symbol.
        painter->save();
        d->ring.draw(context, ringContext);
        painter->restore();
    }
    painter->save();
    painter->translate(context->coordToPixel(position));
    const QColor color = d->offset->color();
    painter->setPen(color);
    painter->setBrush(d->offset->fill() ? QBrush(color) : QBrush(Qt::NoBrush));
    // The datum offset is a plain 6-pixel cross, with no name and no symbol choice.
    if (d->offset->datumOffset()) {
        painter->drawLine(QPointF(-3, 0), QPointF(3, 0));
        painter->drawLine(QPointF(0, -3), QPointF(0, 3));
        painter->restore();
        return;
    }
    double s = symbolSize;
    // The current offset uses half-size 5.01 and a bold font 1.67 times larger.
    if (d->offset->currentOffset()) {
        s = primarySymbolSize;
        QFont font = painter->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * enlarged);
        painter->setFont(font);
    }
    if (d->offset->inputOffset()) {
        // Input offsets always get a crossed circle, whatever their symbol. The radius is 3 × 1.67
        // = 5.01 normally, or 5.01 × 1.67 ≈ 8.37 when current.
        const double r = s * enlarged;
        painter->drawEllipse(QPointF(0, 0), r, r);
        painter->drawLine(QPointF(-r, 0), QPointF(r, 0));
        painter->drawLine(QPointF(0, -r), QPointF(0, r));
    } else if (d->offset->symbol() == offsetSquare) {
        const int n = int(s);
        // int(s) truncates, so s = 3 gives corners (-3, -3) and (2, 2), and s = 5.01 gives (-5,
        // -5) and (4, 4).
        painter->drawRect(QRect(QPoint(-n, -n), QPoint(n - 1, n - 1)));
    } else if (d->offset->symbol() == offsetTriangle) {
        const QPointF triangle[3] = {QPointF(0, -s), QPointF(-s, s), QPointF(s, s)};
        painter->drawPolygon(triangle, 3);
    } else {
        painter->drawEllipse(QPointF(0, 0), s, s);
    }
    // The box is measured with the application font, not with the painter's possibly enlarged
    // font.
    const QFontMetrics metrics(QApplication::font());
    const QRect box = metrics.boundingRect(d->offset->name());
    // Centres the name horizontally just above the symbol's centre; TextDontClip lets wider text
    // spill beyond the box.
    painter->translate(-box.width() / 2.0, -box.height());
    painter->drawText(QRect(0, 0, box.width(), box.height()), Qt::AlignCenter | Qt::TextDontClip, d->offset->name());
    painter->restore();
}

std::string offsetItem_t::info(const lxgeoview::hit_t*) const {
    if (!d->offset)
        return {};
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const offset_t& o = *d->offset;
    auto row = [](const char* label, const QString& value) {
        return QStringLiteral("<tr><td>") + QLatin1String(label) + QStringLiteral("</td><td>") + value +
               QStringLiteral("</td></tr>");
    };
    QString text = QStringLiteral("<table><tr><td>Offset Name: </td><td><b>") + o.name().toHtmlEscaped() +
                   QStringLiteral("</b></td></tr>");
    // An offset with an input device is listed as Input; all others are listed as Display.
    text += row("Offset Type: ", o.inputOffset() ? QStringLiteral("Input") : QStringLiteral("Display"));
    if (o.inputDevice())
        text += row("Input Device Type: ", o.inputDevice()->deviceType().toHtmlEscaped());
    text += QStringLiteral("<tr><td>&nbsp;</td></tr>");
    const lxgeodesy::coordLL_t& ll = o.displayPosition();
    // Latitude and longitude fall back to the no-data text, while northing and easting are
    // formatted whatever their value.
    const bool valid = ll.isValid();
    text += row("Latitude: ", valid ? vorn_common_qt::latitudeString(ll.latitude, gui.latLonOptions())
                                    : vorn_common_qt::NoDataString);
    text += row("Longitude: ", valid ? vorn_common_qt::longitudeString(ll.longitude, gui.latLonOptions())
                                     : vorn_common_qt::NoDataString);
    text += row("Northing: ", vorn_common_qt::distanceString(o.projectedPosition().y, gui.distanceUnit(), 3));
    text += row("Easting: ", vorn_common_qt::distanceString(o.projectedPosition().x, gui.distanceUnit(), 3));
    // Only the current offset gets the primary note.
    if (o.currentOffset())
        text += QStringLiteral("<tr><td>&nbsp;</td></tr><tr><td><b>This is the primary offset</b></td></tr>");
    text += QStringLiteral("</table>");
    return text.toStdString();
}

}
