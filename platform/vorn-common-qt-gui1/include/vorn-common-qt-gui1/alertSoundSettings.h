#pragma once

#include <QString>

namespace vorn_common_qt_gui {

// How an alert sounds: whether at all, the sound file (a name looked up in the
// sounds directory, or a full path), whether the sound repeats while the alert
// holds, and the number of plays of one trigger.
struct alertSoundSettings_t {
    alertSoundSettings_t() = default;
    alertSoundSettings_t(bool enabled_, const QString& soundFile_, unsigned loops_)
        : enabled(enabled_), soundFile(soundFile_), loops(loops_) {}

    bool enabled = false;
    QString soundFile;
    bool repeat = true;
    unsigned loops = 1;

    bool operator==(const alertSoundSettings_t&) const = default;
};

}
