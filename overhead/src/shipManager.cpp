/*
 * Owns the vessels the overhead display knows: one primary vessel, a hidden ghost vessel that
 * copies the primary's shape, datum and offsets, named auxiliary vessels, and AIS vessels made
 * from an AIS device's model. Every primary position change recomputes the ghost coverage and the
 * heading deviation for alertManager_t and moves the AIS range filter. Vessel settings are saved
 * to and loaded from a configuration, and bearing lines to the project's bearingLines.ini. For AIS
 * it follows the first AIS device found. It creates one vessel per target and keeps own vessels'
 * MMSIs out of the model. Vessels left by a vanished model are purged by a one-second timer once
 * they age out.
 */
#include <hestrel-overhead1/shipManager.h>

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>

#include <hestrel-geodetics1/positionCoord.h>
#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxgeodesy1/angles.h>
#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/geometry.h>
#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace hestrel::overhead {

const QString GHOST_SHIP_NAME = QStringLiteral("Ghost Ship");

namespace {

const QColor ghostColor(119, 88, 179);

// The vessel's heading from its store: present and (but for the ghost ship,
// whose values carry time 0) at most 3 s old.
bool storedHeading(vessel_t* vessel, double& heading) {
    double time = 0;
    QVariant value;
    if (!vessel->dataStore().getValue(dataStoreId_t::heading, time, value))
        return false;
    if (vessel->type() != vesselGhost &&
        !vorn_common_qt::isDataRecent(time, vorn_common_qt::dataTimestamp(), vorn_common_qt::recentWindow))
        return false;
    heading = value.toDouble();
    // Accepts only 0 to 2π inclusive; any other stored value counts as no heading.
    return heading >= 0 && heading <= 2 * M_PI;
}

}

struct shipManager_t::private_t {
    QString bearingLinesFile;
    vessel_t* primary = nullptr;
    vessel_t* ghost = nullptr;
    std::vector<vessel_t*> auxiliary;
    std::vector<aisVessel_t*> ais;
    // Becomes null when the device is destroyed, which lets handleDeviceAdded adopt another AIS
    // device.
    QPointer<hestrel::device_t> aisDevice;
    vorn_common_qt::remoteController_t* controller = nullptr;
    double coverage = 0;
    double minCoverage = 0;
    double headingDeviation = 0;
    bool deviceConnectionsMade = false;
    // The AIS model's maximum age, kept for the vessels it leaves behind.
    double aisMaxAge = vorn_common_qt::aisConfig_t().maximumAge;
    // Runs only while some AIS vessel has lost its model target.
    QTimer* orphanPurge = nullptr;

    // Null when there is no AIS device, or when its remote device is not an AIS model.
    vorn_common_qt::remoteAisDevice_t* aisModel() const {
        return aisDevice ? qobject_cast<vorn_common_qt::remoteAisDevice_t*>(aisDevice->remoteDevice()) : nullptr;
    }
};

// Created on first use and never deleted.
shipManager_t& shipManager_t::instance() {
    static shipManager_t* manager = new shipManager_t;
    return *manager;
}

