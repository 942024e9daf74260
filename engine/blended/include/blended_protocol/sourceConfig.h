/*
 * Configuration records for blended sources: a base record holds the port of the engine device
 * feeding a source, and the attitude and heading records add correction angles and, for heading, a
 * nominal accuracy. Each record compares by value, saves to and loads from an LXConfig under a
 * caller's key prefix, and is written to and read from console messages through the encoder and
 * decoder operators declared at the end.
 */
#pragma once

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn::blended {
using lxconfig::LXConfig;

// Which engine device feeds a source (255 = no device).
struct sourceConfig_t {
    uint8_t port = 255;

    // Compares only the port, so comparing an attitude or heading record through this base ignores
    // its corrections and accuracy; the derived records declare their own comparisons.
    bool operator==(const sourceConfig_t& o) const { return port == o.port; }
    bool operator!=(const sourceConfig_t& o) const { return !(*this == o); }
    void save(LXConfig& cfg, const std::string& prefix) const;
    // False, nothing changed, when "port_id" is missing.
    bool load(const LXConfig& cfg, const std::string& prefix);
};

// Comparisons of these records go through their own operator==, because the base operator only
// sees the port.
struct attitudeSourceConfig_t : sourceConfig_t {
    double pitchCorrection = 0.0;   // radians, added to the source's pitch
    double rollCorrection = 0.0;    // radians, added to the source's roll

    bool operator==(const attitudeSourceConfig_t& o) const;
    bool operator!=(const attitudeSourceConfig_t& o) const { return !(*this == o); }
    void save(LXConfig& cfg, const std::string& prefix) const;
    bool load(const LXConfig& cfg, const std::string& prefix);
};

struct headingSourceConfig_t : sourceConfig_t {
    double nominalAccuracy = 1.0;
    double correction = 0.0;        // radians, added to the source's heading

    bool operator==(const headingSourceConfig_t& o) const;
    bool operator!=(const headingSourceConfig_t& o) const { return !(*this == o); }
    void save(LXConfig& cfg, const std::string& prefix) const;
    bool load(const LXConfig& cfg, const std::string& prefix);
};

// Each record type has a matching writer and reader, so a value sent to the console can be read
// back with the same operator pair.
msg_encoder_t& operator<<(msg_encoder_t& enc, const sourceConfig_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const attitudeSourceConfig_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const headingSourceConfig_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, sourceConfig_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, attitudeSourceConfig_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, headingSourceConfig_t& v);
}
