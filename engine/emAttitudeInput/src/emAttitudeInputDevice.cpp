// EM-series attitude datagrams from a raw byte stream into roll, pitch, heave
// and heading items, with a status record for the console.
#include <em_attitude_input_protocol/deviceInfoEmAttitudeInput.h>
#include <em_attitude_input_protocol/emAttitudeInputMessages.h>

#include <vorn-decode/emAttitudeInputMsg.h>
#include <vorn-decode/sensorItems.h>

#include <vorn/data_item.h>
#include <vorn/data_logger.h>
#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/timestamp.h>

#include <cstdio>
#include <numbers>
#include <ostream>
#include <vector>

using namespace vorn;

namespace {
// Used only to build the acceptance ranges, which are held in radians.
double deg2rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

struct range_t {
    float low, high;
    bool contains(float v) const { return v >= low && v <= high; }
};

// Acceptance ranges in single precision, both ends inclusive.
const range_t& rollRange() { static const range_t r{float(deg2rad(-179.99)), float(deg2rad(179.99))}; return r; }
const range_t& heaveRange() { static const range_t r{-9.99f, 9.99f}; return r; }
// The range starts at zero, so negative headings are dropped rather than wrapped.
const range_t& headingRange() { static const range_t r{0.0f, float(deg2rad(359.99))}; return r; }

std::string statusText(uint8_t code)
{
    // 0x90 to 0x99 is valid data, 0x9A to 0x9F non-valid, and anything else a sensor error; code
    // 0x9b gives "Non-Valid Data (0x9b)".
    const char* kind = code >= 0x90 && code <= 0x99 ? "Valid Data" : code >= 0x9A && code <= 0x9F ? "Non-Valid Data" : "Sensor Error";
    char text[48];
    std::snprintf(text, sizeof text, "%s (0x%02x)", kind, unsigned(code));
    return text;
}
}

// Turns the byte stream into datagrams, keeps the latest status and answers status queries from
// the console.
class em_attitude_input_device_t : public data_logger_t {
public:
    explicit em_attitude_input_device_t(dev_controller_t* controller) : data_logger_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".em_attitude_input", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoEmAttitudeInput_t::instance(); }

    // The alarm stays raised until the first datagram clears it, and any partial bytes held from
    // before are discarded.
    void init(msg_list_t&) override
    {
        set_switch(switch_own_status, true);
        general_alarm_flag(0, true);
        pending_.clear();
    }

    // The engine's base hands bytes without keeping a remainder, so the
    // device keeps the incomplete tail (at most one partial datagram) itself.
    void decode(double time, uint32_t count, const uint8_t* bytes, msg_list_t& out) override
    {
        // A null buffer adds nothing but still reprocesses the held bytes.
        if (bytes)
            pending_.insert(pending_.end(), bytes, bytes + count);
        emAttitudeInputMsg_t datagram;
        size_t offset = 0;
        while (offset < pending_.size()) {
            const size_t used = datagram.decode(pending_.data() + offset, pending_.size() - offset);
            // Zero bytes used ends the loop and leaves the rest for the next call.
            if (used == 0)
                break;
            // Consumed bytes that held no datagram are skipped without output and without clearing
            // the alarm; each real datagram clears it and stamps the receive time.
            if (datagram.status != emAttitudeInputMsg_t::noDatagram) {
                general_alarm_flag(0, false);
                set_rx_time(0, time);
                handleDatagram(datagram, out);
            }
            offset += used;
        }
        // Only the consumed bytes are logged and then erased, so each byte is logged once and the
        // tail is kept.
        if (offset > 0) {
            log_data(0, reinterpret_cast<const char*>(pending_.data()), offset, out);
            pending_.erase(pending_.begin(), pending_.begin() + ptrdiff_t(offset));
        }
    }

    // Only a status query is answered, and only once a datagram has set the time; other ids and
    // failed decodes get nothing.
    void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out) override
    {
        if (dec.type() != em_attitude_input_query_t::msgId)
            return;
        em_attitude_input_query_t q(dec);
        if (dec.ok() && q.queried == em_attitude_input_type_status && status_.time > 0)
            out.push_back(new em_attitude_input_status_t(status_));
    }

    void save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool) override
    {
        snapshotDeviceTable(os, name + " - EM Series Attitude Input");
        os << "<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Current Values", 2);
        for (snapshotValue_t v : {sv_roll, sv_pitch, sv_heave, sv_heading})
            snapshotValueRow(os, dataCache(), v);
        os << "</table>\n<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Status", 2);
        snapshotRow_t code("Status Code"), accuracy("Accuracy");
        // Before the first datagram both rows are written empty.
        if (status_.time > 0) {
            code.setText(statusText(status_.statusCode));
            accuracy.setUnsigned(status_.accuracy);
        }
        code.write(os);
        accuracy.write(os);
        os << "</table>\n<br />\n\n";
    }

private:
    // Out-of-range values are dropped silently. Accepted ones go to the cache and to out, tagged
    // with the low byte of the port id.
    template <class T>
    void emit(float value, const range_t& range, double t, msg_list_t& out)
    {
        if (!range.contains(value))
            return;
        auto* item = new T;
        item->time = t;
        item->value = value;
        item->setPort(uint8_t(get_port_id() & 0xff));
        dataCache().add(*item);
        out.push_back(item);
    }

    void handleDatagram(const emAttitudeInputMsg_t& d, msg_list_t& out)
    {
        // Every datagram, valid or not, updates the time and status code and sends a status
        // message.
        const double t = gettstamp_data();
        status_.time = t;
        // Only valid data yields items and keeps its accuracy; otherwise accuracy reads 0.
        if (d.status == emAttitudeInputMsg_t::validData) {
            status_.accuracy = d.accuracy;
            emit<data_roll_t>(float(d.roll), rollRange(), t, out);
            emit<data_pitch_t>(float(d.pitch), rollRange(), t, out);
            emit<data_heave_t>(float(d.heave), heaveRange(), t, out);
            emit<data_heading_t>(float(d.heading), headingRange(), t, out);
        } else {
            status_.accuracy = 0;
        }
        status_.statusCode = d.statusCode;
        out.push_back(new em_attitude_input_status_t(status_));
    }

    // Latest status. A time of 0 means no datagram yet, which gates both queries and snapshot
    // rows.
    em_attitude_input_status_t status_;
    // Bytes received but not yet consumed.
    std::vector<uint8_t> pending_;
};

namespace vorn {
class deviceFactoryEmAttitudeInput_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoEmAttitudeInput_t::instance(); }
    device_t* createDevice(dev_controller_t* controller) override { return new em_attitude_input_device_t(controller); }
};
}

// Plugin entry point; each call returns a new factory.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryEmAttitudeInput_t; }
