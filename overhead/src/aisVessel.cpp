/*
 * Turns one AIS target's reports into this vessel's data store and settings. setAisMmsi connects
 * seven of the target's change signals to the handle slots and replays what the target already
 * knows. The target's destruction, or releaseAisMmsi, ends the link; releasing also keeps the last
 * report time. Each handler stamps its value with the current data time, and a report that is
 * invalid or not recent is stored as the unset value (for the position, an empty coordinate).
 * Name, status and dimensions edit a copy of the settings, which setVesselSettings then puts back.
 */
#include <hestrel-overhead1/aisVessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-geodetics1/positionCoord.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/aisMmsi.h>
#include <vorn-message-ais1/aisTexts.h>

#include <QMetaMethod>

#include <cmath>
#include <utility>

namespace hestrel::overhead {

using hestrel::geodetics::geodeticSettings_t;
using lxgeodesy::coordLL_t;
using vorn_common_qt::aisMmsi_t;

namespace {

// A report counts only while it is valid and isDataRecent accepts its time with a 3 s window.
template <typename T>
bool usable(const vorn_common_qt::dataItem_t<T>& item, double now) {
    return item.valid && vorn_common_qt::isDataRecent(item.time, now, 3);
}

// A target's signal and the handler that follows it.
std::pair<QMetaMethod, QMetaMethod> handler(void (aisMmsi_t::*signal)(), const char* slot) {
    // The slot is found by its signature text, so that text must match a slot declared on
    // aisVessel_t.
    const QMetaObject& vessel = aisVessel_t::staticMetaObject;
    return {QMetaMethod::fromSignal(signal), vessel.method(vessel.indexOfSlot(slot))};
}

}

// The defaults are applied before setAisMmsi, so a replayed name, status or outline edits these
// settings rather than being overwritten by them; a null target leaves the vessel unbound.
aisVessel_t::aisVessel_t(const aisMmsi_t* target, QObject* parent) : vessel_t(vesselAis, parent) {
    vesselSettings_t settings(vesselSettings());
    if (target)
        settings.setMmsi(target->mmsi());
    settings.setShipColor(Qt::red);
    settings.setShowEdgeBadge(false);
    setVesselSettings(settings);
    setAisMmsi(target);
}

aisVessel_t::~aisVessel_t() = default;

const aisMmsi_t* aisVessel_t::aisMmsi() const { return target_; }
double aisVessel_t::lastHeard() const { return lastHeard_; }

// Returning on the same target keeps the signals from being connected twice.
void aisVessel_t::setAisMmsi(const aisMmsi_t* target) {
    if (target == target_)
        return;
    // This drops every connection from the old target to this vessel, including the destroyed
    // lambda below.
    if (target_)
        disconnect(target_, nullptr, this, nullptr);
    target_ = target;
    if (!target)
        return;
    // The lambda only clears the pointer, and every handler then returns early on null.
    connect(target, &QObject::destroyed, this, [this] { target_ = nullptr; });
    // By meta method: unlike a member-function connection, it takes no slot
    // object of its own, one heap object less to reach on every report of
    // thousands of targets. The four fields of a position report first.
    static const std::pair<QMetaMethod, QMetaMethod> handlers[] = {
        handler(&aisMmsi_t::positionChanged, "handleNewPosition()"),
        handler(&aisMmsi_t::speedOverGroundChanged, "handleNewSpeed()"),
        handler(&aisMmsi_t::courseOverGroundChanged, "handleNewCourse()"),
        handler(&aisMmsi_t::headingChanged, "handleNewHeading()"),
        handler(&aisMmsi_t::navigationStatusChanged, "handleNewStatus()"),
        handler(&aisMmsi_t::vesselNameChanged, "handleNewName()"),
        handler(&aisMmsi_t::shipDimensionsChanged, "handleNewDimensions()"),
    };
    for (const auto& [signal, slot] : handlers)
        connect(target, signal, this, slot);
    // A target that already knows something (the next model's first report)
    // gives it now; a new, empty one changes nothing.
    if (target->lastUpdateTime() == 0)
        return;
    handleNewPosition();
    handleNewSpeed();
    handleNewCourse();
    handleNewHeading();
    if (target->vesselName().valid)
        handleNewName();
    if (target->navigationStatus().valid)
        handleNewStatus();
    handleNewDimensions();
}

// The target's last report time is kept in lastHeard_ before unlinking; without a target,
// lastHeard_ keeps its earlier value.
void aisVessel_t::releaseAisMmsi() {
    if (!target_)
        return;
    lastHeard_ = target_->lastUpdateTime();
    setAisMmsi(nullptr);
}

// Five points in vessel axes (x starboard, y bow): the bow on the centre line and the shoulders at
// three quarters of the bow distance. For example, bow 30, stern 10, port 5, starboard 5 give
// (0,30), (5,22.5), (5,-10), (-5,-10), (-5,22.5). Any zero side gives no outline.
QVector<QPointF> aisVessel_t::outlineFromDimensions(unsigned bow, unsigned stern, unsigned port, unsigned starboard) {
    if (bow == 0 || stern == 0 || port == 0 || starboard == 0)
        return {};
    const double a = bow, b = stern, c = port, d = starboard;
    return {QPointF(0, a), QPointF(d, 0.75 * a), QPointF(d, -b), QPointF(-c, -b), QPointF(-c, 0.75 * a)};
}

// AIS reports WGS84: the position goes to the raw datum through the display
// datum like any other stored position, so that it lies where the survey data lies.
void aisVessel_t::handleNewPosition() {
    if (!target_)
        return;
    const double now = vorn_common_qt::dataTimestamp();
    const auto& item = target_->position();
    const auto& geodetics = geodeticSettings_t::instance();
    coordLL_t display, raw;
    // Any failure in the chain (stale or invalid report, invalid value, standard to display,
    // display to raw) stores an empty raw position and leaves the display and projected positions
    // at their earlier entries.
    if (!usable(item, now) || !item.value.isValid() ||
        !geodetics.standardToDisplay(hestrel::geodetics::coordFromPosition(item.value), display) ||
        !geodetics.displayToRaw(display, raw)) {
        dataStore().setValue(dataStoreId_t::rawDatumPosition, now, QVariant::fromValue(coordLL_t()));
        return;
    }
    dataStore().setValue(dataStoreId_t::rawDatumPosition, now, QVariant::fromValue(raw));
    dataStore().setValue(dataStoreId_t::displayDatumPosition, now, QVariant::fromValue(display));
    lxgeodesy::coordXY_t xy;
    // When the projection fails, the projected position keeps its earlier entry and time.
    if (geodetics.displayLL2XY(display, xy))
        dataStore().setValue(dataStoreId_t::projectedDatumPosition, now, QVariant::fromValue(xy));
}

void aisVessel_t::handleNewSpeed() {
    if (!target_)
        return;
    const double now = vorn_common_qt::dataTimestamp();
    const auto& item = target_->speedOverGround();
    // An unusable speed is stored as unsetValue, not left at the previous value.
    dataStore().setValue(dataStoreId_t::speed, now, usable(item, now) ? double(item.value) : lxgeodesy::unsetValue);
}

void aisVessel_t::handleNewCourse() {
    if (!target_)
        return;
    const double now = vorn_common_qt::dataTimestamp();
    const auto& item = target_->courseOverGround();
    dataStore().setValue(dataStoreId_t::course, now, usable(item, now) ? double(item.value) : lxgeodesy::unsetValue);
}

void aisVessel_t::handleNewHeading() {
    if (!target_)
        return;
    const double now = vorn_common_qt::dataTimestamp();
    const auto& item = target_->heading();
    // A heading beyond plus or minus 2 pi is stored as unset, like a stale one.
    const bool valid = usable(item, now) && std::fabs(item.value) <= 2 * M_PI;
    dataStore().setValue(dataStoreId_t::heading, now, valid ? double(item.value) : lxgeodesy::unsetValue);
}

void aisVessel_t::handleNewName() {
    if (!target_)
        return;
    vesselSettings_t settings(vesselSettings());
    settings.setShipName(QString::fromStdString(target_->vesselName().value));
    setVesselSettings(settings);
}

void aisVessel_t::handleNewStatus() {
    if (!target_)
        return;
    vesselSettings_t settings(vesselSettings());
    settings.setStatus(vorn_common_qt::toString(target_->navigationStatus().value));
    setVesselSettings(settings);
}

void aisVessel_t::handleNewDimensions() {
    if (!target_)
        return;
    const bool valid = target_->dimensionToBow().valid && target_->dimensionToStern().valid &&
                       target_->dimensionToPort().valid && target_->dimensionToStbd().valid;
    const QVector<QPointF> outline =
        valid ? outlineFromDimensions(target_->dimensionToBow().value, target_->dimensionToStern().value,
                                      target_->dimensionToPort().value, target_->dimensionToStbd().value)
              : QVector<QPointF>();
    // With no outline, the shape stays as it was, so a target lacking a dimension keeps its last
    // outline.
    if (outline.isEmpty())
        return;
    vesselSettings_t settings(vesselSettings());
    settings.setPoints(outline);
    // Custom comes after the points: per its contract, choosing a preset other than custom would
    // replace the points just set.
    settings.setShipShapeType(shipShapeCustom);
    setVesselSettings(settings);
}

}
