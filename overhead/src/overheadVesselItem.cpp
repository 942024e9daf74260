/*
 * Draws one vessel on the map. It follows the vessel's data store and settings and moves itself to
 * the raw position converted for the view. Its background decorations (trail, prediction, heading
 * deviation and line, edge badge) are picked by vessel type, and its foreground decorations are
 * rebuilt from the vessel's offsets and bearing lines. A primary or auxiliary vessel that gets no
 * valid position for 5 seconds flashes between its ship colour and transparent until the next one
 * arrives. info() and actions() build the hover table and the context menu from the vessel's
 * settings.
 */
#include <hestrel-overhead1/overheadVesselItem.h>

#include <hestrel-overhead1/bearingLineItem.h>
#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/headingDeviationItem.h>
#include <hestrel-overhead1/headingLineItem.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetItem.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/positionPredictionItem.h>
#include <hestrel-overhead1/vessel.h>

#include "mapItemText.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/edgeBadge.h>
#include <lxgeoview2/history.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QAction>
#include <QMetaMethod>
#include <QTimer>
#include <QWidgetAction>

#include <cmath>

namespace hestrel::overhead {

using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace {

// flashVessel compares brush() against this to tell which flash phase is showing.
const QBrush transparentBrush(Qt::transparent, Qt::SolidPattern);

// Shown in place of any value that is out of range or unset.
const QString noValue = QStringLiteral("--");

// Latitude, longitude, northing, easting and convergence of one position, then a blank row.
QString positionRows(const QString& name, const coordLL_t& display, const coordXY_t& projected) {
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const bool valid = mapText::inRange(display);
    // Northing and easting are shown only when both projected coordinates are set.
    const bool projectedSet = projected.x != lxgeodesy::unsetValue && projected.y != lxgeodesy::unsetValue;
    QString text;
    text += mapText::row(name + QStringLiteral(" Latitude: "),
                         valid ? vorn_common_qt::latitudeString(display.latitude, gui.latLonOptions()) : noValue);
    text += mapText::row(name + QStringLiteral(" Longitude: "),
                         valid ? vorn_common_qt::longitudeString(display.longitude, gui.latLonOptions()) : noValue);
    text += mapText::row(name + QStringLiteral(" Northing: "),
                         projectedSet ? vorn_common_qt::distanceString(projected.y, gui.distanceUnit(), 3) : noValue);
    text += mapText::row(name + QStringLiteral(" Easting: "),
                         projectedSet ? vorn_common_qt::distanceString(projected.x, gui.distanceUnit(), 3) : noValue);
    lxgeodesy::zone_t::factors_t factors;
    // Convergence is asked for only for a valid position and shows the placeholder when
    // displayConvergence reports failure.
    const bool converged = valid && hestrel::geodetics::geodeticSettings_t::instance().displayConvergence(display, factors);
    text += mapText::row(name + QStringLiteral(" Convergence: "),
                         converged ? vorn_common_qt::angleString(factors.convergence, 3) : noValue);
    return text + mapText::blankRow();
}

}

// The vessel and the trail offset are plain pointers, forgotten by their
// destroyed signals: a guarded pointer is one more heap block to reach on
// every position of thousands of AIS vessels.
struct overheadVesselItem_t::private_t {
    vessel_t* vessel = nullptr;
    vesselType_t type = vesselInvalid;
    unsigned trailDuration = 0;   // the settings' as last applied
    lxgeoview::edgeBadge_t* edgeBadge = nullptr;
    lxgeoview::history_t* trail = nullptr;
    positionPredictionItem_t* prediction = nullptr;
    headingDeviationItem_t* headingDeviation = nullptr;
    headingLineItem_t* headingLine = nullptr;
    offset_t* trailOffset = nullptr;
    // Only set coordinates are stored, so an update with an unset one keeps the previous value.
    coordXY_t offsetPosition;
    // Stored from the data store and passed to the prediction only in updatePositionPrediction.
    double course = 0;
    double speed = 0;
    coordLL_t currentPosition;
    coordLL_t displayPosition;
    coordXY_t projectedPosition;
    // Owned here and deleted by ~private_t; actions() lists it straight after the name action.
    QAction* separator = new QAction;
    // Single-shot, restarted by each valid position of a primary or auxiliary vessel; its timeout
    // starts flashTimer.
    QTimer staleTimer;
    QTimer flashTimer;
    // Set by flashVessel and cleared by the next valid position.
    bool flashing = false;
    // Owned by the foreground decoration list; set back to null whenever that list is cleared, so
    // that updateSteerVector adds a fresh one.
    bearingLineItem_t* steerVector = nullptr;

