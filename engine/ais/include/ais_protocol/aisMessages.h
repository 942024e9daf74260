#pragma once

#include <vorn/msg.h>

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {

enum ais_type_t : uint8_t { ais_type_none = 0, ais_type_config = 2 };

// Message 1 (console): a query; the engine answers every one with message 2.
class ais_query_t : public msg_t {
public:
    static constexpr uint32_t msgId = 1;
    ais_query_t();
    explicit ais_query_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    ais_type_t queried = ais_type_config;
};

// Message 2 (both ways): maximum age (s) and maximum range (m) of targets.
class ais_config_t : public msg_t {
public:
    static constexpr uint32_t msgId = 2;
    ais_config_t();
    explicit ais_config_t(msg_decoder_t& dec);
    ais_config_t(const ais_config_t&) = default;
    ais_config_t& operator=(const ais_config_t&) = default;
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;

    // Keys prefix + "max_age" and prefix + "max_range"; a missing key leaves its value.
    void save(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    void load(const lxconfig::LXConfig& cfg, const std::string& prefix);

    double maxAge = 60.0;
    double maxRange = 0.0;
};

// Message 3 (engine): one received VDM sentence, byte for byte.
class ais_vdm_t : public msg_t {
public:
    static constexpr uint32_t msgId = 3;
    ais_vdm_t();
    explicit ais_vdm_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    std::string sentence;
};

// Message 4 (console): what the console knows of one MMSI. Only the fields
// whose flag is set travel, in flag order.
class ais_mmsi_t : public msg_t {
public:
    static constexpr uint32_t msgId = 4;
    enum flag_t : uint8_t {
        hasName = 0x01, hasCallSign = 0x02, hasLatitude = 0x04, hasLongitude = 0x08,
        hasBow = 0x10, hasStern = 0x20, hasPort = 0x40, hasStarboard = 0x80,
    };
    ais_mmsi_t();
    explicit ais_mmsi_t(msg_decoder_t& dec);
    ais_mmsi_t(const ais_mmsi_t&) = default;
    ais_mmsi_t& operator=(const ais_mmsi_t&) = default;
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;

    uint32_t mmsi = 0;
    double time = 0;
    uint8_t flags = 0;
    std::string name;
    std::string callSign;
    double latitude = 0;
    double longitude = 0;
    uint32_t bow = 0, stern = 0, port = 0, starboard = 0;
};

// Message 5 (console): forget an MMSI.
class ais_purge_mmsi_t : public msg_t {
public:
    static constexpr uint32_t msgId = 5;
    ais_purge_mmsi_t();
    explicit ais_purge_mmsi_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    uint32_t mmsi = 0;
};
}
