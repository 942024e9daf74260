/*
 * Holds one named offset point: its display styling, a raw lever arm, that arm rotated by
 * attitude, and the geographic and projected positions that result. Setters emit detailsChanged
 * only on a real change. Callers must run calculateAdjustedOffsets before updatePosition, because
 * the conversion through datumLL2SensorLL reads the adjusted arm and its validity flag.
 * projectPosition derives display and grid positions and also reruns whenever the display
 * coordinate system changes. An optional input device supplies the name and colour, and each copy
 * keeps its own device connections.
 */
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/device.h>

#include <cmath>

namespace hestrel::overhead {

using hestrel::geodetics::geodeticSettings_t;

// Copied wholesale by copyFrom, except that inputDevice is handled separately.
struct offset_t::private_t {
    QString name;
    QColor color = QColor(Qt::white);
    bool currentOffset = false;
    bool datumOffset = false;
    bool fill = false;
    offsetSymbol_t symbol = offsetCircle;
    bool watchCircleEnabled = false;
    double watchCircle = 10.0;
    vorn_common_qt::xyz_t rawOffsets;
    vorn_common_qt::xyz_t adjustedOffsets;
    // Starts valid, so a fresh offset with a zero arm converts before any attitude arrives.
    bool adjustedValid = true;
    lxgeodesy::coordLL_t position;
    lxgeodesy::coordLL_t displayPosition;
    lxgeodesy::coordXY_t projectedPosition;
    // Not owned; noticeInputDeviceDeleted clears it when the device is destroyed.
    hestrel::device_t* inputDevice = nullptr;
};

offset_t::offset_t() : d(new private_t) {
    // Re-derives the display and projected positions whenever the display coordinate system
    // changes.
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::displayCSChanged, this, &offset_t::projectPosition);
}

// The base QObject is default-constructed, so the copy has no parent and only the connections made
// here.
offset_t::offset_t(const offset_t& other) : QObject(), d(new private_t) {
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::displayCSChanged, this, &offset_t::projectPosition);
    copyFrom(other);
}

offset_t& offset_t::operator=(const offset_t& other) {
    if (this != &other)
        copyFrom(other);
    // Both signals fire on every assignment, including self-assignment, so views refresh either
    // way.
    emit detailsChanged();
    emit positionChanged();
    return *this;
}

offset_t::~offset_t() {
    setInputDevice(nullptr);
    delete d;
}

void offset_t::copyFrom(const offset_t& other) {
    // Keeps what the wholesale copy would overwrite: the old flag, to detect a change, and the old
    // device, so setInputDevice can disconnect it.
    const bool wasCurrent = d->currentOffset;
    hestrel::device_t* device = d->inputDevice;
    *d = *other.d;
    // Restoring this object's own pointer keeps the equality check and disconnect in
    // setInputDevice working. Without it, the source's device would be stored with no connections
    // made.
    d->inputDevice = device;
    if (d->currentOffset != wasCurrent)
        emit currentOffsetChanged(d->currentOffset);
    // This also pulls the device's name and colour, replacing the copied ones.
    setInputDevice(other.d->inputDevice);
}

// Equality compares names only, so offsets with different arms but the same name compare equal.
bool offset_t::operator==(const offset_t& other) const { return d->name == other.d->name; }

const QString& offset_t::name() const { return d->name; }
const QColor& offset_t::color() const { return d->color; }
bool offset_t::currentOffset() const { return d->currentOffset; }
bool offset_t::datumOffset() const { return d->datumOffset; }
bool offset_t::fill() const { return d->fill; }
offsetSymbol_t offset_t::symbol() const { return d->symbol; }
bool offset_t::watchCircleEnabled() const { return d->watchCircleEnabled; }
double offset_t::watchCircle() const { return d->watchCircle; }
const vorn_common_qt::xyz_t& offset_t::rawOffsets() const { return d->rawOffsets; }
const vorn_common_qt::xyz_t& offset_t::adjustedOffsets() const { return d->adjustedOffsets; }
bool offset_t::adjustedOffsetsValid() const { return d->adjustedValid; }
const lxgeodesy::coordLL_t& offset_t::position() const { return d->position; }
const lxgeodesy::coordLL_t& offset_t::displayPosition() const { return d->displayPosition; }
const lxgeodesy::coordXY_t& offset_t::projectedPosition() const { return d->projectedPosition; }
hestrel::device_t* offset_t::inputDevice() const { return d->inputDevice; }
bool offset_t::inputOffset() const { return d->inputDevice != nullptr; }

