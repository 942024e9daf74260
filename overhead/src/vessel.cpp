/*
 * Models one vessel. It owns the vessel's offsets, bearing lines, pages, menu and map item, and
 * keeps its settings. On each clock tick it turns the input device's remote data into heading,
 * attitude, raw, display and filtered datum positions, and writes them to its data store. Every
 * settingsModified runs handleVesselSettingsChanged, which rewires the input device, its remote
 * device and the sensor and trail offsets, with destroyed connections keeping the QPointer fields
 * matched. The primary vessel also follows the current point for range and bearing, and raises
 * navigation alerts. A ghost vessel derives its positions from the heading and raw offset position
 * in its store.
 */
#include <hestrel-overhead1/vessel.h>

#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/positionFilter.h>
#include <hestrel-overhead1/vesselPages.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-geodetics1/positionCoord.h>
#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxgeodesy1/angles.h>
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/xyz.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

#include <cmath>

namespace hestrel::overhead {

using hestrel::geodetics::geodeticSettings_t;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace {

// updateRangeBearing reports bearing 0 for any range below this.
constexpr double minimumRange = 0.001;

// Heading in radians, 0 to 2π inclusive; the -1 used for "no heading" fails this.
bool isHeading(double h) { return h >= 0 && h <= 2 * M_PI; }

// An item counts only when it is marked valid and its time lies in the recent window before now.
template <typename T>
bool usable(const vorn_common_qt::dataItem_t<T>& item, double now) {
    return item.valid && vorn_common_qt::isDataRecent(item.time, now, vorn_common_qt::recentWindow);
}

QVariant llValue(const coordLL_t& ll) { return QVariant::fromValue(ll); }
QVariant xyValue(const coordXY_t& xy) { return QVariant::fromValue(xy); }

}

// State behind the d pointer: owned managers and widgets, QPointer links that become null when the
// linked object is destroyed, and the navigation values of the latest tick.
struct vessel_t::private_t {
    explicit private_t(vesselType_t t) : type(t) {}

    vesselType_t type;
    dataStore_t store;
    vesselSettings_t settings;
    bearingLineManager_t* bearingLines = nullptr;
    offsetManager_t* offsets = nullptr;
    vorn_common_qt_gui::hestrelPageGroup_t* pages = nullptr;
    vorn_common_qt_gui::attitudeQualityDisplayWidget_t* attitude = nullptr;
    vesselPages_t pageActions;
    QMenu* menu = nullptr;
    QAction* clearTrails = nullptr;
    QWidgetAction* nameAction = nullptr;
    QLabel* nameLabel = nullptr;
    overheadVesselItem_t* item = nullptr;
    QPolygonF polygon;
    // False while the constructor wires signals and from the start of the destructor; updateName
    // and noticeOffsetDeleted do nothing while it is false.
    bool constructed = false;

    QPointer<offset_t> primaryOffset;
    QPointer<offset_t> trailOffset;
    QPointer<hestrel::device_t> inputDevice;
    QPointer<vorn_common_qt::remoteDevice_t> remoteDevice;
    QPointer<corePoint_t> currentPoint;

    // Device position converted to raw coordinates; displayDatum is the same converted to display
    // coordinates. Both are reset at the start of each tick.
    coordLL_t rawDatum;
    coordLL_t displayDatum;
    // Grid convergence at the display datum; updateHeading subtracts it from the heading to get
    // gridHeading.
    double convergence = 0;
    coordLL_t filteredDatum;
    positionFilter_t filter;
    bool offsetFiltered = false;   // the filter placed the primary offset this tick
    double heading = -1;
    double gridHeading = -1;
    double pitch = 0;
    double roll = 0;
    double heave = 0;
    // unsetValue means no usable ellipsoidal height this tick, and then none is stored.
    double height = lxgeodesy::unsetValue;
    bool coverageAlert = false;
    // Set by each navAlert, so that clearNavAlerts is emitted once on recovery and not on every
    // tick.
    bool navAlertRaised = false;

