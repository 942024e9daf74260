#pragma once

#include <vorn-common-qt-gui1/alertSoundSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/units.h>

#include <QObject>
#include <QString>

namespace lxconfig { class config_t; }

namespace vorn_common_qt_gui {

using latLonFormat_t = vorn_common_qt::latLonFormat_t;

// The console's display settings, one object for the whole program.
class guiSettings_t : public QObject {
    Q_OBJECT
public:
    static guiSettings_t& get();

    // Style tags of the two colour modes.
    static const QString dayModeTag;
    static const QString nightModeTag;

    bool nightMode() const;
    void setNightMode(bool night);
    // The tag of the mode in force.
    const QString& modeTag() const;

    vorn_common_qt::distanceUnit_t distanceUnit() const;
    void setDistanceUnit(vorn_common_qt::distanceUnit_t unit);
    vorn_common_qt::speedUnit_t speedUnit() const;
    void setSpeedUnit(vorn_common_qt::speedUnit_t unit);
    latLonFormat_t latLonFormat() const;
    // The options of latitude and longitude texts in the chosen format.
    vorn_common_qt::latLonStringOptions_t latLonOptions() const;
    void setLatLonFormat(latLonFormat_t format);

    // Seconds added to every displayed or logged data time (UTC).
    int timeOffset() const;
    void setTimeOffset(int seconds);

    const alertSoundSettings_t& generalAlertSoundSettings() const;
    void setGeneralAlertSoundSettings(const alertSoundSettings_t& settings);
    const alertSoundSettings_t& qualityAlertSoundSettings() const;
    void setQualityAlertSoundSettings(const alertSoundSettings_t& settings);

    void saveSettings(lxconfig::config_t& cfg) const;
    void loadSettings(const lxconfig::config_t& cfg);
    void useDefaults();

signals:
    void distanceUnitChanged(vorn_common_qt::distanceUnit_t unit);
    void speedUnitChanged(vorn_common_qt::speedUnit_t unit);
    void latLonFormatChanged(vorn_common_qt_gui::latLonFormat_t format);
    void modeChanged(const QString& tag);
    void timeOffsetChanged(int seconds);

private:
    guiSettings_t();
    ~guiSettings_t() override;
    struct private_t;
    private_t* d;
};

}
