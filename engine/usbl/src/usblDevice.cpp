// A USBL acoustic positioning system: the LBL family's line path with the
// USBL position sentence; no messages, settings or snapshot of its own.
#include <usbl_protocol/deviceInfoUsbl.h>

#include <vorn-decode/acousticLineDecoder.h>

#include <vorn/ascii_device.h>
#include <vorn/deviceFactory.h>
#include <vorn/timestamp.h>

namespace vorn::usbl::device {

// Shares the acoustic line decoder with the LBL device but has no console messages or settings
// overrides.
class usblDevice_t : public ascii_device_t {
public:
    explicit usblDevice_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".usbl", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoUsbl_t::instance(); }
    // Re-init drops the decoder's stored date, so old dates are not applied to new lines.
    void init_ascii(msg_list_t&) override { decoder_.clearDate(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        // nmeaUsblPosition picks the USBL position sentence. The decoder returns a raw message
        // type, or unrecognised when no telegram matched.
        const auto raw = decoder_.decode(text, length, nmeaUsblPosition, dataTimestamp(), get_port_id(), out);
        if (raw != acousticLineDecoder_t::unrecognised)
            set_rx_time(uint32_t(raw), time);
        // Every line is logged, matched or not, after decoding.
        log_data(0, text, length, out);
        return raw != acousticLineDecoder_t::unrecognised;
    }

    // An empty override, so this kind writes nothing to the status snapshot.
    void save_snapshot(const std::string&, const std::string&, std::ostream&, bool) override {}

private:
    acousticLineDecoder_t decoder_;
};
}

namespace vorn {
class deviceFactoryUsbl_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoUsbl_t::instance(); }
    // Each call builds a new USBL device for the controller.
    device_t* createDevice(dev_controller_t* controller) override { return new usbl::device::usblDevice_t(controller); }
};
}

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryUsbl_t; }
