/*
 * Motion-sensor device. Lines that start with ':' are decoded into attitude items, which go to the
 * device's data cache and to a cache of recent attitude. In immediate mode the items are passed on
 * at once; otherwise they are deleted, and a GLib timer started by init_ascii reports the average
 * or peak of the last second each second. The console reads and sets the report mode through the
 * config message. setConfig marks the settings unsaved, and only a general save or load clears
 * that mark.
 */
#include "tssDevice.h"

#include <tss_protocol/deviceInfoTss.h>

#include <vorn-decode/decodeTss.h>
#include <vorn-decode/sensorItems.h>

#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/strings.h>
#include <vorn/timestamp.h>

#include <cstdio>
#include <ostream>

using namespace vorn;

tss_device_t::tss_device_t(dev_controller_t* controller)
    : ascii_device_t(controller), timer_(this, &tss_device_t::reportData)
{
    set_switch(switch_port_device, true);
    set_switch(switch_data_consumer, false);
    register_log_channel(0, ".tss", 0);
    // The reset goes through setConfig, so a new device starts with immediate mode and its
    // settings marked unsaved.
    settings_reset();
}

tss_device_t::~tss_device_t() = default;

const deviceInfo_t& tss_device_t::deviceInfo() const { return *deviceInfoTss_t::instance(); }

void tss_device_t::init_ascii(msg_list_t&)
{
    cache_.clear();
    // start() removes any earlier source, so repeated inits keep a single 1000 ms timer.
    timer_.start(1000);
}

bool tss_device_t::decode_line(double time, const char* text, uint32_t length, msg_list_t& out)
{
    bool decoded = false;
    // An empty line, or one without the leading ':', is not decoded but is still logged below.
    if (length > 0 && text[0] == ':') {
        msg_list_t items;
        decoded = decodeTss(text, length, dataTimestamp(), items);
        if (decoded) {
            // The port is stamped before the items are added to either cache.
            markItemsPort(items, get_port_id());
            set_rx_time(0, time);
            dataCache().add(items);
            cache_.add(items);
            // In immediate mode the items move into out. In the other modes this list's items are
            // deleted, and the caches feed the timed report.
            if (mode_ == reportImmediate)
                out.splice(out.end(), items);
            else
                deleteMessages(items);
        }
    }
    log_data(0, text, length, out);
    return decoded;
}

void tss_device_t::handle_ui_msg(msg_decoder_t& dec, msg_list_t& out)
{
    switch (dec.type()) {
    case tss_query_t::msgId: {
        tss_query_t q(dec);
        // Only a query for the configuration (type 2) gets a reply; a bad body or any other type
        // is ignored.
        if (dec.ok() && q.queried == tss_type_config)
            query(out);
        break;
    }
    case tss_config_t::msgId: {
        tss_config_t c(dec);
        // A configuration that fails to decode changes nothing and sends no reply.
        if (!dec.ok())
            break;
        setConfig(c);
        // The accepted mode is echoed back to the console.
        query(out);
        break;
    }
    default:
        break;
    }
}

void tss_device_t::query(msg_list_t& out)
{
    auto* c = new tss_config_t(getConfig());
    c->setThird(get_id());
    out.push_back(c);
}

tss_config_t tss_device_t::getConfig() const
{
    tss_config_t c;
    c.mode = mode_;
    return c;
}

void tss_device_t::setConfig(const tss_config_t& config)
{
    mode_ = config.mode;
    requireSave_ = true;
}

// Resetting to a default config sets the mode to immediate and marks the settings unsaved.
void tss_device_t::settings_reset() { setConfig(tss_config_t()); }

bool tss_device_t::settings_save(LXConfig& cfg)
{
    getConfig().save(cfg, "");
    return true;
}

bool tss_device_t::settings_load(LXConfig& cfg, msg_list_t& out)
{
    tss_config_t c;
    // c starts with the immediate mode, so a missing key loads immediate rather than the current
    // mode.
    c.load(cfg, "");
    setConfig(c);
    // After loading, the mode is sent out so the console matches it.
    query(out);
    return true;
}

bool tss_device_t::settings_save_general(LXConfig& cfg, const std::string& prefix)
{
    getConfig().save(cfg, prefix);
    requireSave_ = false;
    return true;
}

bool tss_device_t::settings_load_general(LXConfig& cfg, const std::string& prefix)
{
    tss_config_t c;
    c.load(cfg, prefix);
    setConfig(c);
    // The unsaved mark must be cleared after setConfig, which has just set it.
    requireSave_ = false;
    return true;
}

void tss_device_t::reportData()
{
    const double now = gettstamp_data();
    // Keeps only the last second of entries: at now = 100.0 the cache is trimmed at 99.0.
    cache_.trim(now - 1.0);
    msg_list_t report;
    // In immediate mode neither branch runs, so the timer hands on an empty report.
    if (mode_ == reportAverage)
        cache_.reportAverage(now, report);
    else if (mode_ == reportPeak)
        cache_.reportPeak(now, report);
    markItemsPort(report, get_port_id());
    handle_dev_msgs(report);
}

void tss_device_t::save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool)
{
    snapshotDeviceTable(os, name + " - TSS1");
    os << "<br />\n\n";
    snapshotTableStart(os);
    snapshotHeader(os, "Current Values", 2);
    for (snapshotValue_t v : {sv_roll, sv_pitch, sv_heave})
        snapshotValueRow(os, dataCache(), v);
    snapshotRow_t status("Motion Status");
    if (auto* s = dataCache().get<data_motion_status_t>())
        status.setText(std::string(1, char(s->status)));
    else
        status.setText(None_str);
    status.write(os);
    snapshotRow_t horizontal("Horizontal Acceleration (m/s^2)"), vertical("Vertical Acceleration (m/s^2)");
    if (auto* h = dataCache().get<data_acceleration_horizontal_t>())
        horizontal.setFloat(h->value, 4);
    else
        horizontal.setText(None_str);
    if (auto* v = dataCache().get<data_acceleration_vertical_t>())
        vertical.setFloat(v->value, 4);
    else
        vertical.setText(None_str);
    horizontal.write(os);
    vertical.write(os);
    os << "</table>\n<br />\n\n";
    snapshotTableStart(os);
    snapshotHeader(os, "Configuration", 2);
    // The mode is shown as text in the configuration table.
    snapshotRow_t("Reporting Mode").setText(toString(mode_)).write(os);
    os << "</table>\n<br />\n\n";
}

namespace vorn {
class deviceFactoryTss_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoTss_t::instance(); }
    // Each call builds a new motion-sensor device for the controller.
    device_t* createDevice(dev_controller_t* controller) override { return new tss_device_t(controller); }
};
}

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryTss_t; }
