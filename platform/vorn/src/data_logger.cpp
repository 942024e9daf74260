/*
 * Device base with raw-data logging. A raw_logging flag is saved and loaded under a settings
 * prefix, reset by settings_reset and set by logging config. Channels are registered with a type,
 * an extension and flags, and log_data forwards bytes to the controller's logRaw only while the
 * flag is on.
 */
#include <vorn/data_logger.h>

#include <vorn/dev_controller.h>

#include <lxconfig4/LXConfig.h>

namespace vorn {
data_logger_t::data_logger_t(dev_controller_t* controller) : device_t(controller) {}
data_logger_t::~data_logger_t() = default;

void data_logger_t::on_new_log_files() {}
void data_logger_t::on_diag_mode_off() {}

void data_logger_t::settings_reset() { rawLogging_ = false; }

bool data_logger_t::settings_save_general(LXConfig& cfg, const std::string& prefix)
{
    cfg.set(prefix + "raw_logging", rawLogging_);
    return true;
}

bool data_logger_t::settings_load_general(LXConfig& cfg, const std::string& prefix)
{
    cfg.get(prefix + "raw_logging", rawLogging_);
    return true;
}

void data_logger_t::handle_logging_cfg(const logging_cfg_t& cfg, msg_list_t&) { rawLogging_ = cfg.on; }

// A channel's index is its position in registration order, starting at 0. Channels are never
// removed, so the indices stay valid.
uint32_t data_logger_t::register_log_channel(uint32_t type, const std::string& extension, uint32_t flags)
{
    channels_.push_back({type, extension, flags});
    return uint32_t(channels_.size() - 1);
}

void data_logger_t::log_data(uint32_t channel, const char* bytes, size_t len, msg_list_t&)
{
    // Bytes for an unregistered channel, or from a device with no controller, are dropped without
    // notice.
    if (!rawLogging_ || channel >= channels_.size() || !get_parent())
        return;
    get_parent()->logRaw(get_id(), channels_[channel].extension, bytes, len);
}
}
