#pragma once

#include <vorn-decode/dataReportMode.h>

#include <vorn/msg.h>

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {

enum tss_type_t : uint8_t { tss_type_none = 0, tss_type_config = 2 };

// Message 1 (console): what the console asks for; 2 is the configuration.
class tss_query_t : public msg_t {
public:
    static constexpr uint32_t msgId = 1;
    tss_query_t();
    explicit tss_query_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    tss_type_t queried = tss_type_none;
};

// Message 2 (both ways): the report mode.
class tss_config_t : public msg_t {
public:
    static constexpr uint32_t msgId = 2;
    tss_config_t();
    explicit tss_config_t(msg_decoder_t& dec);
    tss_config_t(const tss_config_t&) = default;
    tss_config_t& operator=(const tss_config_t&) = default;
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;

    // Key prefix + "report_mode"; a missing or unreadable key leaves the mode.
    void save(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    void load(const lxconfig::LXConfig& cfg, const std::string& prefix);

    dataReportMode_t mode = reportImmediate;
};
}
