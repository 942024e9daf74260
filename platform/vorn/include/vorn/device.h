#pragma once

#include <vorn/data_cache.h>
#include <vorn/msg.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace lxconfig { class LXConfig; }
using lxconfig::LXConfig;

namespace vorn {
class deviceInfo_t;
class dev_controller_t;
class msg_decoder_t;
class data_item_t;

// Commands the engine hands to devices; the drivers here do not read them.
struct port_cfg_t { uint32_t port = 255; uint32_t baud = 0; };
struct logging_cfg_t { bool on = false; std::string directory; };
struct csv_output_cfg_t { bool on = false; };
struct usb_dev_desc_t { std::string path; uint16_t vendor = 0; uint16_t product = 0; };
struct raw_fb_set_t { std::vector<uint32_t> types; };

// Base of every engine device. The engine builds a device through its kind's
// factory on a controller, gives it one port, calls init and then the
// handlers one at a time from its own loop, shutdown at the end, and
// destroys it. Every handler may append newly allocated messages to the list
// it is given; the engine owns them from then on.
class device_t {
public:
    // Switches of the device base that drivers set (all off at construction).
    enum switch_t : unsigned {
        switch_port_device = 0,    // the device reads a port (every device sets it)
        switch_data_consumer = 1,  // wants other devices' data items (the blended device)
        switch_own_status = 2,     // reports its own status through general alarms
    };

    explicit device_t(dev_controller_t* controller);
    virtual ~device_t();
    device_t(const device_t&) = delete;
    device_t& operator=(const device_t&) = delete;

    virtual const deviceInfo_t& deviceInfo() const = 0;
    virtual bool get_serial_number(std::string& out);
    virtual bool get_firmware_version(std::string& out);
    virtual void init(msg_list_t& out);
    virtual bool want_open_port();
    virtual void shutdown(msg_list_t& out);
    virtual void handle_port_cfg(const port_cfg_t& cfg, msg_list_t& out);
    virtual void handle_dev_type(device_t* changed, msg_list_t& out);
    virtual void handle_port_delete(uint32_t port, msg_list_t& out);
    virtual void handle_auto_comms(bool on, msg_list_t& out);
    virtual void query(msg_list_t& out);
    virtual void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out);
    virtual void handle_logging_cfg(const logging_cfg_t& cfg, msg_list_t& out);
    virtual void handle_csv_output_cfg(const csv_output_cfg_t& cfg, msg_list_t& out);
    virtual void usb_dev_new(const usb_dev_desc_t& desc);
    virtual void usb_dev_changed(const usb_dev_desc_t& desc);
    virtual void usb_dev_gone(const usb_dev_desc_t& desc);
    virtual void decode(double time, uint32_t count, const uint8_t* bytes, msg_list_t& out);
    virtual void handle_data_msg(const data_item_t& item, msg_list_t& out);
    virtual uint32_t output_buffer_size();
    virtual double output_timeout();
    virtual void settings_reset();
    virtual bool require_save();
    virtual bool settings_save(LXConfig& cfg);
    virtual bool settings_load(LXConfig& cfg, msg_list_t& out);
    virtual bool settings_save_general(LXConfig& cfg, const std::string& prefix);
    virtual bool settings_load_general(LXConfig& cfg, const std::string& prefix);
    virtual void save_snapshot(const std::string& name, const std::string& name2, std::ostream& os, bool flag);
    virtual void setRawFbSet(const raw_fb_set_t& set);
    virtual void setRotSampleSize(uint32_t size);

    uint32_t get_id() const { return id_; }
    dev_controller_t* get_parent() const { return controller_; }
    uint32_t get_port_id() const { return port_; }
    void set_port_id(uint32_t port) { port_ = port; }   // the engine's, when it gives the port

    data_cache_t& dataCache() { return cache_; }
    const data_cache_t& dataCache() const { return cache_; }

    // Alarm states: one per alarm index of the kind, and the engine's general ones.
    void device_alarm_flag(uint32_t index, bool on);
    bool device_alarm(uint32_t index) const;
    void general_alarm_flag(uint32_t index, bool on);
    bool general_alarm(uint32_t index) const;

    // Reception-time table: raw message type to the time it last arrived.
    void set_rx_time(uint32_t rawType, double time) { rxTimes_[rawType] = time; }
    const std::map<uint32_t, double>& rx_times() const { return rxTimes_; }

    void set_switch(switch_t which, bool on);
    bool get_switch(switch_t which) const;

    // Facts of the device on another port, through the controller.
    bool deviceHasCapabilities(uint32_t port, uint32_t mask) const;
    bool deviceIsOfType(uint32_t port, const std::string& typeName) const;
    // Hands messages to the engine outside a handler call; the list is emptied.
    void handle_dev_msgs(msg_list_t& msgs);

private:
    dev_controller_t* controller_;
    uint32_t id_;
    uint32_t port_ = 255;
    data_cache_t cache_;
    std::vector<bool> deviceAlarms_;
    std::vector<bool> generalAlarms_;
    std::map<uint32_t, double> rxTimes_;
    bool switches_[3] = {false, false, false};
};

// Type names the blended device's acoustic sources check for.
extern const char* const deviceNameLbl;
extern const char* const deviceNameUsbl;
}
