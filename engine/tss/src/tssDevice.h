#pragma once

#include "gtimer.h"

#include <tss_protocol/tssMessages.h>

#include <vorn-decode/attitudeCache.h>

#include <vorn/ascii_device.h>

// A TSS1 motion sensor: decodes its telegrams and reports attitude at once,
// or once a second as the average or peak of the last second.
class tss_device_t : public vorn::ascii_device_t {
public:
    explicit tss_device_t(vorn::dev_controller_t* controller);
    ~tss_device_t() override;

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
    bool require_save() override { return requireSave_; }
    void save_snapshot(const std::string& name, const std::string& name2, std::ostream& os, bool flag) override;

    vorn::tss_config_t getConfig() const;
    void setConfig(const vorn::tss_config_t& config);
    // The timed report: trims the cache to the last second and hands the
    // average or peak to the engine.
    void reportData();
    guint timerSourceId() const { return timer_.sourceId(); }

private:
    bool requireSave_ = false;
    gtimer_t<tss_device_t> timer_;
    vorn::dataReportMode_t mode_ = vorn::reportImmediate;
    vorn::attitudeCache_t cache_;
};
