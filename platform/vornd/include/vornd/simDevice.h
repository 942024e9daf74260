#pragma once
// simDevice_t: the simulator device "sim". Once a second it moves a simulated
// vessel from the configured start position and reports its position,
// heading, course, speed and an HDOP between the statistics values. In vessel
// mode only a console's heading and speed changes (message 3) steer it; in
// random mode it changes heading and speed by itself, by at most the
// configured steps at the configured intervals. A console's configuration
// (message 2) is taken, echoed and stored; it restarts the vessel at the
// start position. Runs on the engine loop: the tick is a GLib timeout.

#include <vornd/simMessages.h>

#include <vorn/device.h>
#include <vorn/deviceInfo.h>

#include <random>

namespace vornd {

class deviceInfoSim_t : public vorn::deviceInfo_t {
public:
    static const deviceInfoSim_t* instance();
    deviceInfoSim_t();
};

class simDevice_t : public vorn::device_t {
public:
    explicit simDevice_t(vorn::dev_controller_t* controller);
    ~simDevice_t() override;

    const vorn::deviceInfo_t& deviceInfo() const override;
    void init(vorn::msg_list_t& out) override;
    void shutdown(vorn::msg_list_t& out) override;
    void query(vorn::msg_list_t& out) override;
    void handle_ui_msg(vorn::msg_decoder_t& dec, vorn::msg_list_t& out) override;
    void settings_reset() override;
    bool require_save() override { return requireSave_; }
    bool settings_save(LXConfig& cfg) override;
    bool settings_load(LXConfig& cfg, vorn::msg_list_t& out) override;
    void save_snapshot(const std::string& name, const std::string& name2, std::ostream& os, bool flag) override;

    // One step of dt seconds: moves the vessel and appends its items (the
    // timer calls it with 1 s; tests call it directly).
    void step(double dt, vorn::msg_list_t& out);

    const simConfig_t& config() const { return config_; }
    double latitude() const { return lat_; }
    double longitude() const { return lon_; }
    double heading() const { return heading_; }
    double speed() const { return speed_; }

private:
    static int onTick(void* self);
    void restart();

    simConfig_t config_;
    double lat_ = 0, lon_ = 0, heading_ = 0, speed_ = 0;
    double elapsed_ = 0;
    unsigned timer_ = 0;
    bool requireSave_ = false;
    std::mt19937 random_;
};

}