shipManager_t::shipManager_t(QObject* parent) : QObject(parent), d(new private_t) {
    // Checks orphaned AIS vessels once a second once started.
    d->orphanPurge = new QTimer(this);
    d->orphanPurge->setInterval(1000);
    connect(d->orphanPurge, &QTimer::timeout, this, &shipManager_t::purgeOrphanedAisVessels);
    d->primary = new vessel_t(vesselPrimary);
    d->ghost = new vessel_t(vesselGhost);
    vesselSettings_t primarySettings(d->primary->vesselSettings());
    primarySettings.setShipName(tr("Primary Vessel"));
    d->primary->setVesselSettings(primarySettings);
    vesselSettings_t ghostSettings(d->ghost->vesselSettings());
    ghostSettings.setShipName(GHOST_SHIP_NAME);
    ghostSettings.setShipColor(ghostColor);
    // The ghost starts hidden, with no trail and no position filtering.
    ghostSettings.setTrailDuration(0);
    ghostSettings.setVisible(false);
    ghostSettings.setPosFilterTimeConstant(0);
    d->ghost->setVesselSettings(ghostSettings);

    connect(d->primary, &vessel_t::settingsModified, this, &shipManager_t::handlePrimarySettingsChanged);
    connect(&d->primary->offsetManager(), &offsetManager_t::offsetListChanged, this,
            &shipManager_t::handlePrimaryOffsetsChanged);
    connect(&d->primary->offsetManager(), &offsetManager_t::inputOffsetListChanged, this,
            &shipManager_t::handlePrimaryInputOffsetsChanged);
    connect(d->primary, &vessel_t::configurationModified, this, &shipManager_t::configurationModified);
    connect(d->ghost, &vessel_t::configurationModified, this, &shipManager_t::configurationModified);
    connect(d->primary, &vessel_t::projectConfigurationModified, this, &shipManager_t::projectConfigurationModified);
    connect(&hestrel::deviceStore_t::instance(), &hestrel::deviceStore_t::deviceAdded, this,
            &shipManager_t::handleDeviceAdded);
    connect(d->primary, &vessel_t::newAlertMessage, this, &shipManager_t::newAlertMessage);
    connect(d->primary, &vessel_t::navAlert, &alertManager_t::instance(), &alertManager_t::handleNavAlert);
    connect(d->primary, &vessel_t::clearNavAlerts, &alertManager_t::instance(), &alertManager_t::handleClearNavAlerts);
    // Every rebuild of either outline reconsiders the coverage.
    connect(d->primary, &vessel_t::vesselPolygonChanged, this, &shipManager_t::updateCoveragePercentage);
    connect(d->ghost, &vessel_t::vesselPolygonChanged, this, &shipManager_t::updateCoveragePercentage);
    // The range filter follows the primary vessel whether or not a device was
    // ever added: one connection for the manager's life.
    connect(d->primary, &vessel_t::positionChanged, this, &shipManager_t::handlePrimaryPositionChanged);
    connect(d->primary, &vessel_t::mmsiChanged, this, &shipManager_t::handleVesselMmsiChanged);
}

shipManager_t::~shipManager_t() {
    closeAll();
    delete d;
}

vessel_t* shipManager_t::primaryVessel() const { return d->primary; }
vessel_t* shipManager_t::ghostVessel() const { return d->ghost; }
const std::vector<vessel_t*>& shipManager_t::auxiliaryVessels() const { return d->auxiliary; }
const std::vector<aisVessel_t*>& shipManager_t::aisVessels() const { return d->ais; }

// Exact name match; returns the first vessel found, or null.
vessel_t* shipManager_t::auxiliaryVessel(const QString& name) const {
    for (vessel_t* v : d->auxiliary)
        if (v->shipName() == name)
            return v;
    return nullptr;
}

aisVessel_t* shipManager_t::aisVessel(unsigned mmsi) const {
    for (aisVessel_t* v : d->ais)
        if (v->vesselSettings().mmsi() == mmsi)
            return v;
    return nullptr;
}

// Returns false for a null vessel or a name already in use. The caller then still owns the vessel,
// as loadSettings shows by deleting it.
bool shipManager_t::addAuxiliaryVessel(vessel_t* vessel) {
    if (!vessel)
        return false;
    // Names that would share settings keys count as the same name.
    for (const vessel_t* v : d->auxiliary)
        if (isSameVesselName(v->shipName(), vessel->shipName()))
            return false;
    connect(vessel, &vessel_t::configurationModified, this, &shipManager_t::configurationModified);
    connect(vessel, &vessel_t::projectConfigurationModified, this, &shipManager_t::projectConfigurationModified);
    connect(vessel, &vessel_t::newAlertMessage, this, &shipManager_t::newAlertMessage);
    connect(vessel, &vessel_t::mmsiChanged, this, &shipManager_t::handleVesselMmsiChanged);
    vessel->setController(d->controller);
    d->auxiliary.push_back(vessel);
    // A vessel loaded from the settings announced its MMSI before anyone listened.
    handleVesselMmsiChanged(0, vessel->vesselSettings().mmsi());
    emit auxiliaryVesselsModified();
    return true;
}

// The signal is emitted even when no vessel has that name, though not when the list is empty.
void shipManager_t::deleteAuxiliaryVessel(const QString& name) {
    if (d->auxiliary.empty())
        return;
    auto it = std::find_if(d->auxiliary.begin(), d->auxiliary.end(),
                           [&](const vessel_t* v) { return v->shipName() == name; });
    if (it != d->auxiliary.end()) {
        vessel_t* vessel = *it;
        vessel->closeAll();
        d->auxiliary.erase(it);
        delete vessel;
    }
    emit auxiliaryVesselsModified();
}

