/*
 * Simulates a vessel that reports position, heading, course, speed and HDOP once a second. init
 * starts a one-second GLib timer whose onTick advances the track with step and passes the new
 * items to handle_dev_msgs; shutdown stops it. restart sets the track from config_. In random mode
 * it drifts by chance; in vessel mode only control messages from the UI steer it. The UI can also
 * query and replace the configuration.
 */
#include <vornd/simDevice.h>

#include <vorn-codec/direction.h>
#include <vorn/data_item.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>
#include <vorn/timestamp.h>

#include <lxconfig4/LXConfig.h>

#include <glib.h>

#include <cmath>
#include <numbers>
#include <ostream>

namespace vornd {
namespace {
constexpr double twoPi = 2 * std::numbers::pi;
// Mean earth radius: a simulated track needs no ellipsoid.
constexpr double earthRadius = 6371000.0;

// Normalizes an angle in radians to [0, 2π), so -0.5 becomes about 5.78.
double wrap(double a)
{
    a = std::fmod(a, twoPi);
    return a < 0 ? a + twoPi : a;
}

// Allocates an item stamped with time and appends it to out, which then holds the pointer.
template <class T>
T* newItem(double time, vorn::msg_list_t& out)
{
    auto* item = new T;
    item->time = time;
    out.push_back(item);
    return item;
}
}

const deviceInfoSim_t* deviceInfoSim_t::instance()
{
    static const deviceInfoSim_t info;
    return &info;
}

deviceInfoSim_t::deviceInfoSim_t()
{
    typeName = "sim";
    displayName = "Simulator";
    addAlarm(true, "Simulator mode");
    capabilities = 0x6AFE;
    setStandardSerial(57600);
}

// The random engine is seeded from random_device, so each run drifts differently.
simDevice_t::simDevice_t(vorn::dev_controller_t* controller) : device_t(controller), random_(std::random_device{}())
{
    set_switch(switch_port_device, true);
    restart();
}

simDevice_t::~simDevice_t()
{
    if (timer_)
        g_source_remove(timer_);
}

const vorn::deviceInfo_t& simDevice_t::deviceInfo() const { return *deviceInfoSim_t::instance(); }

void simDevice_t::init(vorn::msg_list_t&)
{
    // Raises alarm flag 0 and starts the tick only once; a repeated init keeps the existing timer.
    device_alarm_flag(0, true);
    if (!timer_)
        timer_ = g_timeout_add(1000, &simDevice_t::onTick, this);
}

void simDevice_t::shutdown(vorn::msg_list_t&)
{
    if (timer_)
        g_source_remove(timer_);
    timer_ = 0;
}

int simDevice_t::onTick(void* self)
{
    auto* sim = static_cast<simDevice_t*>(self);
    vorn::msg_list_t out;
    sim->step(1.0, out);
    sim->handle_dev_msgs(out);
    return G_SOURCE_CONTINUE;
}

void simDevice_t::restart()
{
    lat_ = config_.latitude;
    lon_ = config_.longitude;
    heading_ = wrap(config_.initialHeading);
    // A negative configured speed starts at zero.
    speed_ = std::max(0.0, double(config_.initialSpeed));
    elapsed_ = 0;
}

void simDevice_t::step(double dt, vorn::msg_list_t& out)
{
    elapsed_ += dt;
    if (config_.mode == simRandom) {
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        // A change is due when elapsed time has just passed a multiple of the interval. With dt 1
        // and interval 5 it fires at 5, 10 and so on; the 1e-9 keeps fmod from landing just under
        // a multiple. An interval of 0 turns the change off.
        const auto due = [&](uint32_t interval) {
            return interval > 0 && std::fmod(elapsed_ + 1e-9, double(interval)) < dt;
        };
        if (due(config_.headingChangeInterval))
            heading_ = wrap(heading_ + unit(random_) * config_.maxHeadingChange);
        if (due(config_.speedChangeInterval))
            speed_ = std::max(0.0, speed_ + unit(random_) * config_.maxSpeedChange);
    }
    // Flat-earth step in radians: 10 m/s north for 1 s adds 10/6371000, about 1.57e-6, to
    // latitude. The east step is divided by cos(latitude), floored at 1e-6 so it never divides by
    // zero at the poles.
    const double distance = speed_ * dt;
    lat_ += distance * std::cos(heading_) / earthRadius;
    lon_ += distance * std::sin(heading_) / (earthRadius * std::max(1e-6, std::cos(lat_)));

    const double now = vorn::dataTimestamp();
    auto* pos = newItem<vorn::data_pos_t>(now, out);
    pos->latitudeValid = pos->longitudeValid = true;
    pos->latitude = lat_;
    pos->longitude = lon_;
    newItem<vorn::data_heading_t>(now, out)->value = vorn::codec::narrowDirection(heading_);
    auto* cog = newItem<vorn::data_cog_t>(now, out);
    cog->valid = true;
    cog->value = vorn::codec::narrowDirection(heading_);
    auto* sog = newItem<vorn::data_sog_t>(now, out);
    sog->valid = true;
    sog->value = float(speed_);
    // The bounds are ordered so that a swapped statsMin and statsMax still give a valid range for
    // the simulated HDOP.
    std::uniform_real_distribution<double> stats(std::min(config_.statsMin, config_.statsMax),
                                                 std::max(config_.statsMin, config_.statsMax));
    auto* hdop = newItem<vorn::data_h_dop_t>(now, out);
    hdop->valid = true;
    hdop->value = float(stats(random_));
    // Only data-category items get the port set.
    for (vorn::msg_t* m : out)
        if (m->category() == vorn::msg_category_data)
            static_cast<vorn::data_item_t*>(m)->setPort(uint8_t(get_port_id()));
}

void simDevice_t::query(vorn::msg_list_t& out)
{
    auto* m = new simConfigMsg_t;
    m->config = config_;
    out.push_back(m);
}

void simDevice_t::handle_ui_msg(vorn::msg_decoder_t& dec, vorn::msg_list_t& out)
{
    switch (dec.type()) {
    case simQueryMsg_t::msgId: {
        simQueryMsg_t m;
        // Only item 2 is answered; other query items are ignored.
        if (dec.decode(m) && m.item == 2)
            query(out);
        break;
    }
    case simConfigMsg_t::msgId: {
        simConfigMsg_t m;
        if (!dec.decode(m))
            return;
        // A new configuration restarts the track from its start values, marks the settings for
        // saving and echoes the result back.
        config_ = m.config;
        restart();
        requireSave_ = true;
        query(out);
        break;
    }
    case simControlMsg_t::msgId: {
        simControlMsg_t m;
        // Control applies only in vessel mode and ignores non-finite changes; speed is clamped at
        // zero.
        if (!dec.decode(m) || !std::isfinite(m.change) || config_.mode != simVessel)
            return;
        if (m.kind == simControlMsg_t::headingChange)
            heading_ = wrap(heading_ + m.change);
        else if (m.kind == simControlMsg_t::speedChange)
            speed_ = std::max(0.0, speed_ + m.change);
        break;
    }
    default:
        break;
    }
}

void simDevice_t::settings_reset()
{
    config_ = simConfig_t();
    restart();
}

bool simDevice_t::settings_save(LXConfig& cfg)
{
    config_.save(cfg);
    requireSave_ = false;
    return true;
}

// Loading restarts the track and reports the loaded configuration to the UI.
bool simDevice_t::settings_load(LXConfig& cfg, vorn::msg_list_t& out)
{
    config_.load(cfg);
    restart();
    requireSave_ = false;
    query(out);
    return true;
}

void simDevice_t::save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool)
{
    vorn::snapshotDeviceTable(os, name + " - Simulator");
    os << "<br />\n\n";
    vorn::snapshotTableStart(os);
    vorn::snapshotHeader(os, "Simulated Vessel", 2);
    vorn::snapshotRow_t("Mode").setText(config_.mode == simVessel ? "Vessel" : "Random").write(os);
    vorn::snapshotRow_t("Latitude").setLatitude(lat_).write(os);
    vorn::snapshotRow_t("Longitude").setLongitude(lon_).write(os);
    vorn::snapshotRow_t("Heading").setHeading(heading_, 1).write(os);
    vorn::snapshotRow_t("Speed (m/s)").setDouble(speed_, 2).write(os);
    os << "</table>\n<br />\n\n";
}

}