    bool isPrimary() const { return type == vesselPrimary; }
    bool isGhost() const { return type == vesselGhost; }
    // Only primary and auxiliary vessels get the "Clear Trails" action and the mmsiChanged
    // forwarding.
    bool hasPages() const { return type == vesselPrimary || type == vesselAuxiliary; }
};

vessel_t::vessel_t(vesselType_t type, QObject* parent) : QObject(parent), d(new private_t(type)) {
    d->offsets = new offsetManager_t(this);
    d->bearingLines = new bearingLineManager_t(this);
    d->pages = new vorn_common_qt_gui::hestrelPageGroup_t(this);
    // Sensor and trail offsets both start as the datum offset owned by the offset manager.
    d->settings.setSensorOffset(&d->offsets->datumOffset());
    d->settings.setTrailOffset(&d->offsets->datumOffset());
    d->primaryOffset = &d->offsets->datumOffset();
    d->trailOffset = &d->offsets->datumOffset();
    // One destroyed connection serves both fields while they hold the same offset; later
    // connections use Qt::UniqueConnection for that reason.
    connect(d->primaryOffset, &QObject::destroyed, this, &vessel_t::noticeOffsetDeleted);

    d->item = new overheadVesselItem_t(this);
    if (d->isPrimary())
        d->attitude = new vorn_common_qt_gui::attitudeQualityDisplayWidget_t;
    if (d->hasPages())
        connect(&d->settings, &vesselSettings_t::mmsiChanged, this, &vessel_t::mmsiChanged);

    // The menu has no parent and is deleted in the destructor. updateName replaces the placeholder
    // title once the vessel is constructed.
    d->menu = new QMenu(tr("Vessel Name"));
    // An invalid vessel gets no pages, name action or "Clear Trails" action, so its menu stays
    // empty and those pointers stay null.
    if (type != vesselInvalid)
        buildPagesAndMenu();

    connect(d->pages, &vorn_common_qt_gui::hestrelPageGroup_t::configurationModified, this,
            &vessel_t::configurationModified);
    connect(this, &vessel_t::hideAllSubWindows, d->pages, &vorn_common_qt_gui::hestrelPageGroup_t::hideAll);
    if (d->clearTrails)
        connect(d->clearTrails, &QAction::triggered, this, &vessel_t::clearTrails);
    if (d->isPrimary())
        connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
                &vessel_t::updateCurrentPoint);
    connect(this, &vessel_t::positionChanged, this, &vessel_t::updateVesselPolygon);
    if (d->isGhost())
        connect(this, &vessel_t::configurationModified, this, &vessel_t::updateVesselPolygon);
    connect(d->offsets, &offsetManager_t::newBearingLine, this, &vessel_t::createBearingLine);
    connect(&d->settings, &vesselSettings_t::settingsModified, this, &vessel_t::settingsModified);
    connect(d->bearingLines, &bearingLineManager_t::bearingLineListChanged, this,
            &vessel_t::projectConfigurationModified);
    // Every path that emits settingsModified (setVesselSettings, loadSettings,
    // noticeOffsetDeleted) therefore also rewires the device and offsets.
    connect(this, &vessel_t::settingsModified, this, &vessel_t::handleVesselSettingsChanged);
    connect(&hestrel::deviceStore_t::instance(), &hestrel::deviceStore_t::deviceAdded, this,
            &vessel_t::adoptPendingInputDevice);
    connect(d->offsets, &offsetManager_t::offsetListChanged, this, &vessel_t::updateOffsetPositions);
    connect(d->offsets, &offsetManager_t::offsetListChanged, this, &vessel_t::updateSensorOffsetPosition);
    connect(d->offsets, &offsetManager_t::inputOffsetListChanged, this, &vessel_t::updateOffsetPositions);
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::displayCSChanged, this,
            &vessel_t::updateGhostShipPosition);
    // Set only after all connections exist, so signals emitted during wiring are ignored by the
    // guarded slots.
    d->constructed = true;
    if (d->isPrimary())
        updateCurrentPoint();
}

vessel_t::~vessel_t() {
    // Cleared first: deleting the offsets below destroys the datum offset, and its destroyed
    // signal then reaches noticeOffsetDeleted, which returns at once.
    d->constructed = false;
    // The map item and the managers reach into the record: they go first.
    delete d->item;
    delete d->bearingLines;
    delete d->pages;
    delete d->attitude;
    delete d->menu;
    // The settings stop pointing at offsets and the device before the offset manager that owns the
    // offsets is deleted.
    d->settings.setSensorOffset(nullptr);
    d->settings.setTrailOffset(nullptr);
    d->settings.setInputDevice(nullptr);
    delete d->offsets;
    delete d;
}

void vessel_t::buildPagesAndMenu() {
    d->pageActions = makeVesselPages(this, d->pages);
    if (d->hasPages()) {
        d->clearTrails = new QAction(tr("Clear Trails"), this);
        // Trails can only be cleared when a trail duration is set; setVesselSettings, loadSettings
        // and noticeOffsetDeleted apply the same rule again.
        d->clearTrails->setEnabled(d->settings.trailDuration() != 0);
    }
    d->nameAction = new QWidgetAction(this);
    d->nameLabel = new QLabel(tr("Vessel Name"));
    d->nameLabel->setAlignment(Qt::AlignCenter);
    QFont font = d->nameLabel->font();
    font.setBold(true);
    font.setPointSize(10);
    d->nameLabel->setFont(font);
    d->nameAction->setDefaultWidget(d->nameLabel);
    // Pages that makeVesselPages did not create are null and get no menu entry.
    for (QAction* a : {d->pageActions.shipSettings, d->pageActions.shipShape, d->pageActions.offsets,
                       d->pageActions.offsetPositions, d->pageActions.bearingLines})
        if (a)
            d->menu->addAction(a);
}

