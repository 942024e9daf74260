#pragma once
// The five device messages of the AIS device, console side. The engine's
// classes (ais_protocol) list the same fields through the same codec template
// and are pinned by the same golden bytes. A body that does not decode whole
// leaves the message as it was.

#include <vorn-message-ais1/aisConfig.h>

#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <vorn-codec/fieldMessage.h>

#include <cstdint>
#include <string>

namespace vorn_common_qt {

template <class D, uint32_t Id>
using aisMessage_t = vorn::codec::fieldMessage_t<msg_t, msgEncoder_t, msgDecoder_t, D, Id>;

// Message 1 (to the engine): a query; 2 asks for the configuration.
struct aisQueryMsg_t : aisMessage_t<aisQueryMsg_t, 1> {
    static constexpr uint8_t queryConfig = 2;
    aisQueryMsg_t() = default;
    explicit aisQueryMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint8_t queried = queryConfig;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): the configuration.
struct aisConfigMsg_t : aisMessage_t<aisConfigMsg_t, 2> {
    aisConfigMsg_t() = default;
    explicit aisConfigMsg_t(const aisConfig_t& c) : config(c) {}
    explicit aisConfigMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    aisConfig_t config;
    template <class F> void fields(F&& f) { f(config); }
};

// Message 3 (from the engine): one received VDM sentence, byte for byte.
struct aisVdmMsg_t : aisMessage_t<aisVdmMsg_t, 3> {
    aisVdmMsg_t() = default;
    explicit aisVdmMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    std::string sentence;
    template <class F> void fields(F&& f) { f(sentence); }
};

// Message 4 (to the engine): what the console knows of one MMSI. The flags
// byte says which fields follow; only those travel, in flag order.
struct aisMmsiMsg_t : aisMessage_t<aisMmsiMsg_t, 4> {
    enum flag_t : uint8_t {
        hasName = 0x01, hasCallSign = 0x02, hasLatitude = 0x04, hasLongitude = 0x08,
        hasBow = 0x10, hasStern = 0x20, hasPort = 0x40, hasStarboard = 0x80,
    };
    aisMmsiMsg_t() = default;
    explicit aisMmsiMsg_t(msgDecoder_t& dec) { dec.decode(*this); }

    uint32_t mmsi = 0;
    double time = 0;              // console data time of the report
    uint8_t flags = 0;
    std::string vesselName;
    std::string callSign;
    double latitude = 0;          // radians
    double longitude = 0;
    uint32_t dimensionToBow = 0;  // metres
    uint32_t dimensionToStern = 0;
    uint32_t dimensionToPort = 0;
    uint32_t dimensionToStbd = 0;

    template <class F> void fields(F&& f)
    {
        f(mmsi);
        f(time);
        f(flags);
        const auto optional = [&](uint8_t flag, auto& field) {
            if (flags & flag)
                f(field);
        };
        optional(hasName, vesselName);
        optional(hasCallSign, callSign);
        optional(hasLatitude, latitude);
        optional(hasLongitude, longitude);
        optional(hasBow, dimensionToBow);
        optional(hasStern, dimensionToStern);
        optional(hasPort, dimensionToPort);
        optional(hasStarboard, dimensionToStbd);
    }
};

// Message 5 (to the engine): forget an MMSI.
struct aisPurgeMmsiMsg_t : aisMessage_t<aisPurgeMmsiMsg_t, 5> {
    aisPurgeMmsiMsg_t() = default;
    explicit aisPurgeMmsiMsg_t(uint32_t m) : mmsi(m) {}
    explicit aisPurgeMmsiMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint32_t mmsi = 0;
    template <class F> void fields(F&& f) { f(mmsi); }
};

}