void shipManager_t::clearAuxiliaryVessels() {
    std::vector<vessel_t*> vessels;
    // The list is emptied before any vessel closes, so anything reached during closeAll already
    // sees it without them.
    vessels.swap(d->auxiliary);
    for (vessel_t* v : vessels) {
        v->closeAll();
        delete v;
    }
    emit auxiliaryVesselsModified();
}

void shipManager_t::clearAisVessels() {
    std::vector<aisVessel_t*> vessels;
    vessels.swap(d->ais);
    for (aisVessel_t* v : vessels) {
        v->closeAll();
        delete v;
    }
}

// Only the primary vessel and auxiliaries added later get the controller. Vessels already in the
// list and the ghost keep theirs.
void shipManager_t::setController(vorn_common_qt::remoteController_t* controller) {
    d->controller = controller;
    if (d->primary)
        d->primary->setController(controller);
}

double shipManager_t::primaryToGhostCoveragePercent() const { return d->coverage; }
double shipManager_t::primaryToGhostMinCoverage() const { return d->minCoverage; }
double shipManager_t::primaryHeadingDeviation() const { return d->headingDeviation; }

void shipManager_t::setPrimaryToGhostMinCoverage(double coverage) {
    // Rejects values outside 0 to 1, NaN (its comparisons are false), and unchanged values; only
    // an actual change is signalled.
    if (!(coverage >= 0 && coverage <= 1) || coverage == d->minCoverage)
        return;
    d->minCoverage = coverage;
    emit primaryToGhostMinCoverageModified(coverage);
}

// --- Ghost ship in step with the primary vessel -------------------------------

void shipManager_t::handlePrimarySettingsChanged() {
    // Points are copied only for a custom shape. Live mode is off exactly when the primary's input
    // device has the simulator device type.
    if (!d->primary || !d->ghost)
        return;
    const vesselSettings_t& primary = d->primary->vesselSettings();
    vesselSettings_t ghost(d->ghost->vesselSettings());
    if (primary.shipShapeType() == shipShapeCustom)
        ghost.setPoints(primary.shipPoints());
    ghost.setShipShapeType(primary.shipShapeType());
    ghost.setDatumName(primary.datumName());
    d->ghost->setVesselSettings(ghost);

    const hestrel::device_t* input = primary.inputDevice();
    const vorn_common_qt::deviceInfo_t* sim =
        vorn_common_qt::allDeviceInfo_t::instance().findByNewType(vorn_common_qt::deviceNameSim);
    const bool simulated = input && sim && input->deviceType() == sim->typeName;
    overheadSettings_t::instance().setLiveMode(!simulated);
}

void shipManager_t::handlePrimaryOffsetsChanged() {
    if (!d->primary || !d->ghost)
        return;
    // The ghost's sensor offset is remembered by name, because setOffsets replaces the offset
    // objects, and it is then looked up again in the new list.
    const offset_t* ghostPrimary = d->ghost->vesselSettings().sensorOffset();
    const QString ghostPrimaryName = ghostPrimary ? ghostPrimary->name() : QString();
    const offset_t* primaryPrimary = d->primary->vesselSettings().sensorOffset();
    offsetManager_t& ghostOffsets = d->ghost->offsetManager();
    ghostOffsets.setOffsets(d->primary->offsetManager().offsets());
    if (primaryPrimary)
        if (offset_t* copy = ghostOffsets.offsetForName(primaryPrimary->name()))
            copy->setCurrentOffset(false);
    vesselSettings_t ghost(d->ghost->vesselSettings());
    ghost.setSensorOffset(ghostOffsets.offsetForName(ghostPrimaryName));
    d->ghost->setVesselSettings(ghost);
}

void shipManager_t::handlePrimaryInputOffsetsChanged() {
    if (!d->primary || !d->ghost)
        return;
    // The ghost recomputes its offset positions at once from the new input offsets.
    d->ghost->offsetManager().setInputOffsets(d->primary->offsetManager().inputOffsets());
    d->ghost->updateOffsetPositions();
}

// --- Coverage and heading deviation ------------------------------------------

