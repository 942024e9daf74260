/*
 * The alert_t constructors set the kind, the enabled flag, the threshold kind and the sound. A
 * kind with no numeric threshold always ends up with a value of 0.
 */
#include <hestrel-overhead1/alert.h>

namespace hestrel::overhead {

namespace {
// Sound on, no file, one loop, in the order enabled, file, loops.
vorn_common_qt_gui::alertSoundSettings_t defaultSound() { return {true, QString(), 1}; }

// A kind without a threshold keeps none, whatever a file or a caller says.
double thresholdOf(alertType_t type, double value) { return numericValueType(type) == numericNone ? 0.0 : value; }
}

alert_t::alert_t() : sound(defaultSound()) {}

alert_t::alert_t(alertType_t type_, bool enabled_, bool soundEnabled, QString soundFile, double value_)
    : type(type_), enabled(enabled_), numericValueType(hestrel::overhead::numericValueType(type_)),
      value(thresholdOf(type_, value_)), sound(defaultSound()) {
    sound.enabled = soundEnabled;
    sound.soundFile = soundFile;
    // This constructor plays five loops, where the default sound plays one.
    sound.loops = 5;
}

alert_t::alert_t(alertType_t type_, const vorn_common_qt_gui::alertSoundSettings_t& sound_, bool enabled_,
                 double value_)
    : type(type_), enabled(enabled_), numericValueType(hestrel::overhead::numericValueType(type_)),
      value(thresholdOf(type_, value_)), sound(sound_) {}

// Only the alert fields are copied, including the active flag. The QObject base starts fresh, with
// no parent.
alert_t::alert_t(const alert_t& other)
    : QObject(), type(other.type), enabled(other.enabled), active(other.active),
      numericValueType(other.numericValueType), value(other.value), sound(other.sound) {}

alert_t& alert_t::operator=(const alert_t& other) {
    type = other.type;
    enabled = other.enabled;
    active = other.active;
    numericValueType = other.numericValueType;
    value = other.value;
    sound = other.sound;
    return *this;
}

alert_t::~alert_t() = default;

}