vesselType_t vessel_t::type() const { return d->type; }
dataStore_t& vessel_t::dataStore() { return d->store; }
const vesselSettings_t& vessel_t::vesselSettings() const { return d->settings; }
offsetManager_t& vessel_t::offsetManager() const { return *d->offsets; }
bearingLineManager_t& vessel_t::bearingLineManager() const { return *d->bearingLines; }
overheadVesselItem_t* vessel_t::overheadVesselItem() const { return d->item; }
vorn_common_qt_gui::attitudeQualityDisplayWidget_t* vessel_t::attitudeQualityWidget() const { return d->attitude; }
const QPolygonF& vessel_t::vesselPolygon() const { return d->polygon; }
const QString& vessel_t::shipName() const { return d->settings.shipName(); }
const QString& vessel_t::datumName() const { return d->settings.datumName(); }
QMenu* vessel_t::vesselMenu() const { return d->menu; }
QWidgetAction* vessel_t::nameAction() const { return d->nameAction; }
QAction* vessel_t::clearTrailsAction() const { return d->clearTrails; }
QAction* vessel_t::vesselBearingLinesAction() const { return d->pageActions.bearingLines; }
QAction* vessel_t::vesselOffsetsAction() const { return d->pageActions.offsets; }
QAction* vessel_t::vesselOffsetPositionsAction() const { return d->pageActions.offsetPositions; }
QAction* vessel_t::vesselSettingsAction() const { return d->pageActions.shipSettings; }
QAction* vessel_t::vesselShapeAction() const { return d->pageActions.shipShape; }
vorn_common_qt::remoteDevice_t* vessel_t::remoteDevice() const { return d->remoteDevice; }
double vessel_t::heading() const { return d->heading; }
double vessel_t::gridHeading() const { return d->gridHeading; }
const coordLL_t& vessel_t::rawDatumPosition() const { return d->rawDatum; }
const coordLL_t& vessel_t::filteredDatumPosition() const { return d->filteredDatum; }

void vessel_t::updateName() {
    if (!d->constructed || d->type == vesselInvalid)
        return;
    // The primary's menu title is fixed; other vessels show their ship name. The label always
    // shows the ship name.
    d->menu->setTitle(d->isPrimary() ? tr("Primary Vessel") : shipName());
    if (d->nameLabel)
        d->nameLabel->setText(shipName());
}

void vessel_t::setVesselSettings(const vesselSettings_t& settings) {
    // The whole settings object is replaced. The emit at the end drives
    // handleVesselSettingsChanged, which applies the new device and offsets.
    d->settings = settings;
    updateName();
    if (d->clearTrails)
        d->clearTrails->setEnabled(d->settings.trailDuration() != 0);
    emit settingsModified();
}

// The stored input device arrives after the settings were read (the engine
// reports its devices once connected): take it then.
void vessel_t::adoptPendingInputDevice(hestrel::device_t* device) {
    // A device is adopted only when none is set and its port id equals the one remembered from the
    // settings; any other device is ignored.
    if (!device || d->settings.inputDevice() || d->settings.pendingInputPortId() != device->portId())
        return;
    // The change goes through a copy and setVesselSettings, so the usual settingsModified path
    // does the rewiring.
    vesselSettings_t settings = d->settings;
    settings.setInputDevice(device);
    setVesselSettings(settings);
}

void vessel_t::setController(vorn_common_qt::remoteController_t* controller) {
    if (d->pageActions.shipSettingsDialog)
        setShipSettingsController(d->pageActions.shipSettingsDialog, controller);
}

// Keys are prefixed with the ship name, so vessels with different names keep separate values in
// one configuration.
std::string vessel_t::outputKey(const std::string& key) const { return vesselKeyPrefix(shipName()) + key; }

void vessel_t::saveSettings(lxconfig::config_t& config) {
    const std::string prefix = vesselKeyPrefix(shipName());
    d->settings.saveSettings(prefix, config);
    if (d->primaryOffset)
        config.setValue(prefix + "sensor_offset_name", d->primaryOffset->name());
    if (d->trailOffset)
        config.setValue(prefix + "trail_source_name", d->trailOffset->name());
    d->offsets->saveOffsets(prefix, config);
    d->pages->saveSettings(config);
}

void vessel_t::loadSettings(lxconfig::config_t& config) {
    // The prefix comes from the ship name the vessel has before loading, so that name selects
    // which keys are read.
    const std::string prefix = vesselKeyPrefix(shipName());
    d->settings.loadSettings(prefix, config);
    // The offsets must be loaded before their names are resolved below; a key that is absent
    // leaves that offset as it was.
    d->offsets->loadOffsets(prefix, config);
    QString name;
    if (config.getValue(prefix + "sensor_offset_name", name))
        d->settings.setSensorOffset(d->offsets->offsetForName(name));
    if (config.getValue(prefix + "trail_source_name", name))
        d->settings.setTrailOffset(d->offsets->offsetForName(name));
    d->offsets->triggerSignal();
    d->pages->loadSettings(config);
    updateName();
    if (d->clearTrails)
        d->clearTrails->setEnabled(d->settings.trailDuration() != 0);
    emit settingsModified();
}

