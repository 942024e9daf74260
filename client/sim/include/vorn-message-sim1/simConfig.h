#pragma once
// The engine simulator's configuration as the console keeps and sends it: the
// start position, the mode, the simulated vessel's settings, the statistics
// range and the simulated range/bearing targets. Angles and positions in
// radians. Each record saves under a caller's key prefix and loads only the
// keys present, leaving the other fields as they were.

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace lxconfig { class config_t; }

namespace vorn_common_qt {

enum simMode_t : uint8_t { simModeRandom = 0, simModeVessel = 1 };

// "vessel" for vessel mode, "random" for every other value.
std::string toConfigString(simMode_t mode);
// Sets the mode and returns true for "vessel" or "random"; anything else leaves it.
bool fromConfigString(const std::string& text, simMode_t& mode);
// "Random", "Vessel", or UnknownString for any other value.
QString toString(simMode_t mode);

struct simVesselModeConfig_t {
    float initialHeading = 0.0f;             // radians
    uint32_t headingChangeInterval = 5;
    float maxHeadingChange = 0.034906585f;   // radians (2 degrees)
    float initialSpeed = 1.03f;
    uint32_t speedChangeInterval = 5;
    float maxSpeedChange = 0.05f;

    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    void load(const lxconfig::config_t& cfg, const std::string& prefix);
    bool operator==(const simVesselModeConfig_t&) const = default;
};

struct simRangeBearingTargetConfig_t {
    uint32_t targetNumber = 0;
    double latitude = 0;
    double longitude = 0;
    // On the wire at most vorn::codec::maxDescriptionBytes of its UTF-8 text,
    // cut at a character boundary.
    QString description;

    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    // False as soon as the number, latitude or longitude is missing; the
    // description is optional.
    bool load(const lxconfig::config_t& cfg, const std::string& prefix);
    bool operator==(const simRangeBearingTargetConfig_t&) const = default;
};

struct simConfig_t {
    static const double defaultStartLatitude;
    static const double defaultStartLongitude;

    double startLatitude = defaultStartLatitude;
    double startLongitude = defaultStartLongitude;
    simMode_t mode = simModeRandom;
    simVesselModeConfig_t vesselMode;
    double statsMin = 0.1;
    double statsMax = 0.5;
    // At most 255 travel in one message; a sender refuses more.
    std::vector<simRangeBearingTargetConfig_t> targets;

    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    // Targets load from index 0 up to the first one that does not load.
    void load(const lxconfig::config_t& cfg, const std::string& prefix);
    bool operator==(const simConfig_t&) const = default;
};

// Wire forms; a value that does not decode whole leaves its target unchanged.
msgEncoder_t& operator<<(msgEncoder_t& enc, simMode_t v);
msgDecoder_t& operator>>(msgDecoder_t& dec, simMode_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const simVesselModeConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, simVesselModeConfig_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const simRangeBearingTargetConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, simRangeBearingTargetConfig_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const simConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, simConfig_t& v);

}