double shipManager_t::calculateCoveragePercentage() const {
    // The result is a fraction, not a percentage: the share of the primary outline's area that
    // overlaps the ghost, scaled by how far apart the headings are. For example, 80% overlap with
    // headings 90° apart gives 0.8 × 0.5 = 0.4. Headings 180° apart reach the 0.01 floor. A hidden
    // vessel, no overlap or a missing heading gives 0.
    vessel_t* p = d->primary;
    vessel_t* g = d->ghost;
    if (!p || !g || !p->vesselSettings().isVisible() || !g->vesselSettings().isVisible())
        return 0;
    const QPolygonF overlap = p->vesselPolygon().intersected(g->vesselPolygon());
    if (overlap.isEmpty())
        return 0;
    const double area = vorn_common_qt::calcPolygonArea(p->vesselPolygon(), false);
    if (area <= 0)
        return 0;
    const double ratio = vorn_common_qt::calcPolygonArea(overlap, false) / area;
    double hp = 0, hg = 0;
    if (!storedHeading(p, hp) || !storedHeading(g, hg))
        return 0;
    const double difference = std::fabs(hg - hp) * 180 / M_PI;
    // The 0.01 floor keeps an overlapping outline from scoring exactly 0.
    const double factor = std::max(0.01, std::fabs(180 - difference) / 180);
    return ratio * factor;
}

void shipManager_t::updateCoveragePercentage() {
    if (!d->primary)
        return;
    // A minimum of 0 turns the check off: the alert is cleared, and neither the coverage nor
    // alertManager_t is updated.
    if (d->minCoverage == 0) {
        d->primary->setCoverageNavAlert(false);
        return;
    }
    d->coverage = calculateCoveragePercentage();
    alertManager_t::instance().setGhostCoverage(d->coverage, d->minCoverage);
    // No overlap at all is the worst coverage, not an absent one, while the
    // ghost ship is in use.
    const bool ghostInUse = d->ghost && d->ghost->vesselSettings().isVisible();
    d->primary->setCoverageNavAlert(ghostInUse && d->minCoverage > d->coverage);
}

// Gives the smaller angle between the stored heading and the desired heading, in radians from 0 to
// π. A heading of 350° against 10° gives a difference of 340°, which wraps to -20° and returns 20°
// in radians.
double shipManager_t::calculateHeadingDeviation() const {
    vessel_t* p = d->primary;
    double heading = 0;
    if (!p || !p->vesselSettings().isVisible() || !storedHeading(p, heading))
        return 0;
    double difference = lxgeodesy::normalizeAzimuth(heading) - lxgeodesy::normalizeAzimuth(p->vesselSettings().desiredHeading());
    if (difference > M_PI)
        difference -= 2 * M_PI;
    else if (difference <= -M_PI)
        difference += 2 * M_PI;
    return std::fabs(difference);
}

void shipManager_t::updateHeadingDeviation() {
    d->headingDeviation = calculateHeadingDeviation();
    alertManager_t::instance().checkHeadingDeviationAlerts(d->headingDeviation);
}

// The position signal is the one trigger for all three updates.
void shipManager_t::handlePrimaryPositionChanged() {
    updateCoveragePercentage();
    updateHeadingDeviation();
    updateAisFilterPosition();
}

// --- Settings and project --------------------------------------------------------

void shipManager_t::saveSettings(lxconfig::config_t& config) {
    if (!d->primary || !d->ghost)
        return;
    config.setValue("primary_vessel_name", d->primary->shipName());
    d->primary->saveSettings(config);
    d->ghost->saveSettings(config);
    for (size_t n = 0; n < d->auxiliary.size(); ++n) {
        config.setValue("auxiliary_vessel_" + std::to_string(n), d->auxiliary[n]->shipName());
        d->auxiliary[n]->saveSettings(config);
    }
}

// The primary is first reset to fresh defaults, so settings missing from the file do not carry
// over from the previous configuration. Reading auxiliary vessels stops at the first missing
// index. A duplicate name is rejected and its vessel deleted.
void shipManager_t::loadSettings(lxconfig::config_t& config) {
    QString name;
    if (!d->primary || !d->ghost || !config.getValue("primary_vessel_name", name))
        return;
    // Defaults, with the datum as primary and trail offset until the file
    // names others: without one the vessel has no primary offset position.
    vesselSettings_t fresh;
    fresh.setShipName(name);
    fresh.setSensorOffset(&d->primary->offsetManager().datumOffset());
    fresh.setTrailOffset(&d->primary->offsetManager().datumOffset());
    d->primary->setVesselSettings(fresh);
    d->ghost->loadSettings(config);
    d->primary->loadSettings(config);
    clearAuxiliaryVessels();
    for (unsigned n = 0; config.getValue("auxiliary_vessel_" + std::to_string(n), name); ++n) {
        auto* vessel = new vessel_t(vesselAuxiliary);
        vesselSettings_t settings(vessel->vesselSettings());
        settings.setShipName(name);
        vessel->setVesselSettings(settings);
        vessel->loadSettings(config);
        if (!addAuxiliaryVessel(vessel))
            delete vessel;
    }
    emit auxiliaryVesselsModified();
}