void vessel_t::saveBearingLines(lxconfig::config_t& config) {
    d->bearingLines->saveBearingLines(vesselKeyPrefix(shipName()), config);
}

void vessel_t::loadBearingLines(lxconfig::config_t& config) {
    d->bearingLines->loadBearingLines(vesselKeyPrefix(shipName()), config);
}

void vessel_t::closeAll() {
    // Passing 0 as the new value tells listeners the vessel's MMSI is gone before its pages, lines
    // and offsets are cleared.
    emit mmsiChanged(d->settings.mmsi(), 0);
    d->pages->closeAll();
    d->bearingLines->clearBearingLines();
    d->offsets->clearOffsets();
}

void vessel_t::setCoverageNavAlert(bool alert) {
    // Only a change re-evaluates the alerts.
    if (d->coverageAlert == alert)
        return;
    d->coverageAlert = alert;
    checkNavAlerts();
}

// --- Following the settings, the input device and the current point --------

void vessel_t::handleVesselSettingsChanged() {
    // A new input device discards all position data and input offsets from the old one. It then
    // unhooks the old device and its remote device, and hooks the new one. Its remote device is
    // fetched at once instead of waiting for a signal.
    if (d->settings.inputDevice() != d->inputDevice) {
        clearPositionData();
        d->offsets->clearInputOffsets();
        if (d->inputDevice)
            disconnect(d->inputDevice, nullptr, this, nullptr);
        if (d->remoteDevice)
            disconnect(d->remoteDevice, nullptr, this, nullptr);
        d->remoteDevice = nullptr;
        d->inputDevice = d->settings.inputDevice();
        if (d->inputDevice) {
            connect(d->inputDevice, &QObject::destroyed, this, &vessel_t::noticeInputDeviceDeleted);
            connect(d->inputDevice, &hestrel::device_t::newRemoteDevice, this, &vessel_t::handleNewRemoteDevice);
            handleNewRemoteDevice();
        }
        // Emitted even when the new device is null, so the offset positions are recomputed without
        // the old input offsets.
        emit d->offsets->inputOffsetListChanged();
    }
    if (d->settings.sensorOffset() != d->primaryOffset) {
        clearPositionData();
        // The destroyed connection is kept while the trail offset is the same object, since that
        // connection also serves the trail offset.
        if (d->primaryOffset && d->primaryOffset != d->trailOffset)
            disconnect(d->primaryOffset, &QObject::destroyed, this, &vessel_t::noticeOffsetDeleted);
        d->primaryOffset = d->settings.sensorOffset();
        if (d->primaryOffset)
            connect(d->primaryOffset, &QObject::destroyed, this, &vessel_t::noticeOffsetDeleted,
                    Qt::UniqueConnection);
        // The steer vector always starts at the primary offset.
        d->bearingLines->steerVector().setOffset(d->primaryOffset);
    }
    if (d->isPrimary())
        d->bearingLines->steerVector().setVisible(d->settings.showSteerVector());
    if (d->settings.trailOffset() != d->trailOffset) {
        if (d->trailOffset && d->trailOffset != d->primaryOffset)
            disconnect(d->trailOffset, &QObject::destroyed, this, &vessel_t::noticeOffsetDeleted);
        d->trailOffset = d->settings.trailOffset();
        if (d->trailOffset)
            connect(d->trailOffset, &QObject::destroyed, this, &vessel_t::noticeOffsetDeleted,
                    Qt::UniqueConnection);
    }
    // The datum offset mirrors the name, colour and watch circle from the settings on every
    // settings change.
    offset_t& datum = d->offsets->datumOffset();
    datum.setName(d->settings.datumName());
    datum.setColor(d->settings.shipColor());
    datum.setWatchCircleEnabled(d->settings.watchCircleEnabled());
    datum.setWatchCircle(d->settings.watchCircle());
    if (d->isGhost())
        updateGhostShipPosition();
}

void vessel_t::handleNewRemoteDevice() {
    if (!d->inputDevice)
        return;
    vorn_common_qt::remoteDevice_t* remote = d->inputDevice->remoteDevice();
    // The same remote device means nothing to do. Otherwise the old one is unhooked, and a null
    // remote leaves the vessel with no remote data until the next newRemoteDevice.
    if (remote == d->remoteDevice)
        return;
    if (d->remoteDevice)
        disconnect(d->remoteDevice, nullptr, this, nullptr);
    d->remoteDevice = remote;
    if (!remote)
        return;
    connect(remote, &QObject::destroyed, this, &vessel_t::noticeRemoteDeviceDeleted);
    connect(remote, &vorn_common_qt::remoteDevice_t::inputDeviceOffsetsChanged, this,
            &vessel_t::handleInputDeviceOffsetsChanged);
    // The new remote device's offsets are taken at once.
    handleInputDeviceOffsetsChanged();
}

