// An NMEA depth sounder: DBT and DPT sentences into depth items.
#include <depth_protocol/deviceInfoDepth.h>

#include <vorn-decode/nmeaDecoder.h>
#include <vorn-decode/nmeaFormat.h>

#include <vorn/ascii_device.h>
#include <vorn/deviceFactory.h>
#include <vorn/snapshot.h>
#include <vorn/timestamp.h>

#include <ostream>

using namespace vorn;

class depth_device_t : public ascii_device_t {
public:
    // Log channel 0, registered here, is where decode_line logs every line.
    explicit depth_device_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".depth", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoDepth_t::instance(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        const nmeaFormat_t format(text, length);
        // The decoder gets the data timestamp before each line so its items carry it.
        decoder_.setTimestamp(dataTimestamp());
        msg_list_t items;
        // Only DBT and DPT sentences produce items. A negative result means no known sentence, and
        // then no receive time is recorded.
        const int rawType = decoder_.decodeLine(format, {nmeaDbt, nmeaDpt}, get_port_id(), items);
        // The cache is filled before splice moves the items out of the local list.
        dataCache().add(items);
        out.splice(out.end(), items);
        if (rawType >= 0)
            set_rx_time(uint32_t(rawType), time);
        // Lines are logged whether or not they decoded.
        log_data(0, text, length, out);
        // The result reflects the sentence format, not whether items came out.
        return format.isValid();
    }

    void save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool) override
    {
        snapshotDeviceTable(os, name + " - NMEA Depth Sensor");
        os << "<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Current Values", 2);
        // Only the depth value is listed.
        snapshotValueRow(os, dataCache(), sv_depth);
        os << "</table>\n<br />\n\n";
    }

private:
    nmeaDecoder_t decoder_;
};

namespace vorn {
class deviceFactoryDepth_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoDepth_t::instance(); }
    device_t* createDevice(dev_controller_t* controller) override { return new depth_device_t(controller); }
};
}

// Plugin entry point; each call returns a new factory.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryDepth_t; }
