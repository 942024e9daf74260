#pragma once

#include <vorn-decode/dataReportMode.h>

#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <vorn-codec/fieldMessage.h>

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {

enum tss_type_t : uint8_t { tss_type_none = 0, tss_type_config = 2 };

template <class D, uint32_t Id>
using tss_message_t = codec::fieldMessage_t<msg_t, msg_encoder_t, msg_decoder_t, D, Id>;

// Message 1 (console): what the console asks for; 2 is the configuration.
struct tss_query_t : tss_message_t<tss_query_t, 1> {
    tss_query_t() = default;
    explicit tss_query_t(msg_decoder_t& dec) { dec.decode(*this); }
    tss_type_t queried = tss_type_none;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): the report mode. The console's classes
// (vorn-message-tss1) list the same fields through the same codec template.
struct tss_config_t : tss_message_t<tss_config_t, 2> {
    tss_config_t() = default;
    explicit tss_config_t(msg_decoder_t& dec) { dec.decode(*this); }

    // Key prefix + "report_mode"; a missing or unreadable key leaves the mode.
    void save(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    void load(const lxconfig::LXConfig& cfg, const std::string& prefix);

    dataReportMode_t mode = reportImmediate;
    template <class F> void fields(F&& f) { f(mode); }
};
}