namespace {
// Stores a changed value and reports whether it changed.
template <typename T> bool change(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
}

void offset_t::setName(const QString& name) {
    if (change(d->name, name))
        emit detailsChanged();
}

void offset_t::setColor(const QColor& color) {
    if (change(d->color, color))
        emit detailsChanged();
}

void offset_t::setFill(bool fill) {
    if (change(d->fill, fill))
        emit detailsChanged();
}

void offset_t::setSymbol(offsetSymbol_t symbol) {
    if (change(d->symbol, symbol))
        emit detailsChanged();
}

void offset_t::setWatchCircleEnabled(bool enabled) {
    if (change(d->watchCircleEnabled, enabled))
        emit detailsChanged();
}

void offset_t::setWatchCircle(double radius) {
    if (change(d->watchCircle, radius))
        emit detailsChanged();
}

void offset_t::setRawOffsets(const vorn_common_qt::xyz_t& offsets) {
    // Arms that fuzzyEqual treats as equal at tolerance 0.001 are ignored, so small jitter emits
    // no detailsChanged.
    if (d->rawOffsets.fuzzyEqual(offsets, 0.001))
        return;
    d->rawOffsets = offsets;
    emit detailsChanged();
}

void offset_t::setCurrentOffset(bool current) {
    if (change(d->currentOffset, current))
        emit currentOffsetChanged(current);
}

// Neither this setter nor setAdjustedOffsets emits a signal.
void offset_t::setDatumOffset(bool datum) { d->datumOffset = datum; }

void offset_t::setAdjustedOffsets(const vorn_common_qt::xyz_t& adjusted) {
    d->adjustedOffsets = adjusted;
    // Marks the arm valid even if an earlier calculateAdjustedOffsets failed.
    d->adjustedValid = true;
}

void offset_t::setInputDevice(hestrel::device_t* device) {
    if (d->inputDevice == device)
        return;
    // Drops every connection from the old device to this offset.
    if (d->inputDevice)
        disconnect(d->inputDevice, nullptr, this, nullptr);
    d->inputDevice = device;
    if (!device)
        return;
    // The device window announces a new name or colour by detailsChanged.
    connect(device, &hestrel::device_t::detailsChanged, this, &offset_t::takeDeviceDetails);
    // Clears the stored pointer if the device is destroyed first, so it is not used afterwards.
    connect(device, &QObject::destroyed, this, &offset_t::noticeInputDeviceDeleted);
    // The pointer must be stored before this call, because takeDeviceDetails reads it.
    takeDeviceDetails();
}

void offset_t::takeDeviceDetails() {
    if (!d->inputDevice)
        return;
    setColor(d->inputDevice->color());
    setName(d->inputDevice->name());
}

void offset_t::noticeInputDeviceDeleted() { d->inputDevice = nullptr; }

void offset_t::calculateAdjustedOffsets(double heading, double pitch, double roll) {
    // A heading counts as known only within 0 to 2π radians; a value such as -1 means it is
    // absent.
    const bool hasHeading = heading >= 0 && heading <= 2 * M_PI;
    // A zero arm needs no heading, so it is still rotated with heading 0 and stays valid. A
    // nonzero arm without a heading is marked invalid, and the previous adjusted values are left
    // in place.
    if (!hasHeading && d->rawOffsets != vorn_common_qt::xyz_t()) {
        d->adjustedValid = false;
        return;
    }
    d->adjustedOffsets = vorn_common_qt::rotate(d->rawOffsets, pitch, roll, hasHeading ? heading : 0, true);
    d->adjustedValid = true;
}

void offset_t::updatePosition(const lxgeodesy::coordLL_t& datumDisplayPosition) {
    lxgeodesy::coordLL_t display;
    // Any failure (an invalid datum position, an invalid adjusted arm, or a failed raw transform)
    // clears all three positions and returns without emitting positionChanged.
    if (!datumDisplayPosition.isValid() || !datumLL2SensorLL(this, datumDisplayPosition, display) ||
        !geodeticSettings_t::instance().displayToRaw(display, d->position)) {
        d->position = d->displayPosition = lxgeodesy::coordLL_t();
        d->projectedPosition = lxgeodesy::coordXY_t();
        return;
    }
    d->displayPosition = display;
    // projectPosition recomputes displayPosition from the raw position, so the value set just
    // above is replaced.
    projectPosition();
}

void offset_t::projectPosition() {
    // Cleared first so that a failed conversion leaves unset values rather than stale ones. The
    // early returns below then skip positionChanged.
    d->displayPosition = lxgeodesy::coordLL_t();
    d->projectedPosition = lxgeodesy::coordXY_t();
    if (d->position.isValid()) {
        const auto& geodetics = geodeticSettings_t::instance();
        lxgeodesy::coordLL_t display;
        if (!geodetics.rawToDisplay(d->position, display))
            return;
        d->displayPosition = display;
        if (!geodetics.displayLL2XY(display, d->projectedPosition))
            return;
    }
    // Also reached when the raw position is invalid, which announces the cleared state.
    emit positionChanged();
}

void offset_t::createBearingLine(const QString& pointName) {
    // An empty target name is ignored.
    if (!pointName.isEmpty())
        emit newBearingLine(d->name, pointName);
}

}
