/*
 * A process-wide store of the alert kinds, with their enabled flags, thresholds and sounds, and
 * the checks that raise them. Settings are read kind by kind up to the first kind missing a key,
 * and written for each stored alert. The proximity and heading-deviation checks find the first
 * enabled level, highest first, whose threshold is below the value. They mark only that level
 * active and emit its signal and a levelled message, and they emit the clear signal only when a
 * raised state ends. The coverage figures given to setGhostCoverage only extend the coverage
 * nav-alert text.
 */
#include <hestrel-overhead1/alertManager.h>

#include <hestrel1/context.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QPointer>

#include <cmath>
#include <limits>

namespace hestrel::overhead {

namespace {
constexpr double notSet = std::numeric_limits<double>::max();
constexpr double degree = M_PI / 180.0;

struct defaultAlert_t {
    const char* soundFile;
    double value;
};
// One entry per kind, in kind order, up to alertNone; the last three thresholds are angles stored
// in radians.
const defaultAlert_t defaults[alertNone] = {
    {"alarm.wav", 50.0},          {"alarm_2.wav", 75.0},          {"tos-redalert.wav", 100.0},
    {"warning_1.wav", 0.0},       {"red_alert.wav", 0.0},         {"immediate_danger.wav", 0.0},
    {"sci-fi-warning-beep.wav", 1.0 * degree}, {"whoop.wav", 5.0 * degree}, {"alert.wav", 10.0 * degree}};

const char* const enabledField = "alert_enabled";
const char* const soundEnabledField = "alert_sound_enabled";
const char* const soundField = "alert_sound";
const char* const valueField = "alert_numeric_value";
const char* const legacyDistanceField = "alert_distance";

// The name part of a stored sound, whichever separator an older file used: a
// settings file names a sound of the sounds directory, never a path.
QString soundName(const QString& text) {
    const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return text.mid(cut + 1);
}

QString degreesText(double radians) {
    return QStringLiteral("%1%2").arg(radians / degree, 0, 'f', 2).arg(vorn_common_qt::degreeSymbolChar);
}
}

struct alertManager_t::private_t {
    // Mutable because entry() is const yet inserts a default alert_t, through operator[], for a
    // kind not yet stored.
    mutable QMap<alertType_t, alert_t> alerts;
    // Guarded: the process-wide manager outlives a context; once that is
    // deleted the manager answers as without one.
    QPointer<hestrel::context_t> context;
    std::vector<alertType_t> active;
    bool proximityRaised = false;
    bool headingDeviationRaised = false;
    double coverage = 0.0;
    double minimumCoverage = 0.0;

