#pragma once

#include <vorn/device.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// One raw log channel of a device: its type and the file extension the
// engine's logger names its files with.
struct log_channel_t {
    uint32_t type = 0;
    std::string extension;
    uint32_t flags = 0;
};

// Base of the serial devices that keep raw logs. Drivers register their
// channels in their constructor and hand every received telegram to log_data.
class data_logger_t : public device_t {
public:
    explicit data_logger_t(dev_controller_t* controller);
    ~data_logger_t() override;

    virtual void on_new_log_files();
    virtual void on_diag_mode_off();

    // The logger's own general settings: whether raw logging is on.
    void settings_reset() override;
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override;
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override;
    void handle_logging_cfg(const logging_cfg_t& cfg, msg_list_t& out) override;

    const std::vector<log_channel_t>& log_channels() const { return channels_; }
    bool raw_logging() const { return rawLogging_; }

protected:
    // Returns the channel's index for log_data.
    uint32_t register_log_channel(uint32_t type, const std::string& extension, uint32_t flags);
    // Hands the bytes to the engine's logger while raw logging is on; an
    // unknown channel is ignored.
    void log_data(uint32_t channel, const char* bytes, size_t len, msg_list_t& out);

private:
    std::vector<log_channel_t> channels_;
    bool rawLogging_ = false;
};
}
