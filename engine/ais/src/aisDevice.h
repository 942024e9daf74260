#pragma once
// ais_device_t: the engine device of an AIS receiver. It forwards every VDM
// sentence whole to the consoles (message 3), which decode them and report
// what they know of each MMSI back (messages 4 and 5) into an MMSI cache that
// only the status snapshot reads. It stores, echoes and saves the AIS
// configuration (message 2) but does not apply it. Runs on the engine's loop.

#include <ais_protocol/aisMessages.h>

#include <vorn/ascii_device.h>

#include <cstdint>
#include <map>
#include <string>

class ais_device_t : public vorn::ascii_device_t {
public:
    struct mmsiCache_t {
        uint8_t flags = 0;
        double time = 0;
        std::string name, callSign;
        double latitude = 0, longitude = 0;
        uint32_t bow = 0, stern = 0, port = 0, starboard = 0;
    };

    explicit ais_device_t(vorn::dev_controller_t* controller);

    const vorn::deviceInfo_t& deviceInfo() const override;
    void init_ascii(vorn::msg_list_t& out) override;
    bool decode_line(double time, const char* text, uint32_t length, vorn::msg_list_t& out) override;
    void handle_ui_msg(vorn::msg_decoder_t& dec, vorn::msg_list_t& out) override;
    void query(vorn::msg_list_t& out) override;

    void settings_reset() override;
    bool settings_save(LXConfig& cfg) override;
    bool settings_load(LXConfig& cfg, vorn::msg_list_t& out) override;
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override;
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override;
    bool require_save() override;
    void save_snapshot(const std::string& name, const std::string& second, std::ostream& os, bool flag) override;

    // Fields once reported stay until the entry is erased; the time always follows the latest report.
    void updateCache(const vorn::ais_mmsi_t& report);

private:
    std::map<uint32_t, mmsiCache_t> cache_;
    bool requireSave_ = false;
    // Only the body's values are kept: every message 2 the engine sends has
    // its own header, whatever header the console's configuration came with.
    vorn::ais_config_t config_;
};
