/*
 * Default behaviour of the device base class. Most hooks do nothing, report success or report that
 * no value is known, so a driver overrides only what it uses. It also keeps two growable sets of
 * alarm flags and three switches. Capability and type queries about other ports, and outgoing
 * messages, go through the controller, which also hands out the device id.
 */
#include <vorn/device.h>

#include <vorn/dev_controller.h>
#include <vorn/deviceInfo.h>

namespace vorn {
const char* const deviceNameLbl = "lbl";
const char* const deviceNameUsbl = "usbl";

// A device without a controller gets id 0. With a controller, each construction takes the next id
// from nextDeviceId.
device_t::device_t(dev_controller_t* controller)
    : controller_(controller), id_(controller ? controller->nextDeviceId() : 0)
{
}

device_t::~device_t() = default;

// false means the value is not known, and the string is left as it was.
bool device_t::get_serial_number(std::string&) { return false; }
bool device_t::get_firmware_version(std::string&) { return false; }
void device_t::init(msg_list_t&) {}
// A device has its port opened unless it overrides this.
bool device_t::want_open_port() { return true; }
void device_t::shutdown(msg_list_t&) {}
void device_t::handle_port_cfg(const port_cfg_t&, msg_list_t&) {}
void device_t::handle_dev_type(device_t*, msg_list_t&) {}
void device_t::handle_port_delete(uint32_t, msg_list_t&) {}
void device_t::handle_auto_comms(bool, msg_list_t&) {}
void device_t::query(msg_list_t&) {}
void device_t::handle_ui_msg(msg_decoder_t&, msg_list_t&) {}
void device_t::handle_logging_cfg(const logging_cfg_t&, msg_list_t&) {}
void device_t::handle_csv_output_cfg(const csv_output_cfg_t&, msg_list_t&) {}
void device_t::usb_dev_new(const usb_dev_desc_t&) {}
void device_t::usb_dev_changed(const usb_dev_desc_t&) {}
void device_t::usb_dev_gone(const usb_dev_desc_t&) {}
void device_t::decode(double, uint32_t, const uint8_t*, msg_list_t&) {}
void device_t::handle_data_msg(const data_item_t&, msg_list_t&) {}
// The default output buffer is 10240 bytes, and the default output timeout is 1.0.
uint32_t device_t::output_buffer_size() { return 10240; }
double device_t::output_timeout() { return 1.0; }
void device_t::settings_reset() {}
bool device_t::require_save() { return false; }
// The settings hooks succeed without storing or reading anything, so a device with no settings
// never fails a save or a load.
bool device_t::settings_save(LXConfig&) { return true; }
bool device_t::settings_load(LXConfig&, msg_list_t&) { return true; }
bool device_t::settings_save_general(LXConfig&, const std::string&) { return true; }
bool device_t::settings_load_general(LXConfig&, const std::string&) { return true; }
void device_t::save_snapshot(const std::string&, const std::string&, std::ostream&, bool) {}
void device_t::setRawFbSet(const raw_fb_set_t&) {}
void device_t::setRotSampleSize(uint32_t) {}

namespace {
// Grows the vector with false entries up to index. Setting flag 10 on an empty vector makes 11
// entries, and only the last of them can be true.
void setFlag(std::vector<bool>& v, uint32_t index, bool on)
{
    if (index >= v.size())
        v.resize(index + 1, false);
    v[index] = on;
}
// An index that was never set reads as false instead of going out of range.
bool getFlag(const std::vector<bool>& v, uint32_t index) { return index < v.size() && v[index]; }
}

void device_t::device_alarm_flag(uint32_t index, bool on) { setFlag(deviceAlarms_, index, on); }
bool device_t::device_alarm(uint32_t index) const { return getFlag(deviceAlarms_, index); }
void device_t::general_alarm_flag(uint32_t index, bool on) { setFlag(generalAlarms_, index, on); }
bool device_t::general_alarm(uint32_t index) const { return getFlag(generalAlarms_, index); }

void device_t::set_switch(switch_t which, bool on)
{
    // Only switches 0 to 2 exist. Other values are ignored when set and read as false.
    if (which < 3)
        switches_[which] = on;
}
bool device_t::get_switch(switch_t which) const { return which < 3 && switches_[which]; }

bool device_t::deviceHasCapabilities(uint32_t port, uint32_t mask) const
{
    // Without a controller no other port can be seen, so both queries give false.
    return controller_ && controller_->deviceHasCapabilities(port, mask);
}

bool device_t::deviceIsOfType(uint32_t port, const std::string& typeName) const
{
    return controller_ && controller_->deviceIsOfType(port, typeName);
}

void device_t::handle_dev_msgs(msg_list_t& msgs)
{
    // Messages go to the controller tagged with this device's id. With no controller they are
    // deleted so they do not leak.
    if (controller_)
        controller_->handle_dev_msgs(id_, msgs);
    else
        deleteMessages(msgs);
}
}
