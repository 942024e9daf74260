/*
 * Holds the GUI-wide display settings (day or night mode, distance and speed units, lat/lon
 * format, time offset and two alert sound sets) in one shared instance reached through get(). Each
 * setter for mode, units, format and offset emits its change signal only when the value actually
 * changes, so widgets connected to these signals restyle or reformat only when needed.
 * saveSettings and loadSettings move mode, units, format and offset through a config; the alert
 * sound sets are neither saved nor loaded here. useDefaults resets those same five values through
 * the setters.
 */
#include <vorn-common-qt-gui1/guiSettings.h>

#include <lxconfig4/config.h>

namespace vorn_common_qt_gui {

const QString guiSettings_t::dayModeTag = QStringLiteral("day");
const QString guiSettings_t::nightModeTag = QStringLiteral("night");

struct guiSettings_t::private_t {
    bool night = false;
    vorn_common_qt::distanceUnit_t distance = vorn_common_qt::distanceMetres;
    vorn_common_qt::speedUnit_t speed = vorn_common_qt::speedKnots;
    latLonFormat_t latLon = vorn_common_qt::latLonDegreesMinutes;
    int timeOffset = 0;
    alertSoundSettings_t general, quality;
};

guiSettings_t& guiSettings_t::get() {
    // Allocated once on first use and never deleted, so the instance stays valid for the rest of
    // the program.
    static guiSettings_t* self = new guiSettings_t;
    return *self;
}

guiSettings_t::guiSettings_t() : d(new private_t) {}
guiSettings_t::~guiSettings_t() { delete d; }

bool guiSettings_t::nightMode() const { return d->night; }
const QString& guiSettings_t::modeTag() const { return d->night ? nightModeTag : dayModeTag; }

void guiSettings_t::setNightMode(bool night) {
    if (d->night == night)
        return;
    d->night = night;
    emit modeChanged(modeTag());
}

vorn_common_qt::distanceUnit_t guiSettings_t::distanceUnit() const { return d->distance; }
vorn_common_qt::speedUnit_t guiSettings_t::speedUnit() const { return d->speed; }
latLonFormat_t guiSettings_t::latLonFormat() const { return d->latLon; }

vorn_common_qt::latLonStringOptions_t guiSettings_t::latLonOptions() const {
    return vorn_common_qt::latLonStringOptions_t(d->latLon);
}

void guiSettings_t::setDistanceUnit(vorn_common_qt::distanceUnit_t unit) {
    if (d->distance == unit)
        return;
    d->distance = unit;
    emit distanceUnitChanged(unit);
}

void guiSettings_t::setSpeedUnit(vorn_common_qt::speedUnit_t unit) {
    if (d->speed == unit)
        return;
    d->speed = unit;
    emit speedUnitChanged(unit);
}

void guiSettings_t::setLatLonFormat(latLonFormat_t format) {
    if (d->latLon == format)
        return;
    d->latLon = format;
    emit latLonFormatChanged(format);
}

int guiSettings_t::timeOffset() const { return d->timeOffset; }

void guiSettings_t::setTimeOffset(int seconds) {
    if (d->timeOffset == seconds)
        return;
    d->timeOffset = seconds;
    emit timeOffsetChanged(seconds);
}

const alertSoundSettings_t& guiSettings_t::generalAlertSoundSettings() const { return d->general; }
// Neither alert sound setter emits a signal; readers see the new values only on their next call.
void guiSettings_t::setGeneralAlertSoundSettings(const alertSoundSettings_t& s) { d->general = s; }
const alertSoundSettings_t& guiSettings_t::qualityAlertSoundSettings() const { return d->quality; }
void guiSettings_t::setQualityAlertSoundSettings(const alertSoundSettings_t& s) { d->quality = s; }

void guiSettings_t::saveSettings(lxconfig::config_t& cfg) const {
    cfg.setValue("gui_night_mode", d->night);
    cfg.setValue("gui_distance_unit", vorn_common_qt::distanceUnitString(d->distance));
    cfg.setValue("gui_speed_unit", vorn_common_qt::speedUnitString(d->speed));
    // The format is stored as its plain number, while both units are stored as their strings.
    cfg.setValue("gui_lat_lon_format", unsigned(d->latLon));
    cfg.setValue("gui_time_offset", d->timeOffset);
}

// Only keys that are present and valid are applied; anything else keeps its current value. Values
// go through the setters, so listeners hear every change.
void guiSettings_t::loadSettings(const lxconfig::config_t& cfg) {
    bool night = false;
    int offset = 0;
    QString text;
    unsigned format = 0;
    bool ok = false;
    if (cfg.getValue("gui_distance_unit", text)) {
        const auto unit = vorn_common_qt::distanceUnitFromString(text, &ok);
        if (ok)
            setDistanceUnit(unit);
    }
    if (cfg.getValue("gui_speed_unit", text)) {
        // ok is reset by each conversion call, so a bad distance string cannot let a bad speed
        // string through.
        const auto unit = vorn_common_qt::speedUnitFromString(text, &ok);
        if (ok)
            setSpeedUnit(unit);
    }
    // Numbers above latLonDegreesMinutesSeconds are rejected rather than cast into the enum.
    if (cfg.getValue("gui_lat_lon_format", format) && format <= vorn_common_qt::latLonDegreesMinutesSeconds)
        setLatLonFormat(latLonFormat_t(format));
    if (cfg.getValue("gui_night_mode", night))
        setNightMode(night);
    if (cfg.getValue("gui_time_offset", offset))
        setTimeOffset(offset);
}

// The alert sound settings are left as they are.
void guiSettings_t::useDefaults() {
    setNightMode(false);
    setDistanceUnit(vorn_common_qt::distanceMetres);
    setSpeedUnit(vorn_common_qt::speedKnots);
    setLatLonFormat(vorn_common_qt::latLonDegreesMinutes);
    setTimeOffset(0);
}

}