void shipManager_t::handleNewProject() {
    const QString project = projectManager_t::instance().currentProjectPath();
    if (project.isEmpty())
        return;
    // The path is kept even when reading fails, so saveProjectSettings still writes there later.
    d->bearingLinesFile = vorn_common_qt::normalizePath(project) + QStringLiteral("bearingLines.ini");
    lxconfig::config_t config;
    if (!config.read(d->bearingLinesFile))
        return;
    if (d->primary)
        d->primary->loadBearingLines(config);
    for (vessel_t* v : d->auxiliary)
        v->loadBearingLines(config);
}

void shipManager_t::saveProjectSettings() {
    // Does nothing until a project has set the bearing lines path.
    if (d->bearingLinesFile.isEmpty())
        return;
    lxconfig::config_t config;
    if (d->primary)
        d->primary->saveBearingLines(config);
    for (vessel_t* v : d->auxiliary)
        v->saveBearingLines(config);
    if (!config.write(d->bearingLinesFile))
        qDebug("Failed to save bearing lines");
}

void shipManager_t::closeAll() {
    // Each pointer is cleared before its vessel closes, so handlers run during teardown hit their
    // null checks instead of a dying vessel.
    for (vessel_t** v : {&d->primary, &d->ghost}) {
        if (!*v)
            continue;
        vessel_t* vessel = *v;
        *v = nullptr;
        vessel->closeAll();
        delete vessel;
    }
    clearAuxiliaryVessels();
    clearAisVessels();
}

// --- AIS vessels ------------------------------------------------------------------

void shipManager_t::handleDeviceAdded() {
    // Only the first AIS device is followed; others are ignored while it exists.
    if (d->aisDevice)
        return;
    // Scans the whole store, since the added device is not passed in.
    for (hestrel::device_t* device : hestrel::deviceStore_t::instance().devices()) {
        if (device->deviceType() != vorn_common_qt::deviceNameAis)
            continue;
        d->aisDevice = device;
        connect(device, &QObject::destroyed, this, &shipManager_t::handleAisDeviceDestroyed);
        connect(device, &hestrel::device_t::newRemoteDevice, this, &shipManager_t::handleAisDeviceRemoteDevice);
        handleAisDeviceRemoteDevice();
        return;
    }
}

void shipManager_t::handleAisDeviceRemoteDevice() {
    vorn_common_qt::remoteAisDevice_t* model = d->aisModel();
    if (!model)
        return;
    // UniqueConnection because this runs again on every newRemoteDevice and may see the same model
    // twice.
    connect(model, &vorn_common_qt::remoteAisDevice_t::newMmsi, this, &shipManager_t::handleNewAisMmsi,
            Qt::UniqueConnection);
    connect(model, &vorn_common_qt::remoteAisDevice_t::mmsiDestroyed, this, &shipManager_t::handlePurgeAisMmsi,
            Qt::UniqueConnection);
    connect(model, &vorn_common_qt::remoteAisDevice_t::configUpdated, this, &shipManager_t::handleAisConfigUpdated,
            Qt::UniqueConnection);
    // Reads the model's maximum age right away, before any configuration update arrives.
    handleAisConfigUpdated();
    // The model's targets are its children and still whole when it announces
    // its end: the vessels take their last report time from them.
    connect(model, &QObject::destroyed, this, &shipManager_t::handleAisModelDestroyed, Qt::UniqueConnection);
    // A new model excludes nothing yet.
    for (const vessel_t* own : ownVessels())
        handleVesselMmsiChanged(0, own->vesselSettings().mmsi());
}

void shipManager_t::handleAisConfigUpdated() {
    if (vorn_common_qt::remoteAisDevice_t* model = d->aisModel())
        d->aisMaxAge = model->config().maximumAge;
}

