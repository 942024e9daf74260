/*
 * Stores, loads and encodes the simulator configuration records. Saving writes every field under
 * the caller's prefix, with nested records under "vessel_mode_" and "range_bearing_target_<i>_".
 * Loading reads the same keys back and keeps any field whose key is missing. The wire operators
 * write fields in a fixed order, and each decoder goes through readWhole, so a short or broken
 * body leaves its target unchanged.
 */
#include <vorn-message-sim1/simConfig.h>

#include <vorn-common-qt1/displayStrings.h>

#include <vorn-codec/collections.h>

#include <lxconfig4/config.h>

#include <numbers>

namespace vorn_common_qt {
namespace {
// Radians need far more than two decimals: two would move a position by up to
// 30 km and round a 2 degree step to 1.7 degrees.
constexpr int anglePrecision = 12;
// Speeds and the statistics range are saved to two decimals.
constexpr int valuePrecision = 2;
constexpr double degree = std::numbers::pi / 180.0;
}

// Off the Louisiana coast, the demo project's area.
const double simConfig_t::defaultStartLatitude = 27.5 * degree;
// Stored in radians: 27.5 degrees is about 0.48 and -91.5 degrees about -1.597.
const double simConfig_t::defaultStartLongitude = -91.5 * degree;

std::string toConfigString(simMode_t mode) { return mode == simModeVessel ? "vessel" : "random"; }

// The text must match exactly; a different case such as "Vessel" is refused and leaves the mode as
// it was.
bool fromConfigString(const std::string& text, simMode_t& mode)
{
    if (text == "vessel")
        mode = simModeVessel;
    else if (text == "random")
        mode = simModeRandom;
    else
        return false;
    return true;
}

QString toString(simMode_t mode)
{
    switch (mode) {
    case simModeRandom: return QStringLiteral("Random");
    case simModeVessel: return QStringLiteral("Vessel");
    }
    // Reached for a mode byte outside the enum, which the decoder accepts.
    return UnknownString;
}

void simVesselModeConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "initial_heading", initialHeading, anglePrecision);
    cfg.setValue(prefix + "heading_change_interval", unsigned(headingChangeInterval));
    cfg.setValue(prefix + "max_heading_change", maxHeadingChange, anglePrecision);
    cfg.setValue(prefix + "initial_speed", initialSpeed, valuePrecision);
    cfg.setValue(prefix + "speed_change_interval", unsigned(speedChangeInterval));
    cfg.setValue(prefix + "max_speed_change", maxSpeedChange, valuePrecision);
}

void simVesselModeConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    // Intervals go through an unsigned and are assigned only when their key was read.
    unsigned u;
    cfg.getValue(prefix + "initial_heading", initialHeading);
    if (cfg.getValue(prefix + "heading_change_interval", u))
        headingChangeInterval = u;
    cfg.getValue(prefix + "max_heading_change", maxHeadingChange);
    cfg.getValue(prefix + "initial_speed", initialSpeed);
    if (cfg.getValue(prefix + "speed_change_interval", u))
        speedChangeInterval = u;
    cfg.getValue(prefix + "max_speed_change", maxSpeedChange);
}

void simRangeBearingTargetConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "target_number", unsigned(targetNumber));
    cfg.setValue(prefix + "latitude", latitude, anglePrecision);
    cfg.setValue(prefix + "longitude", longitude, anglePrecision);
    cfg.setValue(prefix + "description", description);
}

bool simRangeBearingTargetConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    unsigned number;
    // Latitude and longitude are read straight into the record, so a failed load can leave them
    // changed; simConfig_t::load discards such a record.
    if (!cfg.getValue(prefix + "target_number", number) || !cfg.getValue(prefix + "latitude", latitude)
        || !cfg.getValue(prefix + "longitude", longitude))
        return false;
    targetNumber = number;
    // A missing description leaves the field as it was, which is empty for a fresh record.
    cfg.getValue(prefix + "description", description);
    return true;
}

void simConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "latitude", startLatitude, anglePrecision);
    cfg.setValue(prefix + "longitude", startLongitude, anglePrecision);
    cfg.setValue(prefix + "mode", toConfigString(mode));
    vesselMode.save(cfg, prefix + "vessel_mode_");
    cfg.setValue(prefix + "pr_stats_min", statsMin, valuePrecision);
    cfg.setValue(prefix + "pr_stats_max", statsMax, valuePrecision);
    // Targets are saved at indices 0 to n-1, the contiguous run that load expects.
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i].save(cfg, prefix + "range_bearing_target_" + std::to_string(i) + "_");
}

void simConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    cfg.getValue(prefix + "latitude", startLatitude);
    cfg.getValue(prefix + "longitude", startLongitude);
    std::string modeText;
    // A missing key or unknown mode text leaves the mode as it was.
    if (cfg.getValue(prefix + "mode", modeText))
        fromConfigString(modeText, mode);
    cfg.getValue(prefix + "pr_stats_min", statsMin);
    cfg.getValue(prefix + "pr_stats_max", statsMax);
    vesselMode.load(cfg, prefix + "vessel_mode_");
    // Targets are replaced, not merged: with saved indices 0, 1 and 3, the list ends up holding 0
    // and 1, since the missing index 2 stops the loop.
    targets.clear();
    for (size_t i = 0;; ++i) {
        simRangeBearingTargetConfig_t t;
        if (!t.load(cfg, prefix + "range_bearing_target_" + std::to_string(i) + "_"))
            break;
        targets.push_back(t);
    }
}

msgEncoder_t& operator<<(msgEncoder_t& enc, simMode_t v)
{
    enc.putEnum(v);
    return enc;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, simMode_t& v)
{
    dec.getEnum(v, 255);   // any byte: an unknown mode shows as such
    return dec;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const simVesselModeConfig_t& v)
{
    return enc << v.initialHeading << v.headingChangeInterval << v.maxHeadingChange << v.initialSpeed
               << v.speedChangeInterval << v.maxSpeedChange;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, simVesselModeConfig_t& v)
{
    // All six fields must decode for v to change.
    return vorn::codec::readWhole(dec, v, [&](simVesselModeConfig_t& f) {
        dec >> f.initialHeading >> f.headingChangeInterval >> f.maxHeadingChange >> f.initialSpeed
            >> f.speedChangeInterval >> f.maxSpeedChange;
    });
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const simRangeBearingTargetConfig_t& v)
{
    enc << v.targetNumber << v.latitude << v.longitude;
    // toStdString gives UTF-8, which putBoundedString limits to maxDescriptionBytes.
    enc.putBoundedString(v.description.toStdString(), vorn::codec::maxDescriptionBytes);
    return enc;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, simRangeBearingTargetConfig_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](simRangeBearingTargetConfig_t& f) {
        dec >> f.targetNumber >> f.latitude >> f.longitude;
        std::string description;
        // The description is assigned only when the bounded read succeeds.
        if (dec.getBoundedString(description, vorn::codec::maxDescriptionBytes))
            f.description = QString::fromStdString(description);
    });
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const simConfig_t& v)
{
    enc << v.startLatitude << v.startLongitude << v.mode << v.vesselMode << v.statsMin << v.statsMax;
    // The field order here must match the decoder below and the engine's record; targets go last
    // as a collection.
    return vorn::codec::writeCollection(enc, v.targets);
}

msgDecoder_t& operator>>(msgDecoder_t& dec, simConfig_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](simConfig_t& f) {
        dec >> f.startLatitude >> f.startLongitude >> f.mode >> f.vesselMode >> f.statsMin >> f.statsMax;
        // Clearing first keeps any targets already in f out of the decoded list.
        f.targets.clear();
        vorn::codec::readCollection(dec, f.targets);
    });
}

}