void vessel_t::handleInputDeviceOffsetsChanged() {
    // Each reported lever arm becomes an offset whose device is found by port id, with raw and
    // adjusted offsets both set to the lever arm. Without a remote device the list is empty.
    std::vector<vorn_common_qt::inputDeviceOffset_t> reported;
    if (d->remoteDevice)
        reported = d->remoteDevice->inputDeviceOffsets();
    std::vector<offset_t> made(reported.size());
    std::vector<offset_t*> list;
    for (size_t i = 0; i < reported.size(); ++i) {
        made[i].setInputDevice(hestrel::deviceStore_t::instance().deviceForPortId(int(reported[i].portId)));
        made[i].setRawOffsets(reported[i].leverArm);
        made[i].setAdjustedOffsets(reported[i].leverArm);
        list.push_back(&made[i]);
    }
    d->offsets->setInputOffsets(list);
    // The input offsets are placed at once from the current filtered datum and attitude, without
    // waiting for the next tick.
    d->offsets->updateOffsetPositions(d->filteredDatum, d->gridHeading, d->pitch, d->roll);
}

void vessel_t::noticeInputDeviceDeleted() { d->inputDevice = nullptr; }
void vessel_t::noticeRemoteDeviceDeleted() { d->remoteDevice = nullptr; }

void vessel_t::updateCurrentPoint() {
    corePoint_t* point = overheadSettings_t::instance().currentPoint();
    // The same point means nothing to do, so range and bearing to it are kept.
    if (point == d->currentPoint)
        return;
    if (d->currentPoint)
        disconnect(d->currentPoint, &QObject::destroyed, this, &vessel_t::noticeCurrentPointDeleted);
    d->currentPoint = point;
    if (point)
        connect(point, &QObject::destroyed, this, &vessel_t::noticeCurrentPointDeleted);
    // Otherwise the destroyed watch moves to the new point, the steer vector aims at it, and range
    // and bearing to the old point are dropped.
    d->bearingLines->steerVector().setPoint(point);
    forgetRangeBearing();
}

void vessel_t::noticeCurrentPointDeleted() {
    d->currentPoint = nullptr;
    // Takes whatever current point the overhead settings hold now, possibly none.
    // Qt::UniqueConnection avoids a second connection if that point is already watched.
    corePoint_t* point = overheadSettings_t::instance().currentPoint();
    d->currentPoint = point;
    if (point)
        connect(point, &QObject::destroyed, this, &vessel_t::noticeCurrentPointDeleted, Qt::UniqueConnection);
    d->bearingLines->steerVector().setPoint(point);
    forgetRangeBearing();
}

// The range and bearing to a point that is no longer current would still
// count as recent for 3 s, and raise proximity alerts about it: they go at
// once, as if never measured.
void vessel_t::forgetRangeBearing() {
    d->store.setValue(dataStoreId_t::rangeToPoint, 0, QVariant());
    d->store.setValue(dataStoreId_t::bearingToPoint, 0, QVariant());
}

void vessel_t::noticeOffsetDeleted(QObject* offset) {
    offset_t* datum = &d->offsets->datumOffset();
    // The datum offset is only destroyed with the vessel itself, and nothing is done before
    // construction ends.
    if (!d->constructed || offset == datum)
        return;
    // The settings have already dropped the offset; the datum offset takes its place.
    if (!d->settings.sensorOffset() || d->settings.sensorOffset() == offset)
        d->settings.setSensorOffset(datum);
    if (!d->settings.trailOffset() || d->settings.trailOffset() == offset)
        d->settings.setTrailOffset(datum);
    updateName();
    if (d->clearTrails)
        d->clearTrails->setEnabled(d->settings.trailDuration() != 0);
    // This emit makes handleVesselSettingsChanged move primaryOffset and trailOffset to the datum
    // offset.
    emit settingsModified();
}

void vessel_t::createBearingLine(const QString& offsetName, const QString& pointName) {
    // An empty name, or a name that matches no point or offset, drops the request without a
    // message.
    if (offsetName.isEmpty() || pointName.isEmpty())
        return;
    corePoint_t* point = bearingLineManager_t::targetForName(pointName);
    offset_t* offset = d->offsets->offsetForName(offsetName);
    if (!point || !offset)
        return;
    bearingLine_t line;
    line.setOffset(offset);
    line.setPoint(point);
    d->bearingLines->addBearingLine(line);
    d->bearingLines->triggerSignal();
}

// --- Clock update ------------------------------------------------------------

