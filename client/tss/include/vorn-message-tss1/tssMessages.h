#pragma once
// The two device messages of the TSS device, console side. The engine's
// classes (tss_protocol) list the same fields through the same codec template
// and are pinned by the same golden bytes. The engine's configuration reports
// carry the device's identifier in the third word; the decoder takes any.

#include <vorn-message-tss1/tssConfig.h>

#include <vorn-common-qt1/msg.h>

#include <vorn-codec/fieldMessage.h>

namespace vorn_common_qt {

template <class D, uint32_t Id>
using tssMessage_t = vorn::codec::fieldMessage_t<msg_t, msgEncoder_t, msgDecoder_t, D, Id>;

// Message 1 (to the engine): a query; 2 asks for the configuration.
struct tssQueryMsg_t : tssMessage_t<tssQueryMsg_t, 1> {
    static constexpr uint8_t queryConfig = 2;
    tssQueryMsg_t() = default;
    explicit tssQueryMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint8_t queried = queryConfig;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): the report mode.
struct tssConfigMsg_t : tssMessage_t<tssConfigMsg_t, 2> {
    tssConfigMsg_t() = default;
    explicit tssConfigMsg_t(const tssConfig_t& c) : config(c) {}
    explicit tssConfigMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    tssConfig_t config;
    template <class F> void fields(F&& f) { f(config); }
};

}
