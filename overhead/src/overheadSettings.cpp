/*
 * Holds the process-wide overhead settings. Most setters ignore an unchanged or out-of-range
 * value; otherwise they store it, emit the matching change signal and then an alert message with a
 * level. It also keeps the password lock, where a match authorizes until the expiry timer fires,
 * and the current point, which it marks and watches for deletion. useDefaults and
 * useProjectDefaults read their values from a freshly built private_t, so the member initializers
 * are the one place the defaults are set.
 */
#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/lockPassword.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>

#include <QPointer>
#include <QTimer>

#include <cmath>

namespace hestrel::overhead {

namespace {
// Verb used at the start of the on/off alert texts.
QString enabling(bool on) { return on ? QStringLiteral("Enabling") : QStringLiteral("Disabling"); }
}

struct overheadSettings_t::private_t {
    bool liveMode = true;
    unsigned minimumAlertLevel = 8;
    bool alertLogging = true;
    rotationMode_t rotationMode = rotationNorthUpTrue;
    double rotationAngle = 0.0;
    bool passwordEnabled = false;
    bool authorized = false;
    lockPassword_t password;
    QTimer* expiryTimer = nullptr;
    bool joinPoints = false;
    bool showGridlines = true;
    vesselTrackingMode_t trackingMode = vesselTrackingKeepInView;
    corePoint_t* currentPoint = nullptr;
};

overheadSettings_t& overheadSettings_t::instance() {
    // Built on first use; the heap object is not destroyed during static teardown.
    static overheadSettings_t* settings = new overheadSettings_t;
    return *settings;
}

overheadSettings_t::overheadSettings_t() : d(new private_t) {
    // Runs before the expiry timer exists and before anything can be connected, so its signals
    // reach no one.
    useDefaults();
    d->expiryTimer = new QTimer(this);
    d->expiryTimer->setInterval(PASSWORD_EXPIRY_MS);
    connect(d->expiryTimer, &QTimer::timeout, this, &overheadSettings_t::expirePassword);
}

overheadSettings_t::~overheadSettings_t() { delete d; }

bool overheadSettings_t::liveMode() const { return d->liveMode; }
unsigned overheadSettings_t::minimumAlertLevel() const { return d->minimumAlertLevel; }
bool overheadSettings_t::alertLoggingEnabled() const { return d->alertLogging; }
rotationMode_t overheadSettings_t::mapRotationMode() const { return d->rotationMode; }
double overheadSettings_t::mapRotationAngle() const { return d->rotationAngle; }
bool overheadSettings_t::passwordEnabled() const { return d->passwordEnabled; }
bool overheadSettings_t::joinPoints() const { return d->joinPoints; }
bool overheadSettings_t::showGridlines() const { return d->showGridlines; }
vesselTrackingMode_t overheadSettings_t::vesselTrackingMode() const { return d->trackingMode; }
corePoint_t* overheadSettings_t::currentPoint() const { return d->currentPoint; }
// With protection off everyone counts as authorized; with it on, only after a successful
// checkPassword that has not yet expired.
bool overheadSettings_t::isAuthorized() const { return !d->passwordEnabled || d->authorized; }

void overheadSettings_t::setLiveMode(bool live) {
    if (d->liveMode == live)
        return;
    d->liveMode = live;
    emit liveModeChanged(live);
    emit newAlertMessage(QStringLiteral("%1 Live Mode").arg(enabling(live)), 1);
}

void overheadSettings_t::setMinimumAlertLevel(unsigned level) {
    // Levels outside MIN_ALERT_LEVEL to MAX_ALERT_LEVEL are dropped with no signal and no alert.
    if (d->minimumAlertLevel == level || level < MIN_ALERT_LEVEL || level > MAX_ALERT_LEVEL)
        return;
    d->minimumAlertLevel = level;
    emit minimumAlertLevelChanged(level);
    emit newAlertMessage(QStringLiteral("Setting Minimum Alert Level to %1").arg(level), 1);
}

void overheadSettings_t::setAlertLoggingEnabled(bool enabled) {
    if (d->alertLogging == enabled)
        return;
    d->alertLogging = enabled;
    emit alertLoggingEnabledChanged(enabled);
    emit newAlertMessage(QStringLiteral("%1 Alert Logging").arg(enabling(enabled)), 1);
}

void overheadSettings_t::setMapRotationMode(rotationMode_t mode) {
    if (d->rotationMode == mode)
        return;
    d->rotationMode = mode;
    emit mapRotationModeChanged(mode);
    // A mode that is not user-defined forces the angle back to 0, which emits its own change and
    // alert before this mode's alert.
    if (!isRotationModeUserDefined(mode))
        setMapRotationAngle(0.0);
    emit newAlertMessage(QStringLiteral("Setting Map Rotation Mode to %1").arg(rotationModeString(mode)), 1);
}

void overheadSettings_t::setMapRotationAngle(double radians) {
    // Not refused for being unchanged: a page re-applying the angle re-announces it.
    if (!(radians >= 0.0 && radians <= 2.0 * M_PI))
        return;
    // Reaching here means 0 ≤ radians ≤ 2π; the negated test above also rejects NaN, since every
    // comparison with NaN is false.
    d->rotationAngle = radians;
    emit mapRotationAngleChanged(radians);
    emit newAlertMessage(QStringLiteral("Setting Map Rotation Angle to %1").arg(radians, 0, 'g', 6), 1);
}

void overheadSettings_t::setPasswordEnabled(bool enabled) {
    if (d->passwordEnabled == enabled)
        return;
    d->passwordEnabled = enabled;
    emit passwordEnabledChanged(enabled);
    emit newAlertMessage(QStringLiteral("%1 Password Protection").arg(enabling(enabled)), 2);
}

void overheadSettings_t::setJoinPoints(bool join) {
    if (d->joinPoints == join)
        return;
    d->joinPoints = join;
    emit joinPointsChanged(join);
    emit newAlertMessage(QStringLiteral("%1 Join Points").arg(enabling(join)), 1);
}

void overheadSettings_t::setShowGridlines(bool show) {
    if (d->showGridlines == show)
        return;
    d->showGridlines = show;
    emit showGridlinesChanged(show);
    emit newAlertMessage(
        QStringLiteral("%1 Grid Lines").arg(show ? QStringLiteral("Showing") : QStringLiteral("Hiding")), 1);
}

void overheadSettings_t::setVesselTrackingMode(vesselTrackingMode_t mode) {
    if (d->trackingMode == mode)
        return;
    d->trackingMode = mode;
    emit vesselTrackingModeChanged(mode);
    emit newAlertMessage(QStringLiteral("Setting Vessel Tracking Mode to %1").arg(vesselTrackingModeString(mode)), 2);
}

bool overheadSettings_t::checkPassword(const QString& password) {
    if (!d->passwordEnabled)
        return true;
    // A failed attempt also clears an earlier authorization, and the timer is left running.
    d->authorized = d->password.matches(password);
    if (d->authorized)
        d->expiryTimer->start();
    return d->authorized;
}

// The timer repeats; this only clears the flag, so repeated firing has no further effect.
void overheadSettings_t::expirePassword() { d->authorized = false; }

// Clears the mark of the point that was current and stops watching it.
void overheadSettings_t::releaseCurrentPoint() {
    if (!d->currentPoint)
        return;
    d->currentPoint->setCurrentPoint(false);
    disconnect(d->currentPoint, &QObject::destroyed, this, &overheadSettings_t::noticeCurrentPointDeleted);
    d->currentPoint = nullptr;
}

void overheadSettings_t::setCurrentPoint(corePoint_t* point) {
    if (d->currentPoint == point)
        return;
    // The old point is unmarked and unwatched before the new one is taken, so at most one point
    // carries the mark; the new point is also made visible.
    releaseCurrentPoint();
    d->currentPoint = point;
    if (point) {
        point->setVisible(true);
        point->setCurrentPoint(true);
        connect(point, &QObject::destroyed, this, &overheadSettings_t::noticeCurrentPointDeleted);
    }
    // Also emitted when point is nullptr, which leaves no current point.
    emit newCurrentPoint();
}

void overheadSettings_t::setCurrentPoint(const QString& name, bool isPoint) {
    if (name.isEmpty())
        return;
    // isPoint chooses the point manager or the object manager; an empty or unknown name leaves the
    // current point unchanged.
    corePoint_t* found = isPoint ? static_cast<corePoint_t*>(pointManager_t::instance().pointForName(name))
                                 : static_cast<corePoint_t*>(objectManager_t::instance().objectForName(name));
    if (found)
        setCurrentPoint(found);
}

void overheadSettings_t::determineNewCurrentPoint() {
    // Points take priority over objects; when both managers are empty the current point becomes
    // null.
    corePoint_t* first = pointManager_t::instance().firstPoint();
    if (!first)
        first = objectManager_t::instance().firstObject();
    setCurrentPoint(first);
}

void overheadSettings_t::noticeCurrentPointDeleted() {
    // The point is already being destroyed, so it is neither unmarked nor disconnected here.
    d->currentPoint = nullptr;
    emit newCurrentPoint();
}

void overheadSettings_t::useDefaults() {
    const private_t fresh;   // the defaults are a new record's values
    // No signal for the current point here, but the point that was current must
    // not keep its mark.
    releaseCurrentPoint();
    setLiveMode(fresh.liveMode);
    setMinimumAlertLevel(fresh.minimumAlertLevel);
    setAlertLoggingEnabled(fresh.alertLogging);
    setMapRotationMode(fresh.rotationMode);
    setMapRotationAngle(fresh.rotationAngle);
    setPasswordEnabled(false);
    // Authorization and the stored password change directly, with no signal.
    d->authorized = false;
    d->password = lockPassword_t::installationDefault();
    setJoinPoints(fresh.joinPoints);
    setShowGridlines(fresh.showGridlines);
    setVesselTrackingMode(fresh.trackingMode);
}

void overheadSettings_t::useProjectDefaults() {
    // Unlike useDefaults, live mode, the password state and the current point are left as they
    // are.
    const private_t fresh;
    setMinimumAlertLevel(fresh.minimumAlertLevel);
    setAlertLoggingEnabled(fresh.alertLogging);
    setMapRotationMode(fresh.rotationMode);
    setMapRotationAngle(fresh.rotationAngle);
    setJoinPoints(fresh.joinPoints);
    setShowGridlines(fresh.showGridlines);
    setVesselTrackingMode(fresh.trackingMode);
}

}
