/*
 * Decodes NMEA lines from a GNSS receiver into data items and keeps a few quality figures for its
 * snapshot page. decode_line passes each sentence to the generic decoder, except GST, whose
 * position standard deviations are only stored. GGA also updates the fix quality and HDOP.
 * save_snapshot prints the cached current values followed by those stored figures.
 */
#include <vornd/rovanDevice.h>

#include <vorn-decode/nmeaDecoder.h>
#include <vorn-decode/nmeaFormat.h>
#include <vorn-decode/sensorItems.h>

#include <vorn/snapshot.h>

#include <memory>
#include <ostream>

namespace vornd {

// One shared description for all devices of this type, built on first use.
const deviceInfoRovan_t* deviceInfoRovan_t::instance()
{
    static const deviceInfoRovan_t info;
    return &info;
}

deviceInfoRovan_t::deviceInfoRovan_t()
{
    typeName = "rovan";
    displayName = "Rovan GNSS Receiver";
    // A position source for the blended device's GPS sources, and a heading source.
    capabilities = vorn::cap_gps_position | vorn::cap_gps_aux | vorn::cap_heading | vorn::cap_status | vorn::cap_snapshot;
    setStandardSerial(38400);
}

rovanDevice_t::rovanDevice_t(vorn::dev_controller_t* controller) : ascii_device_t(controller)
{
    set_switch(switch_port_device, true);
    register_log_channel(0, ".gnss", 0);
}

const vorn::deviceInfo_t& rovanDevice_t::deviceInfo() const { return *deviceInfoRovan_t::instance(); }

bool rovanDevice_t::decode_line(double time, const char* text, uint32_t length, vorn::msg_list_t& out)
{
    // The raw line is logged before it is validated, so rejected lines still reach the log.
    log_data(0, text, length, out);
    const vorn::nmeaFormat_t format(text, length);
    if (!format.isValid())
        return false;
    // Receive times are kept per sentence type.
    set_rx_time(uint32_t(format.type()), time);
    std::unique_ptr<vorn::nmeaMsg_t> msg(vorn::nmeaMsg_t::create(format));
    // A valid sentence that create does not turn into a message still counts as accepted but
    // yields no items.
    if (!msg)
        return true;
    if (msg->type == vorn::nmeaGst) {
        hasGst_ = true;
        sdLatitude_ = msg->sdLatitude;
        sdLongitude_ = msg->sdLongitude;
        sdHeight_ = msg->sdHeight;
        return true;
    }
    if (msg->type == vorn::nmeaGga) {
        fixQuality_ = msg->fixQuality;
        // -1 marks HDOP as absent, which leaves its snapshot row empty.
        hdop_ = msg->hasHdop ? msg->hdop : -1;
    }
    vorn::nmeaDecoder_t decoder;
    vorn::msg_list_t items;
    decoder.decode(*msg, items);
    // Each item carries the line's receive time, not the time it was decoded.
    for (vorn::msg_t* m : items)
        static_cast<vorn::data_item_t*>(m)->time = time;
    vorn::markItemsPort(items, get_port_id());
    out.splice(out.end(), items);
    return true;
}

void rovanDevice_t::save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool)
{
    vorn::snapshotDeviceTable(os, name + " - " + deviceInfo().displayName);
    os << "<br />\n\n";
    vorn::snapshotTableStart(os);
    vorn::snapshotHeader(os, "Current Values", 2);
    for (auto v : {vorn::sv_latitude, vorn::sv_longitude, vorn::sv_height, vorn::sv_heading, vorn::sv_course,
                   vorn::sv_speed})
        vorn::snapshotValueRow(os, dataCache(), v);
    vorn::snapshotRow_t fix("Fix Quality"), hdop("HDOP"), sdLat("Latitude SD (m)"), sdLon("Longitude SD (m)"),
        sdHeight("Height SD (m)");
    // Negative values and a missing GST leave the rows written without a value.
    if (fixQuality_ >= 0)
        fix.setUnsigned(uint64_t(fixQuality_));
    if (hdop_ >= 0)
        hdop.setDouble(hdop_, 1);
    if (hasGst_) {
        sdLat.setDouble(sdLatitude_, 3);
        sdLon.setDouble(sdLongitude_, 3);
        sdHeight.setDouble(sdHeight_, 3);
    }
    for (auto* row : {&fix, &hdop, &sdLat, &sdLon, &sdHeight})
        row->write(os);
    os << "</table>\n<br />\n\n";
}

}
