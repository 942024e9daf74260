/*
 * Configuration records of the blended device's sources other than position: the port that every
 * source record shares, and attitude and heading records that add corrections. Each record saves
 * to and loads from the console's settings under a key prefix and encodes to and decodes from
 * messages. None of these members is virtual, so a call through a base reference uses the base
 * version.
 */
#pragma once

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <cstdint>
#include <string>

namespace lxconfig { class config_t; }

namespace vorn_common_qt {

// Which engine device feeds a source (255 = no device). The console stores
// the records in its own settings file with fixed decimals.
struct blendedSourceConfig_t {
    // A source that is given a different port forgets its cached readings.
    uint8_t port = 255;

    // Only the port is compared; attitude and heading records compare their corrections in their
    // own operators.
    bool operator==(const blendedSourceConfig_t& o) const { return port == o.port; }
    bool operator!=(const blendedSourceConfig_t& o) const { return !(*this == o); }
    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    // False, nothing changed, when "port_id" is missing.
    bool load(const lxconfig::config_t& cfg, const std::string& prefix);
};

struct blendedAttitudeSourceConfig_t : blendedSourceConfig_t {
    double pitchCorrection = 0.0;   // radians
    double rollCorrection = 0.0;    // radians

    bool operator==(const blendedAttitudeSourceConfig_t& o) const;
    bool operator!=(const blendedAttitudeSourceConfig_t& o) const { return !(*this == o); }
    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    bool load(const lxconfig::config_t& cfg, const std::string& prefix);
};

struct blendedHeadingSourceConfig_t : blendedSourceConfig_t {
    double nominalAccuracy = 1.0;
    double correction = 0.0;   // radians

    bool operator==(const blendedHeadingSourceConfig_t& o) const;
    bool operator!=(const blendedHeadingSourceConfig_t& o) const { return !(*this == o); }
    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    bool load(const lxconfig::config_t& cfg, const std::string& prefix);
};

// The overload is picked by the static type, so a derived record passed as a base reference is
// sent without its corrections.
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedSourceConfig_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedAttitudeSourceConfig_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedHeadingSourceConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSourceConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedAttitudeSourceConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedHeadingSourceConfig_t& v);
}
