#include <vorn-common-qt-gui1/guiSettings.h>

#include <lxconfig4/config.h>

namespace vorn_common_qt_gui {

const QString guiSettings_t::dayModeTag = QStringLiteral("day");
const QString guiSettings_t::nightModeTag = QStringLiteral("night");

struct guiSettings_t::private_t {
    bool night = false;
    int timeOffset = 0;
    alertSoundSettings_t general, quality;
};

guiSettings_t& guiSettings_t::get() {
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

int guiSettings_t::timeOffset() const { return d->timeOffset; }

void guiSettings_t::setTimeOffset(int seconds) {
    if (d->timeOffset == seconds)
        return;
    d->timeOffset = seconds;
    emit timeOffsetChanged(seconds);
}

const alertSoundSettings_t& guiSettings_t::generalAlertSoundSettings() const { return d->general; }
void guiSettings_t::setGeneralAlertSoundSettings(const alertSoundSettings_t& s) { d->general = s; }
const alertSoundSettings_t& guiSettings_t::qualityAlertSoundSettings() const { return d->quality; }
void guiSettings_t::setQualityAlertSoundSettings(const alertSoundSettings_t& s) { d->quality = s; }

void guiSettings_t::saveSettings(lxconfig::config_t& cfg) const {
    cfg.setValue("gui_night_mode", d->night);
    cfg.setValue("gui_time_offset", d->timeOffset);
}

void guiSettings_t::loadSettings(const lxconfig::config_t& cfg) {
    bool night = false;
    int offset = 0;
    if (cfg.getValue("gui_night_mode", night))
        setNightMode(night);
    if (cfg.getValue("gui_time_offset", offset))
        setTimeOffset(offset);
}

void guiSettings_t::useDefaults() {
    setNightMode(false);
    setTimeOffset(0);
}

}
