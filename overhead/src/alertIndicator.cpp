/*
 * An indicator that flashes on a timer between an alert style sheet and a normal one while its
 * alert is raised, and shows the threshold or the nav-alert text. triggerAlert starts the
 * flashing, clear stops it and the sound, and updateAlert takes in a new alert_t.
 * connectAlertLadder wires three lights so that a raised level lights its own light and clears the
 * other two. The subclasses pick the colour pairs; the white, yellow and red lights keep their
 * text when cleared, while the nav and no-go lights empty it.
 */
#include <hestrel-overhead1/alertIndicator.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QTimer>

#include <cmath>

namespace hestrel::overhead {

struct alertIndicator_t::private_t {
    alert_t alert;
    QString alertStyle;
    QString normalStyle;
    QTimer* flashTimer = nullptr;
    bool brightNext = true;
    bool keepTextWhenCleared = false;
};

alertIndicator_t::alertIndicator_t(QString alertStyle, QString normalStyle, bool keepTextWhenCleared, QWidget* parent)
    : vorn_common_qt_gui::indicator_t(parent), d(new private_t) {
    d->alertStyle = alertStyle;
    d->normalStyle = normalStyle;
    d->keepTextWhenCleared = keepTextWhenCleared;
    d->flashTimer = new QTimer(this);
    d->flashTimer->setObjectName(QStringLiteral("flashTimer"));
    d->flashTimer->setInterval(FLASH_INTERVAL_MS);
    connect(d->flashTimer, &QTimer::timeout, this, &alertIndicator_t::flash);
    // The indicator starts cleared: normal style, and the text emptied unless it is kept.
    setAlertStatus(false);
}

alertIndicator_t::~alertIndicator_t() { delete d; }

const alert_t& alertIndicator_t::alert() const { return d->alert; }
bool alertIndicator_t::isFlashing() const { return d->flashTimer->isActive(); }

// Each call while on swaps the style, bright then dim then bright. A clear resets brightNext, so
// every new alert opens bright.
void alertIndicator_t::setAlertStatus(bool on) {
    if (on) {
        applyStyleSheet(this, d->brightNext ? d->alertStyle : d->normalStyle);
        d->brightNext = !d->brightNext;
        return;
    }
    applyStyleSheet(this, d->normalStyle);
    d->brightNext = true;
    if (!d->keepTextWhenCleared)
        setText(QString());
}

// A trigger while flashing keeps the phase, so that an alert raised on every
// tick keeps one steady rhythm.
void alertIndicator_t::triggerAlert() {
    if (!d->flashTimer->isActive()) {
        setAlertStatus(true);
        d->flashTimer->start();
    }
    vorn_common_qt_gui::indicator_t::triggerAlert();
}

void alertIndicator_t::triggerAlert(const QString& text) {
    setText(text);
    triggerAlert();
}

void alertIndicator_t::triggerAlert(navAlertType_t type) {
    QString text = navAlertTypeString(type);
    // The coverage figures are the manager's at the moment of the trigger.
    if (type == navCoverage) {
        const alertManager_t& manager = alertManager_t::instance();
        text += coverageSuffix(manager.ghostCoverage(), manager.ghostMinCoverage());
    }
    triggerAlert(text);
}

void alertIndicator_t::flash() { setAlertStatus(true); }

void alertIndicator_t::clear() {
    d->flashTimer->stop();
    setAlertStatus(false);
    clearSound();
}

void alertIndicator_t::updateAlert(const alert_t& alert) {
    d->alert = alert;
    setTitle(alertTypeString(alert.type));
    setAlertSoundSettings(alert.sound);
    // A disabled alert stops flashing and its sound, but the threshold text below is still
    // refreshed.
    if (!alert.enabled) {
        d->flashTimer->stop();
        setAlertStatus(false);
        clearSound();
    }
    // The text follows the threshold kind: a distance in the GUI unit, an angle in degrees, both
    // with two decimals; a kind without a threshold empties the text.
    if (alert.numericValueType == numericDistance)
        updateDistance();
    else if (alert.numericValueType == numericAngle)
        updateDeviation();
    else
        setText(QString());
}

void alertIndicator_t::updateDistance() {
    if (d->alert.numericValueType != numericDistance)
        return;
    setText(vorn_common_qt::distanceString(d->alert.value, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), 2));
}

void alertIndicator_t::updateDeviation() {
    if (d->alert.numericValueType != numericAngle)
        return;
    // The value is in radians; for example, 0.0174533 shows as "1.00" with the degree sign.
    setText(QStringLiteral("%1%2").arg(d->alert.value * 180.0 / M_PI, 0, 'f', 2).arg(vorn_common_qt::degreeSymbolChar));
}

void connectAlertLadder(alertManager_t* manager, const std::array<alertSignal_t, 3>& raised, alertSignal_t cleared,
                        const std::array<alertIndicator_t*, 3>& lights) {
    // For each level i, raised[i] lights light i and clears the other two, and cleared clears all
    // three.
    for (size_t i = 0; i < lights.size(); ++i) {
        // qOverload<> picks the argument-free triggerAlert out of its three overloads.
        QObject::connect(manager, raised[i], lights[i], qOverload<>(&alertIndicator_t::triggerAlert));
        for (size_t j = 0; j < lights.size(); ++j)
            if (j != i)
                QObject::connect(manager, raised[i], lights[j], &alertIndicator_t::clear);
        QObject::connect(manager, cleared, lights[i], &alertIndicator_t::clear);
    }
}

navAlertIndicator_t::navAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleBlue), getAlertStyleSheet(alertStyleBlueDim), false, parent) {}

noGoWarnAlertIndicator_t::noGoWarnAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleYellow), getAlertStyleSheet(alertStyleYellowDim), false, parent) {}

noGoAlertAlertIndicator_t::noGoAlertAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleRed), getAlertStyleSheet(alertStyleRedDim), false, parent) {}

whiteAlertIndicator_t::whiteAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleWhite), getAlertStyleSheet(alertStyleWhiteDim), true, parent) {}

yellowAlertIndicator_t::yellowAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleYellow), getAlertStyleSheet(alertStyleYellowDim), true, parent) {}

redAlertIndicator_t::redAlertIndicator_t(QWidget* parent)
    : alertIndicator_t(getAlertStyleSheet(alertStyleRed), getAlertStyleSheet(alertStyleRedDim), true, parent) {}

}
