// An NMEA wind sensor: MWV and MWD sentences into wind items; the wind
// statistics and their configuration come from a console.
#include <wind_protocol/deviceInfoWind.h>
#include <wind_protocol/windMessages.h>

#include <vorn-decode/nmeaDecoder.h>
#include <vorn-decode/nmeaFormat.h>

#include <vorn/ascii_device.h>
#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/timestamp.h>

#include <ostream>

namespace vorn::wind::device {

class wind_device_t : public ascii_device_t {
public:
    explicit wind_device_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".wind", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoWind_t::instance(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        // The sentence is parsed once, and the decoder gets the current data timestamp before it
        // decodes.
        const nmeaFormat_t format(text, length);
        decoder_.setTimestamp(dataTimestamp());
        // Only MWV and MWD sentences make items. A negative result means neither matched, and then
        // no reception time is recorded.
        const int rawType = decoder_.decodeLine(format, {nmeaMwv, nmeaMwd}, get_port_id(), out);
        if (rawType >= 0)
            set_rx_time(uint32_t(rawType), time);
        log_data(0, text, length, out);
        // The result is the sentence format's validity, not whether an item was made, so a valid
        // sentence of another type still counts as recognised.
        return format.isValid();
    }

    void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out) override
    {
        // Statistics from the console only update what the snapshot shows: no reply is sent and
        // the settings stay as they are.
        if (dec.type() == statusMsg_t::msgId) {
            statusMsg_t m(dec);
            if (dec.ok())
                status_ = m.status;
        } else if (dec.type() == statusConfigMsg_t::msgId) {
            statusConfigMsg_t m(dec);
            // A configuration that fails to decode changes nothing and sends no reply.
            if (!dec.ok())
                return;
            config_ = m.config;
            // Once set, configSet_ lets the snapshot fill in the configuration rows.
            configSet_ = true;
            // A console's change must reach the engine's stored settings, or
            // the configuration would be lost at the next start.
            requireSave_ = true;
            // The new configuration is echoed back to the console.
            query(out);
        }
    }

    void query(msg_list_t& out) override
    {
        auto* m = new statusConfigMsg_t;
        m->config = config_;
        out.push_back(m);
    }

    void settings_reset() override
    {
        // The configuration resets before the base settings. configSet_ stays as it was, so the
        // snapshot may then show default values.
        config_.reset();
        data_logger_t::settings_reset();
    }
    bool settings_save(LXConfig& cfg) override
    {
        config_.set_cfg(cfg, "");
        // Saving the config clears the unsaved mark.
        requireSave_ = false;
        return true;
    }
    bool settings_load(LXConfig& cfg, msg_list_t& out) override
    {
        // The config is loaded straight into config_, and configSet_ is set whether or not any key
        // was found.
        config_.load_cfg(cfg, "");
        configSet_ = true;
        requireSave_ = false;
        // After loading, the configuration is sent out so the console matches it.
        query(out);
        return true;
    }
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override
    {
        data_logger_t::settings_save_general(cfg, prefix);
        config_.set_cfg(cfg, prefix);
        requireSave_ = false;
        return true;
    }
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override
    {
        data_logger_t::settings_load_general(cfg, prefix);
        // The base settings load first, then the config under the same prefix.
        config_.load_cfg(cfg, prefix);
        configSet_ = true;
        requireSave_ = false;
        return true;
    }
    bool require_save() override { return requireSave_; }

    void save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool) override
    {
        snapshotDeviceTable(os, name + " - NMEA Wind Sensor");
        os << "<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Current Values", 2);
        // Each row gets a value only when its flag bit is set in status_.flags; otherwise it is
        // written empty.
        speedRow(os, "Current Speed (m/s)", windStatus_t::hasCurrentSpeed, status_.currentSpeed);
        speedRow(os, "Max Speed (m/s)", windStatus_t::hasMaxSpeed, status_.maxSpeed);
        speedRow(os, "Average Speed (m/s)", windStatus_t::hasAverageSpeed, status_.averageSpeed);
        directionRow(os, "Current Direction", windStatus_t::hasCurrentDirection, status_.currentDirection);
        directionRow(os, "Average Direction", windStatus_t::hasAverageDirection, status_.averageDirection);
        os << "</table>\n<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Configuration", 2);
        snapshotRow_t heading("Heading Device"), speed("Speed Device"), period("Statistics Period (sec)"),
            along("Location Along"), across("Location Across");
        // Until a configuration arrives or is loaded, the five rows are written without values.
        if (configSet_) {
            // snapshotDeviceDesc turns a port of the parent into a device description, both for
            // the heading source and for the speed source.
            heading.setText(snapshotDeviceDesc(get_parent(), config_.headingPort));
            speed.setText(snapshotDeviceDesc(get_parent(), config_.speedPort));
            period.setUnsigned(config_.period);
            along.setText(toString(config_.along));
            across.setText(toString(config_.across));
        }
        // All five rows are written in a fixed order, whether filled or blank.
        for (auto* row : {&heading, &speed, &period, &along, &across})
            row->write(os);
        os << "</table>\n<br />\n\n";
    }

private:
    // Shared by the three speed rows: the value is shown to two decimals only when the flag is
    // present.
    void speedRow(std::ostream& os, const char* label, uint8_t flag, double value) const
    {
        snapshotRow_t row(label);
        if (status_.flags & flag)
            row.setDouble(value, 2);
        row.write(os);
    }
    // Like speedRow, but the value is formatted as a heading.
    void directionRow(std::ostream& os, const char* label, uint8_t flag, double value) const
    {
        snapshotRow_t row(label);
        if (status_.flags & flag)
            row.setHeading(value, 2);
        row.write(os);
    }

    nmeaDecoder_t decoder_;
    // The last statistics received from the console, read only by the snapshot.
    windStatus_t status_;
    windStatusConfig_t config_;
    // True once a configuration has come from the console or from a settings load.
    bool configSet_ = false;
    // Set by a console configuration and cleared by every save or load.
    bool requireSave_ = false;
};
}

namespace vorn {
class deviceFactoryWind_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoWind_t::instance(); }
    // Each call builds a new wind device for the controller.
    device_t* createDevice(dev_controller_t* controller) override { return new wind::device::wind_device_t(controller); }
};
}

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryWind_t; }