    // Without a context the bare name is kept.
    QString soundPath(const QString& name) const { return context ? context->soundFilePath(name) : name; }
};

alertManager_t& alertManager_t::instance() {
    // Never deleted, so it lives until the process ends.
    static alertManager_t* self = new alertManager_t;
    return *self;
}

alertManager_t::alertManager_t(QObject* parent) : QObject(parent), d(new private_t) {}
alertManager_t::~alertManager_t() { delete d; }

void alertManager_t::setContext(hestrel::context_t* context) {
    d->context = context;
    // A new context resets every alert to the defaults; a null one leaves them as they were, since
    // useDefaults returns early.
    useDefaults();
}

hestrel::context_t* alertManager_t::context() const { return d->context; }

void alertManager_t::useDefaults() {
    if (!d->context)
        return;
    // setAlert emits alertsModified for each kind, then the signal goes out once more at the end.
    for (unsigned t = 0; t < alertNone; ++t)
        setAlert(alert_t(alertType_t(t), true, true, d->soundPath(QString::fromLatin1(defaults[t].soundFile)),
                         defaults[t].value));
    emit alertsModified();
}

void alertManager_t::loadSettings(lxconfig::config_t& cfg) {
    // The file's index is the kind; only the nine kinds are read.
    for (int i = 0; i < int(alertNone); ++i) {
        bool enabled = true, soundEnabled = true;
        QString sound;
        // Reading stops at the first kind missing any of these three keys; later kinds keep their
        // current values, and alertsModified is still emitted.
        if (!cfg.getValue(alertOutputKey(i, enabledField), enabled) ||
            !cfg.getValue(alertOutputKey(i, soundEnabledField), soundEnabled) ||
            !cfg.getValue(alertOutputKey(i, soundField), sound))
            break;
        double value = 0.0;
        // The threshold comes from the current key, else the older distance key, else 0.
        if (!cfg.getValue(alertOutputKey(i, valueField), value) &&
            !cfg.getValue(alertOutputKey(i, legacyDistanceField), value))
            value = 0.0;
        setAlert(alert_t(alertType_t(i), enabled, soundEnabled, d->soundPath(soundName(sound)), value));
    }
    emit alertsModified();
}

void alertManager_t::saveSettings(lxconfig::config_t& cfg) {
    for (const alert_t& a : std::as_const(d->alerts)) {
        const int key = int(a.type);
        cfg.setValue(alertOutputKey(key, enabledField), a.enabled);
        cfg.setValue(alertOutputKey(key, soundEnabledField), a.sound.enabled);
        // Only the name is stored; loading rebuilds the path through soundPath.
        cfg.setValue(alertOutputKey(key, soundField), soundName(a.sound.soundFile));
        // Thresholds are written only for distance kinds (2 decimals) and angle kinds (6 decimals,
        // radians).
        if (a.numericValueType == numericDistance)
            cfg.setValue(alertOutputKey(key, valueField), a.value, 2);
        else if (a.numericValueType == numericAngle)
            cfg.setValue(alertOutputKey(key, valueField), a.value, 6);
    }
}

// For a kind not yet stored, operator[] inserts a default alert_t, so even alert() on such a kind
// adds an entry.
alert_t& alertManager_t::entry(alertType_t type) const { return d->alerts[type]; }

const alert_t& alertManager_t::alert(alertType_t type) const { return entry(type); }
const QMap<alertType_t, alert_t>& alertManager_t::allAlerts() const { return d->alerts; }

void alertManager_t::setAlert(const alert_t& alert) {
    entry(alert.type) = alert;
    emit alertsModified();
}

void alertManager_t::setAlerts(const std::vector<alert_t>& alerts) {
    for (const alert_t& a : alerts)
        entry(a.type) = a;
    emit alertsModified();
}

// Kinds at or beyond alertNone are ignored.
void alertManager_t::setAlertActive(alertType_t type, bool active) {
    if (type < alertNone)
        entry(type).active = active;
}

bool alertManager_t::noGoWarnEnabled() const { return alert(alertNoGoWarn).enabled; }
bool alertManager_t::noGoAlertEnabled() const { return alert(alertNoGoAlert).enabled; }

// The list is rebuilt on each call into a member vector, so the reference returned holds only
// until the next call.
const std::vector<alertType_t>& alertManager_t::activeAlerts() {
    d->active.clear();
    // By the map's key: an entry made by setAlertActive before the alerts
    // were set up carries no kind of its own.
    for (auto a = d->alerts.cbegin(); a != d->alerts.cend(); ++a)
        if (a->active)
            d->active.push_back(a.key());
    return d->active;
}

void alertManager_t::setGhostCoverage(double coverage, double minimumCoverage) {
    d->coverage = coverage;
    d->minimumCoverage = minimumCoverage;
}

double alertManager_t::ghostCoverage() const { return d->coverage; }
double alertManager_t::ghostMinCoverage() const { return d->minimumCoverage; }

void alertManager_t::clear() { d->alerts.clear(); }

// The test is strictly less than. For example, with thresholds red 100, yellow 75 and white 50,
// the value 80 skips red and returns yellow, and 50 returns none.
alertType_t alertManager_t::exceeded(const alertType_t (&highestFirst)[3], double value) const {
    for (alertType_t type : highestFirst) {
        const alert_t& a = alert(type);
        if (a.enabled && a.value < value)
            return type;
    }
    return alertNone;
}

void alertManager_t::checkProximityAlerts(double range) {
    for (alertType_t t : {alertWhite, alertYellow, alertRed})
        setAlertActive(t, false);
    // An unset range clears all three levels and always emits the clear, whether or not one was
    // raised.
    if (range == notSet) {
        emit clearProximityAlerts();
        return;
    }
    const alertType_t raised = exceeded({alertRed, alertYellow, alertWhite}, range);
    // Below every threshold, the clear is emitted only on the first check after a raise.
    if (raised == alertNone) {
        if (d->proximityRaised) {
            d->proximityRaised = false;
            emit clearProximityAlerts();
        }
        return;
    }
    // A level that stays exceeded re-emits its signal and message on every check. The messages
    // weigh 10, 9 and 7 here, against 9, 7 and 5 for heading deviation.
    setAlertActive(raised, true);
    d->proximityRaised = true;
    const QString distance =
        vorn_common_qt::distanceString(range, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), 2);
    switch (raised) {
    case alertRed:
        emit redAlert();
        emit newAlertMessage(tr("Red Alert (%1)").arg(distance), 10);
        break;
    case alertYellow:
        emit yellowAlert();
        emit newAlertMessage(tr("Yellow Alert (%1)").arg(distance), 9);
        break;
    default:
        emit whiteAlert();
        emit newAlertMessage(tr("White Alert (%1)").arg(distance), 7);
        break;
    }
}

