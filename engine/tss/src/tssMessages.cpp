#include <tss_protocol/tssMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

namespace vorn {

tss_query_t::tss_query_t() : msg_t(msg_category_device, msgId) {}
tss_query_t::tss_query_t(msg_decoder_t& dec) : tss_query_t() { dec.decode(*this); }
void tss_query_t::encodeContents(msg_encoder_t& enc) const { enc << queried; }
void tss_query_t::decodeContents(msg_decoder_t& dec)
{
    tss_type_t q = queried;
    dec >> q;
    if (dec.ok())
        queried = q;
}

tss_config_t::tss_config_t() : msg_t(msg_category_device, msgId) {}
tss_config_t::tss_config_t(msg_decoder_t& dec) : tss_config_t() { dec.decode(*this); }
void tss_config_t::encodeContents(msg_encoder_t& enc) const { enc << mode; }
void tss_config_t::decodeContents(msg_decoder_t& dec)
{
    dataReportMode_t m = mode;
    dec >> m;
    if (dec.ok())
        mode = m;
}

void tss_config_t::save(lxconfig::LXConfig& cfg, const std::string& prefix) const { cfg.set(prefix + "report_mode", mode); }
void tss_config_t::load(const lxconfig::LXConfig& cfg, const std::string& prefix) { cfg.get(prefix + "report_mode", mode); }
}