void shipManager_t::handleAisModelDestroyed() {
    // Each vessel lets go of its target but stays listed. The timer then ages it out.
    for (aisVessel_t* v : d->ais)
        v->releaseAisMmsi();
    if (!d->ais.empty())
        d->orphanPurge->start();
}

// A vessel whose target went with its model ages as the target would have:
// unreported for the maximum age, it goes.
void shipManager_t::purgeOrphanedAisVessels() {
    const double now = vorn_common_qt::dataTimestamp();
    // MMSIs are collected first, because purging erases from the list being scanned.
    std::vector<unsigned> expired;
    for (const aisVessel_t* v : d->ais)
        if (!v->aisMmsi() && !vorn_common_qt::isDataRecent(v->lastHeard(), now, d->aisMaxAge))
            expired.push_back(v->vesselSettings().mmsi());
    for (unsigned mmsi : expired)
        handlePurgeAisMmsi(mmsi);
    // The timer stops once no vessel is left without a target.
    if (std::none_of(d->ais.begin(), d->ais.end(), [](const aisVessel_t* v) { return !v->aisMmsi(); }))
        d->orphanPurge->stop();
}

void shipManager_t::handleAisDeviceDestroyed() {
    // Losing the device removes every AIS vessel, orphaned or not.
    d->aisDevice = nullptr;
    d->orphanPurge->stop();
    clearAisVessels();
    emit aisVesselsModified();
}

// A null target is ignored. A second target with the MMSI of a vessel that still has one is only
// logged.
void shipManager_t::handleNewAisMmsi(const vorn_common_qt::aisMmsi_t* target) {
    if (!target)
        return;
    if (aisVessel_t* vessel = aisVessel(target->mmsi())) {
        // The target of a model that went: the vessel follows the new one.
        if (!vessel->aisMmsi())
            vessel->setAisMmsi(target);
        else
            qDebug("handleNewAisMmsi: Vessel exists for %u", target->mmsi());
        return;
    }
    d->ais.push_back(new aisVessel_t(target));
    emit aisVesselsModified();
}

// Logs an MMSI with no vessel and changes nothing. A found vessel is removed from the list before
// it is deleted.
void shipManager_t::handlePurgeAisMmsi(unsigned mmsi) {
    auto it = std::find_if(d->ais.begin(), d->ais.end(),
                           [mmsi](const aisVessel_t* v) { return v->vesselSettings().mmsi() == mmsi; });
    if (it == d->ais.end()) {
        qDebug("handlePurgeAisMmsi: No vessel for %u", mmsi);
        return;
    }
    aisVessel_t* vessel = *it;
    d->ais.erase(it);
    delete vessel;
    emit aisVesselsModified();
}

// Own vessels are never shown twice: their MMSIs stay out of the AIS model's
// targets, and a vessel of that MMSI goes (also one kept from a model that went).
void shipManager_t::handleVesselMmsiChanged(unsigned oldMmsi, unsigned newMmsi) {
    if (vorn_common_qt::remoteAisDevice_t* model = d->aisModel()) {
        // 0 means no MMSI, so nothing is excluded or released for it.
        if (oldMmsi != 0)
            model->setMmsiExcluded(oldMmsi, false);
        if (newMmsi != 0)
            model->setMmsiExcluded(newMmsi, true);
    }
    if (newMmsi != 0 && aisVessel(newMmsi))
        handlePurgeAisMmsi(newMmsi);
}

// The primary comes first, followed by the auxiliaries in list order.
std::vector<vessel_t*> shipManager_t::ownVessels() const {
    std::vector<vessel_t*> own(d->auxiliary);
    if (d->primary)
        own.insert(own.begin(), d->primary);
    return own;
}

void shipManager_t::updateAisFilterPosition() {
    vorn_common_qt::remoteAisDevice_t* model = d->aisModel();
    if (!model || !d->primary)
        return;
    lxgeodesy::coordLL_t position;
    double time = 0;
    QVariant value;
    // Without a recent raw position, an unset position is passed to the filter.
    if (d->primary->dataStore().getValue(rawOffsetPosition, time, value) &&
        vorn_common_qt::isDataRecent(time, vorn_common_qt::dataTimestamp(), vorn_common_qt::recentWindow))
        position = dataStore_t::toCoordLL(value);
    model->setFilterPosition(hestrel::geodetics::positionFromCoord(position));
}

}