// A deviation beyond a right angle is the worst kind there is, not a reason to
// stand the alerts down: it goes through the thresholds like any other.
void alertManager_t::checkHeadingDeviationAlerts(double deviation) {
    for (alertType_t t : {alertWhiteHdgDeviation, alertYellowHdgDeviation, alertRedHdgDeviation})
        setAlertActive(t, false);
    // An unset deviation always clears all three levels and emits the clear.
    if (deviation == notSet) {
        emit clearHeadingDeviationAlerts();
        return;
    }
    const alertType_t raised =
        exceeded({alertRedHdgDeviation, alertYellowHdgDeviation, alertWhiteHdgDeviation}, deviation);
    if (raised == alertNone) {
        if (d->headingDeviationRaised) {
            d->headingDeviationRaised = false;
            emit clearHeadingDeviationAlerts();
        }
        return;
    }
    setAlertActive(raised, true);
    d->headingDeviationRaised = true;
    const QString angle = degreesText(deviation);
    switch (raised) {
    case alertRedHdgDeviation:
        emit redHdgDeviationAlert();
        emit newAlertMessage(tr("Red HDG Deviation Alert (%1)").arg(angle), 9);
        break;
    case alertYellowHdgDeviation:
        emit yellowHdgDeviationAlert();
        emit newAlertMessage(tr("Yellow HDG Deviation Alert (%1)").arg(angle), 7);
        break;
    default:
        emit whiteHdgDeviationAlert();
        emit newAlertMessage(tr("White HDG Deviation Alert (%1)").arg(angle), 5);
        break;
    }
}

// Raising and clearing change only the active flag: the enabled flag is the
// operator's setting and is saved as such.
void alertManager_t::handleNavAlert(navAlertType_t type) {
    // Each nav alert sends its message at its type's own level, then signals the nav indicators.
    entry(alertNavigation).active = true;
    QString text = navAlertTypeString(type);
    if (type == navCoverage)
        text += coverageSuffix(d->coverage, d->minimumCoverage);
    emit newAlertMessage(text, navAlertTypeLevel(type));
    emit navAlert(type);
}

// Clears only the navigation entry's active flag, then tells the indicators to clear.
void alertManager_t::handleClearNavAlerts() {
    entry(alertNavigation).active = false;
    emit clearNavAlerts();
}

}
