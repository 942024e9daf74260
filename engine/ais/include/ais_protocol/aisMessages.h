#pragma once
// The five device messages of the AIS device, engine side. The console's
// classes (vorn-message-ais1) list the same fields through the same codec
// template and are pinned by the same golden bytes. A body that does not decode whole
// leaves the message as it was. Every message is sent with third word 255.

#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <vorn-codec/fieldMessage.h>

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {

enum ais_type_t : uint8_t { ais_type_none = 0, ais_type_config = 2 };

template <class D, uint32_t Id>
using ais_message_t = codec::fieldMessage_t<msg_t, msg_encoder_t, msg_decoder_t, D, Id>;

// Message 1 (console): a query; the engine answers every one with message 2.
struct ais_query_t : ais_message_t<ais_query_t, 1> {
    ais_query_t() = default;
    explicit ais_query_t(msg_decoder_t& dec) { dec.decode(*this); }
    ais_type_t queried = ais_type_config;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): maximum age (s) and maximum range (m) of targets.
struct ais_config_t : ais_message_t<ais_config_t, 2> {
    ais_config_t() = default;
    explicit ais_config_t(msg_decoder_t& dec) { dec.decode(*this); }

    // Keys prefix + "max_age" and prefix + "max_range". A missing key, or a
    // value that is not a usable number (an age that is not finite and
    // positive, a range that is not finite), leaves that value as it was.
    void save(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    void load(const lxconfig::LXConfig& cfg, const std::string& prefix);
    // The body's values only: the header stays this message's own.
    void setValues(const ais_config_t& other);

    double maxAge = 60.0;
    double maxRange = 0.0;
    template <class F> void fields(F&& f) { f(maxAge); f(maxRange); }
};

// Message 3 (engine): one received VDM sentence, byte for byte.
struct ais_vdm_t : ais_message_t<ais_vdm_t, 3> {
    ais_vdm_t() = default;
    explicit ais_vdm_t(msg_decoder_t& dec) { dec.decode(*this); }
    std::string sentence;
    template <class F> void fields(F&& f) { f(sentence); }
};

// Message 4 (console): what the console knows of one MMSI. Only the fields
// whose flag is set travel, in flag order.
struct ais_mmsi_t : ais_message_t<ais_mmsi_t, 4> {
    enum flag_t : uint8_t {
        hasName = 0x01, hasCallSign = 0x02, hasLatitude = 0x04, hasLongitude = 0x08,
        hasBow = 0x10, hasStern = 0x20, hasPort = 0x40, hasStarboard = 0x80,
    };
    ais_mmsi_t() = default;
    explicit ais_mmsi_t(msg_decoder_t& dec) { dec.decode(*this); }

    uint32_t mmsi = 0;
    double time = 0;
    uint8_t flags = 0;
    std::string name;
    std::string callSign;
    double latitude = 0;
    double longitude = 0;
    uint32_t bow = 0, stern = 0, port = 0, starboard = 0;

    template <class F> void fields(F&& f)
    {
        f(mmsi);
        f(time);
        f(flags);
        const auto optional = [&](uint8_t flag, auto& field) {
            if (flags & flag)
                f(field);
        };
        optional(hasName, name);
        optional(hasCallSign, callSign);
        optional(hasLatitude, latitude);
        optional(hasLongitude, longitude);
        optional(hasBow, bow);
        optional(hasStern, stern);
        optional(hasPort, port);
        optional(hasStarboard, starboard);
    }
};

// Message 5 (console): forget an MMSI.
struct ais_purge_mmsi_t : ais_message_t<ais_purge_mmsi_t, 5> {
    ais_purge_mmsi_t() = default;
    explicit ais_purge_mmsi_t(msg_decoder_t& dec) { dec.decode(*this); }
    uint32_t mmsi = 0;
    template <class F> void fields(F&& f) { f(mmsi); }
};
}