    ~private_t() { delete separator; }
};

overheadVesselItem_t::overheadVesselItem_t(vessel_t* vessel) : lxgeoview::vesselItem_t(vessel), d(new private_t) {
    d->vessel = vessel;
    // With no vessel, nothing is created or connected and no timer is set up; later methods that
    // need the vessel return early.
    if (!vessel) {
        qWarning("overheadVesselItem with no vessel");
        return;
    }
    const vesselType_t type = vessel->type();
    d->type = type;
    // Decorations depend on type: heading items only for primary, prediction for primary and
    // auxiliary, edge badge for those plus ghosts, trail for those plus AIS.
    const bool own = type == vesselPrimary || type == vesselAuxiliary;
    if (type == vesselPrimary) {
        d->headingDeviation = new headingDeviationItem_t(nullptr);
        d->headingLine = new headingLineItem_t(nullptr);
    }
    if (own)
        d->prediction = new positionPredictionItem_t(this);
    if (own || type == vesselGhost)
        d->edgeBadge = new lxgeoview::edgeBadge_t(nullptr);
    if (own || type == vesselGhost || type == vesselAis) {
        d->trail = new lxgeoview::history_t(nullptr);
        d->separator->setSeparator(true);
        // A change of display coordinate system makes stored trail points stale, so every trail is
        // cleared.
        connect(&hestrel::geodetics::geodeticSettings_t::instance(),
                &hestrel::geodetics::geodeticSettings_t::displayCSChanged, this, &overheadVesselItem_t::clearTrails);
    }

    connect(vessel, &QObject::destroyed, this, &overheadVesselItem_t::noticeVesselDeleted);
    connect(vessel, &vessel_t::clearTrails, this, &overheadVesselItem_t::clearTrails);
    // By meta method, without a slot object of its own (see private_t).
    static const QMetaMethod storeChange = QMetaMethod::fromSignal(&dataStore_t::valueChanged);
    // Looked up once by signature; if the slot's signature changes, the index is -1 and the
    // connection fails.
    static const QMetaMethod storeCheck =
        staticMetaObject.method(staticMetaObject.indexOfSlot("checkDataStoreUpdate(uint,double,QVariant)"));
    connect(&vessel->dataStore(), storeChange, this, storeCheck);
    connect(vessel, &vessel_t::settingsModified, this, &overheadVesselItem_t::handleVesselSettingsChanged);
    connect(&vessel->offsetManager(), &offsetManager_t::offsetListChanged, this, &overheadVesselItem_t::updateOffsets);
    connect(&vessel->offsetManager(), &offsetManager_t::inputOffsetListChanged, this,
            &overheadVesselItem_t::updateOffsets);
    connect(&vessel->bearingLineManager(), &bearingLineManager_t::bearingLineListChanged, this,
            &overheadVesselItem_t::updateOffsets);

    setScalingMode(SCALE_DYNAMIC);
    setBrush(transparentBrush);
    lxgeoview::decorationList_t& under = decorationList(DECORATION_BACKGROUND);
    // Added in this order; entries left null for this vessel type are skipped.
    for (lxgeoview::decoration_t* decoration : std::initializer_list<lxgeoview::decoration_t*>{
             d->trail, d->prediction, d->headingDeviation, d->headingLine, d->edgeBadge})
        if (decoration)
            under.addDecoration(decoration);

    d->staleTimer.setSingleShot(true);
    d->staleTimer.setInterval(5000);
    // The stale timer starts the repeating flash timer, so the first toggle comes 6 s after the
    // last position (5 s + 1 s), then one every second.
    connect(&d->staleTimer, &QTimer::timeout, &d->flashTimer, qOverload<>(&QTimer::start));
    d->flashTimer.setInterval(1000);
    connect(&d->flashTimer, &QTimer::timeout, this, &overheadVesselItem_t::flashVessel);
    // Applies the settings once so pen, shape and decorations are set before the first position
    // arrives.
    handleVesselSettingsChanged();
}

overheadVesselItem_t::~overheadVesselItem_t() { delete d; }

vessel_t* overheadVesselItem_t::vessel() const { return d->vessel; }
bool overheadVesselItem_t::isFlashing() const { return d->flashing; }
void overheadVesselItem_t::noticeVesselDeleted() { d->vessel = nullptr; }
void overheadVesselItem_t::noticeTrailOffsetDeleted() { d->trailOffset = nullptr; }

void overheadVesselItem_t::clearTrails() {
    if (d->trail)
        d->trail->clear();
}

void overheadVesselItem_t::checkDataStoreUpdate(unsigned id, double time, const QVariant& value) {
    switch (id) {
    // Only the raw position moves the item; the display and projected positions are kept for the
    // info() text.
    case dataStoreId_t::rawDatumPosition:
        setCurrentPosition(dataStore_t::toCoordLL(value));
        break;
    case dataStoreId_t::displayDatumPosition:
        d->displayPosition = dataStore_t::toCoordLL(value);
        break;
    case dataStoreId_t::projectedDatumPosition:
        d->projectedPosition = dataStore_t::toCoordXY(value);
        updateHeadingLine();
        break;
    case dataStoreId_t::projectedOffsetPosition: {
        const coordXY_t xy = dataStore_t::toCoordXY(value);
        // Ignored when either coordinate is unset, which also skips the prediction update.
        if (xy.x == lxgeodesy::unsetValue || xy.y == lxgeodesy::unsetValue)
            return;
        d->offsetPosition = xy;
        updatePositionPrediction();
        break;
    }
    case dataStoreId_t::course:
        // Course and speed are only stored here; the prediction takes them on its next
        // updatePositionPrediction call.
        d->course = value.toDouble();
        break;
    case dataStoreId_t::heading:
        // setHeading must come first, since updateHeadingLine reads the heading back from the base
        // item.
        setHeading(time, value.toDouble());
        updateHeadingLine();
        break;
    case dataStoreId_t::speed:
        d->speed = value.toDouble();
        break;
    default:
        break;
    }
}

void overheadVesselItem_t::setCurrentPosition(const coordLL_t& ll) {
    // Out-of-range positions are dropped entirely, so they neither reset the stale timer nor stop
    // a flash.
    if (!mapText::inRange(ll) || !d->vessel)
        return;
    d->currentPosition = ll;
    if (d->type == vesselPrimary || d->type == vesselAuxiliary) {
        // Each valid position restarts the 5 s stale countdown; a flashing item goes back to its
        // transparent brush.
        d->staleTimer.start();
        if (d->flashing) {
            d->flashing = false;
            d->flashTimer.stop();
            setBrush(transparentBrush);
        }
    }
    // The item keeps the raw position; the view places it in WGS84.
    const double now = vorn_common_qt::dataTimestamp();
    coordLL_t standard;
    // If the conversion fails the item stays where it was, though currentPosition already holds
    // the new value.
    if (hestrel::geodetics::geodeticSettings_t::instance().rawToView(ll, standard))
        setPosition(now, standard);
    // Trail points come from the trail offset's position rather than the vessel's, and are added
    // only while a trail offset is set and the duration is non-zero.
    if (d->trail && d->trailOffset && d->trailDuration != 0 &&
        hestrel::geodetics::geodeticSettings_t::instance().rawToView(d->trailOffset->position(), standard))
        d->trail->addPosition(now, standard);
}

void overheadVesselItem_t::flashVessel() {
    d->flashing = true;
    if (!d->vessel)
        return;
    // Each tick swaps between the solid ship colour and transparent.
    if (brush() == transparentBrush)
        setBrush(QBrush(d->vessel->vesselSettings().shipColor(), Qt::SolidPattern));
    else
        setBrush(transparentBrush);
    emit requestUpdate();
}

void overheadVesselItem_t::handleVesselSettingsChanged() {
    if (!d->vessel)
        return;
    const vesselSettings_t& settings = d->vessel->vesselSettings();
    const bool ghost = d->vessel->type() == vesselGhost;
    QColor color = settings.shipColor();
    QPen pen(color);
    // Primary vessels get a 3-wide pen; ghosts get a half-transparent cross-hatched brush, and
    // that faded colour also goes to the prediction, heading line, badge and trail.
    if (d->vessel->type() == vesselPrimary)
        pen.setWidth(3);
    setPen(pen);
    if (ghost) {
        color.setAlphaF(0.5);
        setBrush(QBrush(color, Qt::DiagCrossPattern));
    }
    const lxgeoview::shape_t shape = settings.shipShape();
    setShape(shape);
    setHeadingShape(shape);
    if (d->prediction)
        d->prediction->setColor(color);
    if (d->headingDeviation)
        d->headingDeviation->setVesselSettings(shape.pathRadius(), settings.desiredHeading());
    if (d->headingLine) {
        d->headingLine->setColor(color);
        d->headingLine->setVesselSettings(shape.pathRadius());
        d->headingLine->setVisible(settings.showHeadingLine());
    }
    // The minimum dynamic scale is 15 divided by the shape radius, so a radius of 5 gives 3.0; a
    // radius of zero or less leaves it unchanged.
    if (shape.pathRadius() > 0)
        setMinDynamicScale(15.0 / shape.pathRadius());
    setVisible(settings.isVisible());
    updatePositionPrediction();
    if (d->headingLine)
        d->headingLine->updateVesselHeading(vesselItem_t::heading());
    if (d->edgeBadge) {
        // With the badge turned off, a default-constructed shape replaces the vessel's shape.
        lxgeoview::shape_t badge;
        if (settings.showEdgeBadge()) {
            badge = shape;
            badge.setPen(QPen(color));
            badge.setBrush(QBrush(color, ghost ? Qt::DiagCrossPattern : Qt::SolidPattern));
        }
        d->edgeBadge->setShape(badge);
    }
    d->trailDuration = settings.trailDuration();
    if (d->trail) {
        d->trail->setHistoryDuration(settings.trailDuration());
        if (settings.trailDuration() != 0) {
            // The trail is cleared and rewired only when the trail offset changes, so a new offset
            // starts a new trail.
            if (settings.trailOffset() != d->trailOffset) {
                d->trail->clear();
                if (d->trailOffset)
                    disconnect(d->trailOffset, nullptr, this, nullptr);
                d->trailOffset = settings.trailOffset();
                if (d->trailOffset) {
                    connect(d->trailOffset, &offset_t::detailsChanged, this,
                            &overheadVesselItem_t::handleTrailsColorChanged);
                    connect(d->trailOffset, &QObject::destroyed, this,
                            &overheadVesselItem_t::noticeTrailOffsetDeleted);
                }
            }
            // Without a trail offset the trail takes the ship colour, but no points are added
            // until an offset is set.
            d->trail->setColor(d->trailOffset ? d->trailOffset->color() : color);
        } else {
            // A zero duration empties the trail, and setCurrentPosition then adds nothing.
            d->trail->clear();
        }
    }
    // Adds the steer vector for a primary vessel if the foreground list has none yet.
    updateSteerVector();
    emit requestUpdate();
}

void overheadVesselItem_t::handleTrailsColorChanged() {
    if (d->trail && d->trailOffset)
        d->trail->setColor(d->trailOffset->color());
}

void overheadVesselItem_t::updatePositionPrediction() {
    if (!d->prediction || !d->vessel)
        return;
    d->prediction->setVisible(d->vessel->vesselSettings().showPositionPrediction());
    d->prediction->updateVesselCourse(d->course);
    d->prediction->updateVesselSpeed(d->speed);
    d->prediction->updateSensorPosition(d->offsetPosition);
}

void overheadVesselItem_t::updateHeadingLine() {
    if (d->headingLine)
        d->headingLine->updateVesselHeading(vesselItem_t::heading());
}

void overheadVesselItem_t::updateOffsets() {
    if (!d->vessel)
        return;
    // Clearing the foreground list also removes the steer vector, so its pointer is reset here and
    // updateBearingLines re-adds it after the offsets and bearing lines.
    decorationList(DECORATION_FOREGROUND).clear();
    d->steerVector = nullptr;
    lxgeoview::decorationList_t& over = decorationList(DECORATION_FOREGROUND);
    for (offset_t* offset : d->vessel->offsetManager().offsets())
        over.addDecoration(new offsetItem_t(offset, nullptr));
    for (offset_t* offset : d->vessel->offsetManager().inputOffsets())
        over.addDecoration(new offsetItem_t(offset, nullptr));
    updateBearingLines();
}

void overheadVesselItem_t::updateBearingLines() {
    if (!d->vessel)
        return;
    bearingLineManager_t& manager = d->vessel->bearingLineManager();
    for (bearingLine_t* line : manager.bearingLines())
        decorationList(DECORATION_FOREGROUND).addDecoration(new bearingLineItem_t(line, manager, nullptr));
    updateSteerVector();
    emit requestUpdate();
}

void overheadVesselItem_t::updateSteerVector() {
    // A primary vessel gets at most one steer vector per foreground list; other types get none.
    if (!d->vessel || d->vessel->type() != vesselPrimary || d->steerVector)
        return;
    bearingLineManager_t& manager = d->vessel->bearingLineManager();
    d->steerVector = new bearingLineItem_t(&manager.steerVector(), manager, nullptr);
    decorationList(DECORATION_FOREGROUND).addDecoration(d->steerVector);
}

std::string overheadVesselItem_t::info(const lxgeoview::hit_t*) const {
    if (!d->vessel || d->vessel->type() == vesselInvalid)
        return {};
    const vesselSettings_t& settings = d->vessel->vesselSettings();
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    QString text = QStringLiteral("<table>");
    text += mapText::row(QStringLiteral("Vessel Name: "),
                         QStringLiteral("<b>") + settings.shipName().toHtmlEscaped() + QStringLiteral("</b>"));
    text += mapText::row(QStringLiteral("Vessel Type: "), vesselTypeString(d->vessel->type()).toHtmlEscaped());
    // An MMSI of 0 and an empty status are left out of the table.
    if (settings.mmsi() != 0)
        text += mapText::row(QStringLiteral("MMSI: "), QString::number(settings.mmsi()));
    if (!settings.status().isEmpty())
        text += mapText::row(QStringLiteral("Status: "), settings.status().toHtmlEscaped());
    text += mapText::blankRow();
    // Position rows for the vessel's datum come first, then rows for its sensor offset unless that
    // offset reports datumOffset().
    text += positionRows(settings.datumName().toHtmlEscaped(), d->displayPosition, d->projectedPosition);
    const offset_t* primary = settings.sensorOffset();
    if (primary && !primary->datumOffset())
        text += positionRows(primary->name().toHtmlEscaped(), primary->displayPosition(), primary->projectedPosition());
    text += mapText::row(QStringLiteral("Heading: "), vorn_common_qt::angleString(vesselItem_t::heading(), 2));
    text += mapText::row(QStringLiteral("Course: "), vorn_common_qt::angleString(d->course, 2));
    // Speed is the last row and closes the table.
    text += QStringLiteral("<tr><td>Speed: </td><td>") + vorn_common_qt::speedString(d->speed, gui.speedUnit(), 2) +
            QStringLiteral("</td></tr></table>");
    return text.toStdString();
}

std::list<QAction*> overheadVesselItem_t::actions() const {
    if (!d->vessel || d->vessel->type() == vesselInvalid)
        return {};
    // The name action and the separator come first, then the vessel's other actions in a fixed
    // order, skipping any that are null.
    std::list<QAction*> list{d->vessel->nameAction(), d->separator};
    for (QAction* a : {d->vessel->vesselSettingsAction(), d->vessel->vesselShapeAction(),
                       d->vessel->vesselOffsetsAction(), d->vessel->vesselOffsetPositionsAction(),
                       d->vessel->vesselBearingLinesAction(), d->vessel->clearTrailsAction()})
        if (a)
            list.push_back(a);
    return list;
}

}
