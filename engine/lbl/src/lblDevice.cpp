// An LBL acoustic positioning system: NMEA position sentences and ATS ASCII
// telegrams into target items; the console sets the grid of its offsets.
#include <lbl_protocol/deviceInfoLbl.h>
#include <lbl_protocol/lblMessages.h>

#include <vorn-decode/acousticLineDecoder.h>

#include <vorn/ascii_device.h>
#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/timestamp.h>

namespace vorn::lbl::device {

class lblDevice_t : public ascii_device_t {
public:
    explicit lblDevice_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".lbl", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoLbl_t::instance(); }
    // Re-init drops the decoder's stored date, so old dates are not applied to new lines.
    void init_ascii(msg_list_t&) override { decoder_.clearDate(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        // nmeaLblPosition picks the LBL position sentence. The result is either a raw message type
        // or unrecognised.
        const auto raw = decoder_.decode(text, length, nmeaLblPosition, dataTimestamp(), get_port_id(), out);
        if (raw != acousticLineDecoder_t::unrecognised)
            set_rx_time(uint32_t(raw), time);
        log_data(0, text, length, out);
        // A line counts as recognised only when the decoder matched it; unmatched lines are still
        // logged above.
        return raw != acousticLineDecoder_t::unrecognised;
    }

    void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out) override
    {
        // The query's byte is not decoded, so any query gets the current grid in reply. Other
        // message types are ignored.
        if (dec.type() == queryMsg_t::msgId) {
            query(out);
        } else if (dec.type() == coordSysIdMsg_t::msgId) {
            coordSysIdMsg_t m(dec);
            // A body that does not decode leaves the grid unchanged and sends no reply.
            if (!dec.ok())
                return;
            coordSys_ = m.coordSys;
            // Marks the settings unsaved, so require_save reports the change until a general save
            // or load clears it.
            requireSave_ = true;
            // The new grid is echoed back so the console sees the value now in force.
            query(out);
        }
    }

    void query(msg_list_t& out) override
    {
        auto* m = new coordSysIdMsg_t;
        m->coordSys = coordSys_;
        out.push_back(m);
    }

    void settings_reset() override
    {
        // The base settings are reset first, then the grid goes back to a default coordSysId_t.
        data_logger_t::settings_reset();
        coordSys_ = coordSysId_t();
    }
    bool settings_save(LXConfig& cfg) override
    {
        coordSys_.save(cfg, "coord_sys_");
        return true;
    }
    bool settings_load(LXConfig& cfg, msg_list_t& out) override
    {
        coordSysId_t loaded;
        // The grid is loaded into a scratch value and kept only when the load succeeds; a missing
        // key leaves the current grid.
        if (loaded.load(cfg, "coord_sys_"))
            coordSys_ = loaded;
        // After loading, the grid is sent out so the console matches the stored settings.
        query(out);
        return true;
    }
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override
    {
        data_logger_t::settings_save_general(cfg, prefix);
        coordSys_.save(cfg, prefix + "coord_sys_");
        // A general save writes the grid under the given prefix and clears the unsaved mark.
        requireSave_ = false;
        return true;
    }
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override
    {
        data_logger_t::settings_load_general(cfg, prefix);
        coordSysId_t loaded;
        if (loaded.load(cfg, prefix + "coord_sys_"))
            coordSys_ = loaded;
        // The mark is cleared even when the key was missing and the old grid was kept.
        requireSave_ = false;
        return true;
    }
    bool require_save() override { return requireSave_; }
    // The LBL kind writes no status snapshot.
    void save_snapshot(const std::string&, const std::string&, std::ostream&, bool) override {}

private:
    acousticLineDecoder_t decoder_;
    bool requireSave_ = false;
    coordSysId_t coordSys_;
};
}

namespace vorn {
class deviceFactoryLbl_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoLbl_t::instance(); }
    device_t* createDevice(dev_controller_t* controller) override { return new lbl::device::lblDevice_t(controller); }
};
}

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryLbl_t; }
