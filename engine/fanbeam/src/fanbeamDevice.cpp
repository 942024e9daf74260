// An MDL Fanbeam laser ranger: each telegram gives the range and bearing of
// one numbered target; the latest of each target is kept for the snapshot.
#include <fanbeam_protocol/deviceInfoFanbeam.h>

#include <vorn-decode/mdlRangeBearingMsg.h>

#include <vorn/ascii_device.h>
#include <vorn/data_item.h>
#include <vorn/deviceFactory.h>
#include <vorn/snapshot.h>
#include <vorn/timestamp.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

using namespace vorn;

class fanbeam_device_t : public ascii_device_t {
public:
    // The last range and bearing seen for one target, as shown in the snapshot.
    struct rangeBearing_t {
        double range = 0;
        double bearing = 0;
        void set(double r, double b)
        {
            range = r;
            bearing = b;
        }
    };

    explicit fanbeam_device_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        // Log channel 0 is the one decode_line writes every received line to.
        register_log_channel(0, ".fanbeam", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoFanbeam_t::instance(); }
    // Clearing the table on init means a snapshot lists only the targets seen since the port was
    // last started.
    void init_ascii(msg_list_t&) override { targets_.clear(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        bool recognised = false;
        const mdlRangeBearingMsg_t msg(text, length);
        uint32_t number;
        // The item is built before the checks; if any parse fails, the unique_ptr frees it at
        // scope exit.
        auto item = std::make_unique<data_range_bearing_t>();
        // The && chain stops at the first failed parse, so the target number, range and bearing
        // are only read from a line whose format is valid.
        if (msg.isFormatValid() && msg.targetNumber(number) && msg.range(item->range) && msg.bearing(item->bearing)) {
            // The map key is the decimal text of the number, so target 7 becomes "7" both here and
            // in the snapshot.
            item->target = std::to_string(number);
            set_rx_time(0, time);
            item->time = gettstamp_data();
            // Only the low byte of the port id is kept: 0x0203 becomes 0x03.
            item->setPort(uint8_t(get_port_id() & 0xff));
            targets_[item->target].set(item->range, item->bearing);
            // release() hands the raw pointer to out, so the unique_ptr no longer frees it.
            out.push_back(item.release());
            recognised = true;
        }
        // Every line is logged, recognised or not, after decoding so the logger also sees the
        // items in out.
        log_data(0, text, length, out);
        return recognised;
    }

    void save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool) override
    {
        snapshotDeviceTable(os, name + " - MDL Fanbeam");
        os << "<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Targets", 2);
        // An empty table still gets one "none" row under the header.
        if (targets_.empty())
            snapshotNoneRow(os, 2);
        for (const auto& [target, rb] : targets_) {   // ordered as strings: "10" before "2"
            snapshotSubheader(os, "Target " + target, 2);
            snapshotRow_t("Range (m)").setDouble(rb.range, 2).write(os);
            snapshotRow_t("Bearing").setHeading(rb.bearing, 2).write(os);
        }
        os << "</table>\n<br />\n\n";
    }

private:
    std::map<std::string, rangeBearing_t> targets_;
};

namespace vorn {
class deviceFactoryFanbeam_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoFanbeam_t::instance(); }
    // Each call builds a new device bound to the given controller.
    device_t* createDevice(dev_controller_t* controller) override { return new fanbeam_device_t(controller); }
};
}

// The plugin entry point; each call returns a new factory of this kind.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryFanbeam_t; }
