// An AIS receiver: VDM sentences are forwarded whole to the consoles, which
// decode them and report what they know of each MMSI back for the snapshot.
#include <ais_protocol/aisMessages.h>
#include <ais_protocol/deviceInfoAis.h>

#include <vorn-decode/nmeaFormat.h>

#include <vorn/ascii_device.h>
#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/strings.h>

#include <map>
#include <ostream>

using namespace vorn;

class ais_device_t : public ascii_device_t {
public:
    struct mmsiCache_t {
        uint8_t flags = 0;
        double time = 0;
        std::string name, callSign;
        double latitude = 0, longitude = 0;
        uint32_t bow = 0, stern = 0, port = 0, starboard = 0;
    };

    explicit ais_device_t(dev_controller_t* controller) : ascii_device_t(controller)
    {
        set_switch(switch_port_device, true);
        set_switch(switch_data_consumer, false);
        register_log_channel(0, ".ais", 0);
    }

    const deviceInfo_t& deviceInfo() const override { return *deviceInfoAis_t::instance(); }
    void init_ascii(msg_list_t&) override { cache_.clear(); }

    bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out) override
    {
        const nmeaFormat_t format(text, length);
        if (format.isValid() && format.type() == nmeaVdm) {
            auto* vdm = new ais_vdm_t;
            vdm->sentence.assign(text, length);
            out.push_back(vdm);
            set_rx_time(nmeaVdm, time);
        }
        log_data(0, text, length, out);
        return format.isValid();
    }

    void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out) override
    {
        switch (dec.type()) {
        case ais_query_t::msgId:
            query(out);   // every query is answered with the configuration
            break;
        case ais_config_t::msgId: {
            ais_config_t c(dec);
            if (!dec.ok())
                break;
            config_ = c;
            requireSave_ = true;
            query(out);
            break;
        }
        case ais_mmsi_t::msgId: {
            ais_mmsi_t report(dec);
            if (dec.ok())
                updateCache(report);
            break;
        }
        case ais_purge_mmsi_t::msgId: {
            ais_purge_mmsi_t purge(dec);
            if (dec.ok())
                cache_.erase(purge.mmsi);
            break;
        }
        default:
            break;
        }
    }

    void query(msg_list_t& out) override { out.push_back(new ais_config_t(config_)); }

    void settings_reset() override { config_ = ais_config_t(); }
    bool settings_save(LXConfig& cfg) override
    {
        config_.save(cfg, "");
        return true;
    }
    bool settings_load(LXConfig& cfg, msg_list_t& out) override
    {
        config_.load(cfg, "");
        requireSave_ = true;
        query(out);
        return true;
    }
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override
    {
        config_.save(cfg, prefix);
        requireSave_ = false;
        return true;
    }
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override
    {
        config_.load(cfg, prefix);
        requireSave_ = false;
        return true;
    }
    bool require_save() override { return requireSave_; }

    // Fields once reported stay until the entry is erased; the time always follows the latest report.
    void updateCache(const ais_mmsi_t& r)
    {
        mmsiCache_t& e = cache_[r.mmsi];
        if (r.flags & ais_mmsi_t::hasName) e.name = r.name;
        if (r.flags & ais_mmsi_t::hasCallSign) e.callSign = r.callSign;
        if (r.flags & ais_mmsi_t::hasLatitude) e.latitude = r.latitude;
        if (r.flags & ais_mmsi_t::hasLongitude) e.longitude = r.longitude;
        if (r.flags & ais_mmsi_t::hasBow) e.bow = r.bow;
        if (r.flags & ais_mmsi_t::hasStern) e.stern = r.stern;
        if (r.flags & ais_mmsi_t::hasPort) e.port = r.port;
        if (r.flags & ais_mmsi_t::hasStarboard) e.starboard = r.starboard;
        e.flags |= r.flags;
        e.time = r.time;
    }

    // Names and call signs come from the radio: the row writers escape them.
    void save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool) override
    {
        snapshotDeviceTable(os, name + " - AIS");
        os << "<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "Configuration", 2);
        snapshotRow_t("Maximum Age (sec)").setDouble(config_.maxAge, 0).write(os);
        snapshotRow_t("Maximum Range (m)").setDouble(config_.maxRange, 2).write(os);
        os << "</table>\n<br />\n\n";
        snapshotTableStart(os);
        snapshotHeader(os, "MMSI Data", 2);
        if (cache_.empty())
            snapshotNoneRow(os, 2);
        for (const auto& entry : cache_) {
            const mmsiCache_t& e = entry.second;
            snapshotSubheader(os, "MMSI " + std::to_string(entry.first), 2);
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

private:
    std::map<uint32_t, mmsiCache_t> cache_;
    bool requireSave_ = false;
    ais_config_t config_;
};

namespace vorn {
class deviceFactoryAis_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoAis_t::instance(); }
    device_t* createDevice(dev_controller_t* controller) override { return new ais_device_t(controller); }
};
}

VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryAis_t; }
