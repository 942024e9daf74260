/*
 * Holds one vessel's display, outline and input settings behind a private struct, and saves or
 * loads them under a key prefix. Offsets and the input device are held without ownership and
 * watched through their destroyed signals. A lost device leaves its port behind as pending, so it
 * can be taken again and still be saved. The outline comes from a preset type or custom points and
 * is kept three ways: the point list, one boundary offset per point, and a closed painter path.
 * copyFrom drives the copy constructor and assignment through the same setters, so watching and
 * flags follow the source.
 */
#include <hestrel-overhead1/vesselSettings.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>

namespace hestrel::overhead {

namespace {
// Example: "Sea Star" becomes "sea_star".
QString keyName(const QString& vesselName) {
    return QString(vesselName).replace(QLatin1Char(' '), QLatin1Char('_')).toLower();
}
}

// Example: "Sea Star" gives "vessel_sea_star_".
std::string vesselKeyPrefix(const QString& vesselName) {
    return "vessel_" + keyName(vesselName).toStdString() + "_";
}

// Names that differ only in case or in spaces versus underscores match: "Sea Star" equals
// "sea_star".
bool isSameVesselName(const QString& a, const QString& b) { return keyName(a) == keyName(b); }

struct vesselSettings_t::private_t {
    QString shipName;
    unsigned mmsi = 0;
    QString status;
    bool watchCircleEnabled = false;
    double watchCircle = 10.0;
    QString datumName = QStringLiteral("CRP");
    QColor shipColor = QColor(Qt::white);
    bool visible = true;
    shipShapeType_t shipShapeType = shipShapeCustom;   // the constructor sets the drill ship
    lxgeoview::shape_t shipShape;
    // Not owned; noticeInputDeviceDeleted nulls it when the device is destroyed.
    hestrel::device_t* inputDevice = nullptr;
    // The input device's port: a device the engine drops is taken again
    // when its port comes back.
    int inputPortId = -1;
    // A stored input device whose port the engine has not reported yet.
    int pendingPortId = -1;
    // Not owned, and may point to the same offset as trailOffset; noticeOffsetDeleted nulls both
    // when it is destroyed.
    offset_t* sensorOffset = nullptr;
    offset_t* trailOffset = nullptr;
    // Kept in step with shipBoundaries by setPoints and clearPoints: one boundary offset per
    // point.
    QVector<QPointF> shipPoints;
    std::vector<offset_t> shipBoundaries;
    bool showPositionPrediction = false;
    unsigned positionPredictionTime = 3600;
    unsigned trailDuration = 60;
    bool showSteerVector = false;
    bool showEdgeBadge = true;
    unsigned posFilterTimeConstant = 1;
    bool showHeadingLine = false;
    double desiredHeading = 0;
};

// The struct starts as custom so that this call differs from it, passes the equality check and
// fills the drill-ship points.
vesselSettings_t::vesselSettings_t() : d(new private_t) { setShipShapeType(shipShapeDrillShip); }

// The QObject base is fresh, so the source's connections and parent are not copied; only the
// settings are.
vesselSettings_t::vesselSettings_t(const vesselSettings_t& other) : QObject(), d(new private_t) {
    setShipShapeType(shipShapeDrillShip);
    copyFrom(other);
}

vesselSettings_t& vesselSettings_t::operator=(const vesselSettings_t& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Copies come and go (every page's Apply makes some): the current-offset
// flag of the primary offset is left alone here, for the live settings still
// hold that offset; its vessel clears the flag when it lets the offset go.
// Watching the offsets and the device ends with the object.
vesselSettings_t::~vesselSettings_t() { delete d; }

void vesselSettings_t::copyFrom(const vesselSettings_t& other) {
    const private_t& o = *other.d;
    d->shipName = o.shipName;
    // setMmsi emits mmsiChanged only when the value really changes.
    setMmsi(o.mmsi);
    d->status = o.status;
    d->watchCircleEnabled = o.watchCircleEnabled;
    d->watchCircle = o.watchCircle;
    d->datumName = o.datumName;
    d->shipColor = o.shipColor;
    d->visible = o.visible;
    d->showPositionPrediction = o.showPositionPrediction;
    d->positionPredictionTime = o.positionPredictionTime;
    d->trailDuration = o.trailDuration;
    d->showSteerVector = o.showSteerVector;
    d->showEdgeBadge = o.showEdgeBadge;
    d->posFilterTimeConstant = o.posFilterTimeConstant;
    d->showHeadingLine = o.showHeadingLine;
    d->desiredHeading = o.desiredHeading;
    // The setters move the watching to the new offsets and set the current flag on the sensor
    // offset.
    setSensorOffset(o.sensorOffset);
    setTrailOffset(o.trailOffset);
    // The source's stored port goes along, not the device's present port. Binding clears the
    // pending port, so it is restored on the next line.
    bindInputDevice(o.inputDevice, o.inputPortId);
    d->pendingPortId = o.pendingPortId;
    // The outline always follows the source's, also when the presets agree
    // but the custom points differ.
    setShipShapeType(o.shipShapeType);
    // With equal presets setShipShapeType returns early, so differing points are set here. A
    // custom source always passes its points.
    if (o.shipShapeType == shipShapeCustom || d->shipPoints != o.shipPoints)
        setPoints(o.shipPoints);
    // Assigned after the points, so the source's shape wins over the path setPoints just built,
    // including a shape from createShipShape.
    d->shipShape = o.shipShape;
}

const QString& vesselSettings_t::shipName() const { return d->shipName; }
unsigned vesselSettings_t::mmsi() const { return d->mmsi; }
const QString& vesselSettings_t::status() const { return d->status; }
bool vesselSettings_t::watchCircleEnabled() const { return d->watchCircleEnabled; }
double vesselSettings_t::watchCircle() const { return d->watchCircle; }
const QString& vesselSettings_t::datumName() const { return d->datumName; }
const QColor& vesselSettings_t::shipColor() const { return d->shipColor; }
bool vesselSettings_t::isVisible() const { return d->visible; }
shipShapeType_t vesselSettings_t::shipShapeType() const { return d->shipShapeType; }
lxgeoview::shape_t vesselSettings_t::shipShape() const { return d->shipShape; }
hestrel::device_t* vesselSettings_t::inputDevice() const { return d->inputDevice; }
int vesselSettings_t::pendingInputPortId() const { return d->pendingPortId; }
offset_t* vesselSettings_t::sensorOffset() const { return d->sensorOffset; }
offset_t* vesselSettings_t::trailOffset() const { return d->trailOffset; }
const QVector<QPointF>& vesselSettings_t::shipPoints() const { return d->shipPoints; }
// Callers may edit the boundary offsets in place; the next setPoints rebuilds them.
std::vector<offset_t>& vesselSettings_t::shipBoundaries() { return d->shipBoundaries; }
const std::vector<offset_t>& vesselSettings_t::shipBoundaries() const { return d->shipBoundaries; }
bool vesselSettings_t::showPositionPrediction() const { return d->showPositionPrediction; }
unsigned vesselSettings_t::positionPredictionTime() const { return d->positionPredictionTime; }
unsigned vesselSettings_t::trailDuration() const { return d->trailDuration; }
bool vesselSettings_t::showSteerVector() const { return d->showSteerVector; }
bool vesselSettings_t::showEdgeBadge() const { return d->showEdgeBadge; }
unsigned vesselSettings_t::posFilterTimeConstant() const { return d->posFilterTimeConstant; }
bool vesselSettings_t::showHeadingLine() const { return d->showHeadingLine; }
double vesselSettings_t::desiredHeading() const { return d->desiredHeading; }

void vesselSettings_t::setShipName(const QString& name) { d->shipName = name; }

void vesselSettings_t::setMmsi(unsigned mmsi) {
    if (d->mmsi == mmsi)
        return;
    const unsigned old = d->mmsi;
    d->mmsi = mmsi;
    emit mmsiChanged(old, mmsi);
}

void vesselSettings_t::setStatus(const QString& status) { d->status = status; }
void vesselSettings_t::setWatchCircleEnabled(bool enabled) { d->watchCircleEnabled = enabled; }
void vesselSettings_t::setWatchCircle(double radius) { d->watchCircle = radius; }
void vesselSettings_t::setDatumName(const QString& name) { d->datumName = name; }
void vesselSettings_t::setShipColor(const QColor& color) { d->shipColor = color; }
void vesselSettings_t::setVisible(bool visible) { d->visible = visible; }
void vesselSettings_t::setShowSteerVector(bool show) { d->showSteerVector = show; }
void vesselSettings_t::setShowPositionPrediction(bool show) { d->showPositionPrediction = show; }
void vesselSettings_t::setPositionPredictionTime(unsigned seconds) { d->positionPredictionTime = seconds; }
void vesselSettings_t::setTrailDuration(unsigned seconds) { d->trailDuration = seconds; }
void vesselSettings_t::setShowEdgeBadge(bool show) { d->showEdgeBadge = show; }
void vesselSettings_t::setPosFilterTimeConstant(unsigned seconds) { d->posFilterTimeConstant = seconds; }
void vesselSettings_t::setShowHeadingLine(bool show) { d->showHeadingLine = show; }
void vesselSettings_t::setDesiredHeading(double heading) { d->desiredHeading = heading; }
void vesselSettings_t::createShipShape(const QPainterPath& path) { d->shipShape.setPath(path); }

// Switching to custom keeps the current points. A preset replaces them with shipPointsFromType.
void vesselSettings_t::setShipShapeType(shipShapeType_t type) {
    if (d->shipShapeType == type)
        return;
    d->shipShapeType = type;
    if (type != shipShapeCustom)
        setPoints(shipPointsFromType(type));
}

void vesselSettings_t::clearPoints() {
    d->shipPoints.clear();
    d->shipBoundaries.clear();
}

// Example: (0,0), (10,0), (5,20) give three boundary offsets at z 0 and a path moveTo, lineTo,
// lineTo, closed back to (0,0). An empty list clears the points and boundaries but leaves
// shipShape as it was.
void vesselSettings_t::setPoints(const QVector<QPointF>& points) {
    clearPoints();
    if (points.isEmpty())
        return;
    QPainterPath path;
    d->shipBoundaries.reserve(points.size());
    for (const QPointF& p : points) {
        d->shipPoints.append(p);
        d->shipBoundaries.emplace_back();
        d->shipBoundaries.back().setRawOffsets(vorn_common_qt::xyz_t(p.x(), p.y(), 0));
        if (path.elementCount() == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    d->shipShape.setPath(path);
}

void vesselSettings_t::setInputDevice(hestrel::device_t* device) {
    // A null device binds port -1.
    bindInputDevice(device, device ? device->portId() : -1);
}

void vesselSettings_t::bindInputDevice(hestrel::device_t* device, int portId) {
    // Cleared even when the device is unchanged, so any explicit choice replaces a pending port.
    d->pendingPortId = -1;
    if (d->inputDevice == device)
        return;
    if (d->inputDevice)
        disconnect(d->inputDevice, &QObject::destroyed, this, &vesselSettings_t::noticeInputDeviceDeleted);
    d->inputDevice = device;
    d->inputPortId = portId;
    if (device)
        connect(device, &QObject::destroyed, this, &vesselSettings_t::noticeInputDeviceDeleted);
}

// The last bound port becomes pending, so a save still writes it and the device can be taken
// again.
void vesselSettings_t::noticeInputDeviceDeleted() {
    d->inputDevice = nullptr;
    d->pendingPortId = d->inputPortId;
    emit settingsModified();
}

void vesselSettings_t::setSensorOffset(offset_t* offset) {
    if (d->sensorOffset == offset)
        return;
    if (offset_t* old = d->sensorOffset) {
        d->sensorOffset = nullptr;
        old->setCurrentOffset(false);
        // The same offset may be both the sensor and the trail offset. Its watch stays while the
        // other role still holds it.
        if (old != d->trailOffset)
            disconnect(old, &QObject::destroyed, this, &vesselSettings_t::noticeOffsetDeleted);
    }
    d->sensorOffset = offset;
    if (offset) {
        offset->setCurrentOffset(true);
        // UniqueConnection keeps a single watch when the offset is already watched as the trail
        // offset.
        connect(offset, &QObject::destroyed, this, &vesselSettings_t::noticeOffsetDeleted, Qt::UniqueConnection);
    }
}

void vesselSettings_t::setTrailOffset(offset_t* offset) {
    if (d->trailOffset == offset)
        return;
    if (offset_t* old = d->trailOffset) {
        d->trailOffset = nullptr;
        if (old != d->sensorOffset)
            disconnect(old, &QObject::destroyed, this, &vesselSettings_t::noticeOffsetDeleted);
    }
    d->trailOffset = offset;
    if (offset)
        connect(offset, &QObject::destroyed, this, &vesselSettings_t::noticeOffsetDeleted, Qt::UniqueConnection);
}

// One offset can fill both roles, so both are checked.
void vesselSettings_t::noticeOffsetDeleted(QObject* offset) {
    if (d->sensorOffset == offset)
        d->sensorOffset = nullptr;
    if (d->trailOffset == offset)
        d->trailOffset = nullptr;
}

// Keys are the prefix plus a fixed name, for example "vessel_sea_star_ship_name". Custom points go
// under custom_ship_point_0_x, _0_y and so on, with two decimals.
void vesselSettings_t::saveSettings(const std::string& prefix, lxconfig::config_t& config) const {
    config.setValue(prefix + "ship_name", d->shipName);
    config.setValue(prefix + "ship_mmsi", d->mmsi);
    config.setValue(prefix + "ship_status", d->status);
    config.setValue(prefix + "ship_watch_circle_enabled", d->watchCircleEnabled);
    config.setValue(prefix + "ship_watch_circle_radius", d->watchCircle, 2);
    config.setValue(prefix + "ship_datum_name", d->datumName);
    config.setValue(prefix + "ship_color", d->shipColor.name());
    config.setValue(prefix + "ship_shape", shipShapeTypeString(d->shipShapeType));
    if (d->shipShapeType == shipShapeCustom) {
        for (int i = 0; i < d->shipPoints.size(); ++i) {
            const std::string key = prefix + "custom_ship_point_" + std::to_string(i) + "_";
            config.setValue(key + "x", d->shipPoints[i].x(), 2);
            config.setValue(key + "y", d->shipPoints[i].y(), 2);
        }
    }
    config.setValue(prefix + "ship_visible", d->visible);
    config.setValue(prefix + "show_steer_vector", d->showSteerVector);
    config.setValue(prefix + "show_pos_prediction", d->showPositionPrediction);
    config.setValue(prefix + "pos_prediction_time", d->positionPredictionTime);
    config.setValue(prefix + "trail_duration", d->trailDuration);
    config.setValue(prefix + "show_edge_badge", d->showEdgeBadge);
    config.setValue(prefix + "pos_filter_time_constant", d->posFilterTimeConstant);
    config.setValue(prefix + "show_hdg_line", d->showHeadingLine);
    config.setValue(prefix + "desired_hdg", d->desiredHeading, 6);
    // A live device's present port is written first. Otherwise the pending port is written, so the
    // choice survives a save while the device is absent.
    if (d->inputDevice)
        config.setValue(prefix + "input_device_id", d->inputDevice->portId());
    else if (d->pendingPortId >= 0)
        config.setValue(prefix + "input_device_id", d->pendingPortId);
}

void vesselSettings_t::loadSettings(const std::string& prefix, const lxconfig::config_t& config) {
    config.getValue(prefix + "ship_name", d->shipName);
    // Preset with the current value, so setMmsi runs, and may signal, only when the key is found.
    unsigned mmsi = d->mmsi;
    if (config.getValue(prefix + "ship_mmsi", mmsi))
        setMmsi(mmsi);
    config.getValue(prefix + "ship_status", d->status);
    config.getValue(prefix + "ship_watch_circle_enabled", d->watchCircleEnabled);
    config.getValue(prefix + "ship_watch_circle_radius", d->watchCircle);
    config.getValue(prefix + "ship_datum_name", d->datumName);
    QString text;
    if (config.getValue(prefix + "ship_color", text))
        d->shipColor = QColor(text);
    if (config.getValue(prefix + "ship_shape", text)) {
        const shipShapeType_t type = shipShapeTypeFromString(text);
        if (type == shipShapeCustom) {
            QVector<QPointF> points;
            // Reads by index until the first index that lacks x or y. With points 0 to 2 stored,
            // three are loaded; a gap ends the list early.
            for (int i = 0;; ++i) {
                const std::string key = prefix + "custom_ship_point_" + std::to_string(i) + "_";
                double x = 0, y = 0;
                if (!config.getValue(key + "x", x) || !config.getValue(key + "y", y))
                    break;
                points.append(QPointF(x, y));
            }
            // Set before the type: an existing custom type then returns early, and switching from
            // a preset to custom keeps these points.
            setPoints(points);
        }
        setShipShapeType(type);
    }
    config.getValue(prefix + "ship_visible", d->visible);
    config.getValue(prefix + "show_steer_vector", d->showSteerVector);
    config.getValue(prefix + "show_pos_prediction", d->showPositionPrediction);
    config.getValue(prefix + "pos_prediction_time", d->positionPredictionTime);
    config.getValue(prefix + "trail_duration", d->trailDuration);
    config.getValue(prefix + "show_edge_badge", d->showEdgeBadge);
    config.getValue(prefix + "pos_filter_time_constant", d->posFilterTimeConstant);
    config.getValue(prefix + "show_hdg_line", d->showHeadingLine);
    config.getValue(prefix + "desired_hdg", d->desiredHeading);
    int portId = 0;
    // An unknown port makes the store give null, which binds port -1 and clears the pending port.
    // The next lines put the port back as pending.
    if (config.getValue(prefix + "input_device_id", portId)) {
        setInputDevice(hestrel::deviceStore_t::instance().deviceForPortId(portId));
        // The settings load before the engine reports its devices: the vessel
        // takes the device when its port appears.
        if (!d->inputDevice && portId >= 0)
            d->pendingPortId = portId;
    }
    // Emitted after every load, even when no key was found.
    emit settingsModified();
}

}
