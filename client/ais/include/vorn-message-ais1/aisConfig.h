#pragma once
// aisConfig_t: the AIS device's configuration as the engine stores it and the
// body of message 2: how long a target may go without a report and how far
// from the filter position it may be. Seconds and metres.

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <string>

namespace lxconfig { class config_t; }

namespace vorn_common_qt {

struct aisConfig_t {
    double maximumAge = 60.0;     // seconds without a report before a target is purged
    double maximumRange = 0.0;    // metres from the filter position; 0 or less: no limit

    // Keys prefix + "max_age" and prefix + "max_range".
    void setConfig(lxconfig::config_t& cfg, const std::string& prefix) const;
    // A key that is missing, or whose value does not read as a usable number
    // (an age that is not finite and positive, a range that is not finite),
    // leaves that value as it was: an unreadable age must not purge every target.
    void loadConfig(const lxconfig::config_t& cfg, const std::string& prefix);

    bool operator==(const aisConfig_t&) const = default;
};

// f64 maximum age, f64 maximum range; a body that does not decode whole leaves v.
msgEncoder_t& operator<<(msgEncoder_t& enc, const aisConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, aisConfig_t& v);

}