void vessel_t::handleClockTimeout() {
    // updateHeading runs before updateDatumPosition, so gridHeading uses the convergence from the
    // previous tick.
    const double now = vorn_common_qt::dataTimestamp();
    updateHeading(now);
    updateAttitude(now);
    updateDatumPosition(now);
    if (!d->remoteDevice) {
        // An input device whose model has gone has no position: say so.
        d->filteredDatum = coordLL_t();
        checkNavAlerts();
        // What follows the primary vessel's position (its outline, coverage
        // and heading deviation) is judged again, so that lights raised
        // before go out as the last values age; the attitude shows no data.
        if (d->isPrimary())
            emit positionChanged();
        if (d->attitude)
            d->attitude->clear();
        return;
    }
    // Smoothing must come first: storePositions, the offsets and updateRangeBearing all read the
    // filtered datum it produces. updateRangeBearing also reads the display offset position that
    // storePositions writes.
    smoothPrimaryOffset(now);
    storePositions(now);
    if (d->isPrimary())
        emit positionChanged();
    d->offsets->updateOffsetPositions(d->filteredDatum, d->gridHeading, d->pitch, d->roll);
    updateRangeBearing(now);
    checkNavAlerts();
    if (d->attitude)
        d->attitude->update(now, d->remoteDevice);
}

void vessel_t::updateHeading(double now) {
    // Reset on every tick, so a heading that is stale, invalid or outside 0..2π leaves -1. For
    // example, heading 1.0 with convergence 0.05 gives grid heading 0.95.
    d->heading = d->gridHeading = -1;
    if (!d->remoteDevice)
        return;
    const auto& item = d->remoteDevice->heading();
    if (!usable(item, now) || !isHeading(item.value))
        return;
    d->heading = item.value;
    d->gridHeading = lxgeodesy::normalizeAzimuth(d->heading - d->convergence);
}

void vessel_t::updateAttitude(double now) {
    // Each value falls back to 0 on its own when its item is not recent and valid.
    d->pitch = d->roll = d->heave = 0;
    if (!d->remoteDevice)
        return;
    if (usable(d->remoteDevice->pitch(), now))
        d->pitch = d->remoteDevice->pitch().value;
    if (usable(d->remoteDevice->roll(), now))
        d->roll = d->remoteDevice->roll().value;
    if (usable(d->remoteDevice->heave(), now))
        d->heave = d->remoteDevice->heave().value;
}

void vessel_t::updateDatumPosition(double now) {
    const auto& geodetics = geodeticSettings_t::instance();
    // Both datums and the height start each tick unset; they are filled only from a recent, valid
    // position that converts to raw.
    d->rawDatum = d->displayDatum = coordLL_t();
    d->height = lxgeodesy::unsetValue;
    if (d->remoteDevice) {
        const auto& item = d->remoteDevice->inputPosition();
        coordLL_t raw;
        if (usable(item, now) && item.value.isValid() &&
            geodetics.inputToRaw(hestrel::geodetics::coordFromPosition(item.value), raw)) {
            d->rawDatum = raw;
            // Convergence stays 0 when the display conversion or its factors fail. In that case
            // raw is set while displayDatum stays invalid.
            d->convergence = 0;
            coordLL_t display;
            if (geodetics.rawToDisplay(raw, display)) {
                d->displayDatum = display;
                lxgeodesy::zone_t::factors_t factors;
                if (geodetics.displayConvergence(display, factors))
                    d->convergence = factors.convergence;
            }
            if (usable(d->remoteDevice->ellipsoidalHeight(), now))
                d->height = d->remoteDevice->ellipsoidalHeight().value;
            return;
        }
    }
    // Without a usable position, the stored positions are overwritten as invalid with the current
    // time.
    resetPositions(now);
}

void vessel_t::resetPositions(double time) {
    // Invalid coordinates stamped with `time` let readers see a fresh "no position" in place of an
    // ageing old one.
    const QVariant ll = llValue(coordLL_t());
    const QVariant xy = xyValue(coordXY_t());
    // A ghost keeps its raw offset position, because updateGhostShipPosition reads that entry back
    // as its source right after resetting.
    if (!d->isGhost())
        d->store.setValue(dataStoreId_t::rawOffsetPosition, time, ll);
    d->store.setValue(dataStoreId_t::displayOffsetPosition, time, ll);
    d->store.setValue(dataStoreId_t::projectedOffsetPosition, time, xy);
    d->store.setValue(dataStoreId_t::rawDatumPosition, time, ll);
    d->store.setValue(dataStoreId_t::displayDatumPosition, time, ll);
    d->store.setValue(dataStoreId_t::projectedDatumPosition, time, xy);
}

void vessel_t::clearPositionData() {
    d->rawDatum = d->filteredDatum = coordLL_t();
    // The filter is emptied, so positions from a former device or offset are not blended with new
    // ones. displayDatum is left for the next tick to reset.
    d->filter.clear();
    d->heading = d->gridHeading = -1;
    d->pitch = d->roll = d->heave = 0;
    d->height = lxgeodesy::unsetValue;
}

