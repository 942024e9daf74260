/*
 * Implements the engine's AIS device on the line-based device base. Each checked NMEA line that is
 * a VDM sentence goes out as message 3. Console messages update the configuration or the MMSI
 * cache, and the settings calls and the status snapshot read that state. Every configuration
 * change from a console, and every settings_load, is answered with message 2 through query.
 * requireSave_ is set by console edits and settings_load, and cleared only by the general save and
 * load.
 */
#include "aisDevice.h"

#include <ais_protocol/deviceInfoAis.h>

#include <vorn-decode/nmeaFormat.h>

#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/strings.h>

#include <ostream>

using namespace vorn;

ais_device_t::ais_device_t(dev_controller_t* controller) : ascii_device_t(controller)
{
    set_switch(switch_port_device, true);
    set_switch(switch_data_consumer, false);
    register_log_channel(0, ".ais", 0);
}

const deviceInfo_t& ais_device_t::deviceInfo() const { return *deviceInfoAis_t::instance(); }

// Each initialisation empties the MMSI cache, so reports received before it are lost.
void ais_device_t::init_ascii(msg_list_t&) { cache_.clear(); }

bool ais_device_t::decode_line(double time, const char* text, uint32_t length, msg_list_t& out)
{
    const nmeaFormat_t format(text, length);
    // Only valid VDM lines are forwarded and timestamped, but every line, valid or not, is logged.
    // The return value reports only NMEA validity, so a valid non-VDM line still returns true.
    if (format.isValid() && format.type() == nmeaVdm) {
        auto* vdm = new ais_vdm_t;
        vdm->sentence.assign(text, length);
        out.push_back(vdm);
        set_rx_time(nmeaVdm, time);
    }
    log_data(0, text, length, out);
    return format.isValid();
}

void ais_device_t::handle_ui_msg(msg_decoder_t& dec, msg_list_t& out)
{
    switch (dec.type()) {
    case ais_query_t::msgId:
        query(out);   // every query is answered with the configuration
        break;
    case ais_config_t::msgId: {
        ais_config_t c(dec);
        // A malformed body is dropped with no echo and no save flag.
        if (!dec.ok())
            break;
        config_.setValues(c);
        // Marking before echoing means require_save reports true from this point until a general
        // save or load.
        requireSave_ = true;
        query(out);
        break;
    }
    case ais_mmsi_t::msgId: {
        ais_mmsi_t report(dec);
        // A report that fails to decode leaves the cache as it was.
        if (dec.ok())
            updateCache(report);
        break;
    }
    case ais_purge_mmsi_t::msgId: {
        ais_purge_mmsi_t purge(dec);
        // Erasing an MMSI that is not in the cache does nothing.
        if (dec.ok())
            cache_.erase(purge.mmsi);
        break;
    }
    default:
        break;
    }
}

void ais_device_t::query(msg_list_t& out)
{
    auto* m = new ais_config_t;
    // setValues copies only maxAge and maxRange, so the new message keeps its own header.
    m->setValues(config_);
    out.push_back(m);
}

// Restores the defaults of 60 s age and 0 m range; the cache and requireSave_ are untouched.
void ais_device_t::settings_reset() { config_ = ais_config_t(); }

bool ais_device_t::settings_save(LXConfig& cfg)
{
    // An empty prefix gives the plain keys max_age and max_range. Unlike settings_save_general,
    // this leaves requireSave_ as it was.
    config_.save(cfg, "");
    return true;
}

bool ais_device_t::settings_load(LXConfig& cfg, msg_list_t& out)
{
    config_.load(cfg, "");
    // A device-settings load counts as a change to save and is echoed to the consoles at once.
    requireSave_ = true;
    query(out);
    return true;
}

bool ais_device_t::settings_save_general(LXConfig& cfg, const std::string& prefix)
{
    config_.save(cfg, prefix);
    requireSave_ = false;
    return true;
}

bool ais_device_t::settings_load_general(LXConfig& cfg, const std::string& prefix)
{
    config_.load(cfg, prefix);
    // The general load clears the flag, so values read here are not marked for saving.
    requireSave_ = false;
    return true;
}

