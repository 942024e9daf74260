/*
 * Config persistence of the report mode. With an empty prefix, as settings_save uses, the key is
 * just "report_mode".
 */
#include <tss_protocol/tssMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

namespace vorn {

void tss_config_t::save(lxconfig::LXConfig& cfg, const std::string& prefix) const { cfg.set(prefix + "report_mode", mode); }
void tss_config_t::load(const lxconfig::LXConfig& cfg, const std::string& prefix) { cfg.get(prefix + "report_mode", mode); }
}