void vessel_t::smoothPrimaryOffset(double now) {
    positionFilter_t::input_t in;
    in.now = now;
    in.displayDatumPosition = d->displayDatum;
    in.gridHeading = d->gridHeading;
    in.pitch = d->pitch;
    in.roll = d->roll;
    in.timeConstant = d->settings.posFilterTimeConstant();
    // The step also receives the primary offset, the height and the store.
    d->offsetFiltered = d->filter.step(in, d->primaryOffset, d->height, d->store);
    // Only a complete step gives a filtered datum; after an incomplete one the
    // vessel has none this tick (a stale or missing position is no position),
    // while the raw datum stays the device's own.
    if (d->offsetFiltered) {
        d->filteredDatum = d->filter.filteredDatumPosition();
        d->rawDatum = d->filter.rawDatumPosition();
    } else {
        d->filteredDatum = coordLL_t();
    }
}

void vessel_t::storePositions(double now) {
    const auto& geodetics = geodeticSettings_t::instance();
    // No heading is stored as none at all: a recent 0 would be taken for north.
    if (isHeading(d->heading))
        d->store.setValue(dataStoreId_t::heading, now, d->heading);
    // Pitch, roll and heave are always stored, as 0 when unavailable.
    d->store.setValue(dataStoreId_t::pitch, now, d->pitch);
    d->store.setValue(dataStoreId_t::roll, now, d->roll);
    d->store.setValue(dataStoreId_t::heave, now, d->heave);
    if (d->height != lxgeodesy::unsetValue)
        d->store.setValue(dataStoreId_t::height, now, d->height);
    // Without a raw datum, the datum and offset positions keep their last stored values, which
    // then age.
    if (!d->rawDatum.isValid())
        return;
    d->store.setValue(dataStoreId_t::rawDatumPosition, now, llValue(d->rawDatum));
    // The display datum stored is the filtered one, which is invalid after an incomplete filter
    // step.
    d->store.setValue(dataStoreId_t::displayDatumPosition, now, llValue(d->filteredDatum));
    coordXY_t xy;
    if (geodetics.displayLL2XY(d->filteredDatum, xy))
        d->store.setValue(dataStoreId_t::projectedDatumPosition, now, xyValue(xy));
    if (d->primaryOffset)
        d->primaryOffset->updatePosition(d->filteredDatum);
    if (!d->offsetFiltered) {
        // The primary offset is nowhere this tick: its last filtered position
        // is no position of now.
        d->store.setValue(dataStoreId_t::displayOffsetPosition, now, llValue(coordLL_t()));
        d->store.setValue(dataStoreId_t::rawOffsetPosition, now, llValue(coordLL_t()));
        d->store.setValue(dataStoreId_t::projectedOffsetPosition, now, xyValue(coordXY_t()));
        return;
    }
    // The offset position is stored in display, raw and projected form. Each stage stops at the
    // first failed conversion, leaving the later entries with earlier values.
    const coordLL_t offsetDisplay = d->filter.filteredPosition();
    d->store.setValue(dataStoreId_t::displayOffsetPosition, now, llValue(offsetDisplay));
    coordLL_t offsetRaw;
    if (!geodetics.displayToRaw(offsetDisplay, offsetRaw))
        return;
    d->store.setValue(dataStoreId_t::rawOffsetPosition, now, llValue(offsetRaw));
    coordXY_t offsetXY;
    if (!geodetics.displayLL2XY(offsetDisplay, offsetXY))
        return;
    d->store.setValue(dataStoreId_t::projectedOffsetPosition, now, xyValue(offsetXY));
}

void vessel_t::updateRangeBearing(double now) {
    // Range and bearing are computed only to a current point, and only from a display offset
    // position that is recent and valid.
    if (!d->currentPoint)
        return;
    double time = 0;
    QVariant value;
    if (!d->store.getValue(dataStoreId_t::displayOffsetPosition, time, value) ||
        !vorn_common_qt::isDataRecent(time, now, vorn_common_qt::recentWindow))
        return;
    const coordLL_t from = dataStore_t::toCoordLL(value);
    if (!from.isValid())
        return;
    double range = 0, bearing = 0;
    if (!geodeticSettings_t::instance().displayInverse(from, d->currentPoint->displayRefPosition(), range, bearing))
        return;
    // The range is capped at maximumRangeToPoint. Below minimumRange the bearing is forced to 0;
    // for example, a range of 0.0004 stores bearing 0.
    if (range > maximumRangeToPoint)
        range = maximumRangeToPoint;
    else if (range < minimumRange)
        bearing = 0;
    d->store.setValue(dataStoreId_t::rangeToPoint, now, range);
    d->store.setValue(dataStoreId_t::bearingToPoint, now, bearing);
}