bool ais_device_t::require_save() { return requireSave_; }

void ais_device_t::updateCache(const ais_mmsi_t& r)
{
    // operator[] makes a default entry for a new MMSI, so even a first report with no flags
    // creates an entry whose snapshot rows are all blank.
    mmsiCache_t& e = cache_[r.mmsi];
    if (r.flags & ais_mmsi_t::hasName) e.name = r.name;
    if (r.flags & ais_mmsi_t::hasCallSign) e.callSign = r.callSign;
    if (r.flags & ais_mmsi_t::hasLatitude) e.latitude = r.latitude;
    if (r.flags & ais_mmsi_t::hasLongitude) e.longitude = r.longitude;
    if (r.flags & ais_mmsi_t::hasBow) e.bow = r.bow;
    if (r.flags & ais_mmsi_t::hasStern) e.stern = r.stern;
    if (r.flags & ais_mmsi_t::hasPort) e.port = r.port;
    if (r.flags & ais_mmsi_t::hasStarboard) e.starboard = r.starboard;
    // Flags only accumulate, so a field missing from a report keeps the value an earlier report
    // gave. For example, flags 0x01 then 0x04 leave 0x05.
    e.flags |= r.flags;
    e.time = r.time;
}

// Names and call signs come from the radio: the row writers escape them.
void ais_device_t::save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool)
{
    snapshotDeviceTable(os, name + " - AIS");
    os << "<br />\n\n";
    snapshotTableStart(os);
    snapshotHeader(os, "Configuration", 2);
    // Age is shown with no decimals, range with two.
    snapshotRow_t("Maximum Age (sec)").setDouble(config_.maxAge, 0).write(os);
    snapshotRow_t("Maximum Range (m)").setDouble(config_.maxRange, 2).write(os);
    os << "</table>\n<br />\n\n";
    snapshotTableStart(os);
    snapshotHeader(os, "MMSI Data", 2);
    // An empty cache gets one placeholder row spanning the two columns.
    if (cache_.empty())
        snapshotNoneRow(os, 2);
    for (const auto& entry : cache_) {
        const mmsiCache_t& e = entry.second;
        snapshotSubheader(os, "MMSI " + std::to_string(entry.first), 2);
        // Every row is written for every MMSI; a field never reported shows its label with an
        // empty value.
        auto row = [&](const char* label, uint8_t flag, auto set) {
            snapshotRow_t r(label);
            if (e.flags & flag)
                set(r);
            r.write(os);
        };
        row("Vessel Name", ais_mmsi_t::hasName, [&](snapshotRow_t& r) { r.setText(e.name); });
        row("Call Sign", ais_mmsi_t::hasCallSign, [&](snapshotRow_t& r) { r.setText(e.callSign); });
        row("Latitude", ais_mmsi_t::hasLatitude, [&](snapshotRow_t& r) { r.setLatitude(e.latitude); });
        row("Longitude", ais_mmsi_t::hasLongitude, [&](snapshotRow_t& r) { r.setLongitude(e.longitude); });
        row("Bow Dimension (m)", ais_mmsi_t::hasBow, [&](snapshotRow_t& r) { r.setUnsigned(e.bow); });
        row("Stern Dimension (m)", ais_mmsi_t::hasStern, [&](snapshotRow_t& r) { r.setUnsigned(e.stern); });
        row("Port Dimension (m)", ais_mmsi_t::hasPort, [&](snapshotRow_t& r) { r.setUnsigned(e.port); });
        row("Starboard Dimension (m)", ais_mmsi_t::hasStarboard, [&](snapshotRow_t& r) { r.setUnsigned(e.starboard); });
    }
    os << "</table>\n<br />\n\n";
}

namespace vorn {
class deviceFactoryAis_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoAis_t::instance(); }
    // Each device made here reports the same kind description through deviceInfo.
    device_t* createDevice(dev_controller_t* controller) override { return new ais_device_t(controller); }
};
}

// Plugin entry point; each call makes a new factory.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryAis_t; }
