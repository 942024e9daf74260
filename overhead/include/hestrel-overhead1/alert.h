#pragma once
// One configured alert: its kind, whether it may be raised, whether it is
// raised now, its threshold and its sound. A plain record that the alert
// manager, the indicators and the settings pages read and write directly;
// copying copies the fields only. Thresholds are metres or radians; a kind
// without a threshold always holds 0. GUI thread only.

#include <hestrel-overhead1/alertType.h>

#include <vorn-common-qt-gui1/alertSoundSettings.h>

#include <QObject>

namespace hestrel::overhead {

class alert_t : public QObject {
    Q_OBJECT
public:
    alert_t();
    // The sound plays its file in five loops of one trigger.
    alert_t(alertType_t type, bool enabled, bool soundEnabled, QString soundFile, double value);
    alert_t(alertType_t type, const vorn_common_qt_gui::alertSoundSettings_t& sound, bool enabled, double value);
    alert_t(const alert_t& other);
    alert_t& operator=(const alert_t& other);
    ~alert_t() override;

    alertType_t type = alertWhite;
    bool enabled = true;
    bool active = false;   // raised now; never saved
    numericValueType_t numericValueType = numericDistance;
    double value = 0.0;
    vorn_common_qt_gui::alertSoundSettings_t sound;
};

}