void vessel_t::checkNavAlerts() {
    // Only the primary vessel with an input device raises navigation alerts.
    if (!d->isPrimary() || !d->inputDevice)
        return;
    // The cause the operator can act on: a current device position without a
    // heading is no heading, also when a lever arm leaves the filtered
    // position without its offset.
    navAlertType_t raised;
    // Checks run in priority order, so only the first failing condition is reported. For example,
    // a valid display datum with heading -1 gives navNoHeading even when the filtered datum is
    // also invalid.
    if (!d->displayDatum.isValid())
        raised = navNoPosition;
    else if (d->heading < 0)
        raised = navNoHeading;
    else if (!d->filteredDatum.isValid())
        raised = navNoPosition;
    else if (d->coverageAlert)
        raised = navCoverage;
    else {
        if (d->navAlertRaised) {
            d->navAlertRaised = false;
            emit clearNavAlerts();
        }
        return;
    }
    d->navAlertRaised = true;
    // navAlert is emitted on every call while a condition holds; clearNavAlerts is emitted only on
    // the first call after recovery.
    emit navAlert(raised);
}

void vessel_t::updateVesselPolygon() {
    d->polygon.clear();
    // The outline is built only with a grid heading and a display datum. Each boundary point is
    // rotated by the grid heading, and a point whose conversion fails is left out.
    if (d->gridHeading >= 0 && d->displayDatum.isValid()) {
        for (offset_t& boundary : d->settings.shipBoundaries()) {
            boundary.setAdjustedOffsets(vorn_common_qt::rotateZ(boundary.rawOffsets(), d->gridHeading));
            coordXY_t xy;
            if (datumLL2SensorXY(&boundary, d->displayDatum, xy))
                d->polygon.append(QPointF(xy.x, xy.y));
        }
    }
    // The outline is rebuilt for every vessel type, but only the primary and ghost announce it.
    if (d->isPrimary() || d->isGhost())
        emit vesselPolygonChanged();
}

void vessel_t::updateSensorOffsetPosition() {
    if (!d->primaryOffset)
        return;
    // This uses the unfiltered display datum, on offset list changes between ticks.
    d->primaryOffset->calculateAdjustedOffsets(d->gridHeading, d->pitch, d->roll);
    d->primaryOffset->updatePosition(d->displayDatum);
}

void vessel_t::updateOffsetPositions() {
    d->offsets->updateOffsetPositions(d->filteredDatum, d->gridHeading, d->pitch, d->roll);
}

void vessel_t::updateGhostShipPosition() {
    // A ghost has no remote device. It starts from the heading and raw offset position held in its
    // store; this also runs when the display coordinate system changes.
    const auto& geodetics = geodeticSettings_t::instance();
    // Every other position is cleared with time 0 before being filled again.
    resetPositions(0);
    double time = 0;
    QVariant hdgValue, rawValue;
    // Both the heading and the raw offset position must be stored, otherwise every position stays
    // cleared.
    if (!d->store.getValue(dataStoreId_t::heading, time, hdgValue) || !d->store.getValue(dataStoreId_t::rawOffsetPosition, time, rawValue))
        return;
    const double hdg = hdgValue.toDouble();
    const coordLL_t raw = dataStore_t::toCoordLL(rawValue);
    coordLL_t display;
    if (!geodetics.rawToDisplay(raw, display))
        return;
    d->store.setValue(dataStoreId_t::displayOffsetPosition, 0, llValue(display));
    // A NaN heading or an invalid raw position stops here, after only the display offset position
    // has been stored.
    if (std::isnan(hdg) || !raw.isValid())
        return;
    coordXY_t xy;
    if (geodetics.displayLL2XY(display, xy))
        d->store.setValue(dataStoreId_t::projectedOffsetPosition, 0, xyValue(xy));
    lxgeodesy::zone_t::factors_t factors;
    // Convergence is 0 when its factors cannot be computed.
    d->convergence = geodetics.displayConvergence(display, factors) ? factors.convergence : 0;
    d->gridHeading = lxgeodesy::normalizeAzimuth(hdg - d->convergence);
    if (d->primaryOffset)
        d->primaryOffset->calculateAdjustedOffsets(d->gridHeading, 0, 0);
    coordLL_t datum;
    // The datum is derived backwards from the sensor position through the primary offset.
    sensorLL2DatumLL(d->primaryOffset, display, datum);
    coordXY_t datumXY;
    if (geodetics.displayLL2XY(datum, datumXY))
        d->store.setValue(dataStoreId_t::projectedDatumPosition, 0, xyValue(datumXY));
    if (d->primaryOffset)
        d->primaryOffset->updatePosition(datum);
    coordLL_t rawDatum;
    if (!geodetics.displayToRaw(datum, rawDatum))
        return;
    d->store.setValue(dataStoreId_t::rawDatumPosition, 0, llValue(rawDatum));
    // The vessel's own fields are set only when the datum also converts to raw; on failure they
    // keep their former values.
    d->rawDatum = rawDatum;
    d->displayDatum = d->filteredDatum = datum;
    d->heading = hdg;
    d->pitch = d->roll = 0;
    d->offsets->updateOffsetPositions(d->filteredDatum, d->gridHeading, d->pitch, d->roll);
    emit positionChanged();
}

}
