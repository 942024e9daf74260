/*
 * Stores the simulator configuration as key/value settings and carries it, along with query and
 * control requests, as binary UI messages. Each message's encodeContents and decodeContents must
 * write and read the same fields in the same order. Decoding fills temporaries and commits them
 * only while the decoder is still ok, so a short or bad message leaves the fields unchanged.
 */
#include <vornd/simMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

namespace vornd {

void simConfig_t::save(lxconfig::LXConfig& cfg) const
{
    cfg.set("latitude", latitude);
    cfg.set("longitude", longitude);
    cfg.setValue("mode", mode == simVessel ? "vessel" : "random");
    cfg.set("vessel_mode_initial_heading", initialHeading);
    cfg.set("vessel_mode_heading_change_interval", headingChangeInterval);
    cfg.set("vessel_mode_max_heading_change", maxHeadingChange);
    cfg.set("vessel_mode_initial_speed", initialSpeed);
    cfg.set("vessel_mode_speed_change_interval", speedChangeInterval);
    cfg.set("vessel_mode_max_speed_change", maxSpeedChange);
    cfg.set("pr_stats_min", statsMin);
    cfg.set("pr_stats_max", statsMax);
    // Targets are stored under consecutive indices from 0, which load relies on.
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string p = "range_bearing_target_" + std::to_string(i) + "_";
        cfg.set(p + "target_number", targets[i].number);
        cfg.set(p + "latitude", targets[i].latitude);
        cfg.set(p + "longitude", targets[i].longitude);
        cfg.setValue(p + "description", targets[i].description);
    }
}

// Missing keys keep the current field values; only the target list is rebuilt from scratch.
void simConfig_t::load(const lxconfig::LXConfig& cfg)
{
    cfg.get("latitude", latitude);
    cfg.get("longitude", longitude);
    std::string m;
    // An unknown mode text leaves mode as it was.
    if (cfg.getValue("mode", m) && (m == "vessel" || m == "random"))
        mode = m == "vessel" ? simVessel : simRandom;
    cfg.get("vessel_mode_initial_heading", initialHeading);
    cfg.get("vessel_mode_heading_change_interval", headingChangeInterval);
    cfg.get("vessel_mode_max_heading_change", maxHeadingChange);
    cfg.get("vessel_mode_initial_speed", initialSpeed);
    cfg.get("vessel_mode_speed_change_interval", speedChangeInterval);
    cfg.get("vessel_mode_max_speed_change", maxSpeedChange);
    cfg.get("pr_stats_min", statsMin);
    cfg.get("pr_stats_max", statsMax);
    targets.clear();
    // Targets are read until the first index lacking a number, latitude or longitude, so a gap
    // ends the list; description is optional.
    for (size_t i = 0;; ++i) {
        const std::string p = "range_bearing_target_" + std::to_string(i) + "_";
        simTarget_t t;
        if (!cfg.get(p + "target_number", t.number) || !cfg.get(p + "latitude", t.latitude)
            || !cfg.get(p + "longitude", t.longitude))
            break;
        cfg.getValue(p + "description", t.description);
        targets.push_back(std::move(t));
    }
}

void simQueryMsg_t::encodeContents(vorn::msg_encoder_t& enc) const { enc << item; }

void simQueryMsg_t::decodeContents(vorn::msg_decoder_t& dec)
{
    uint8_t v = 0;
    if ((dec >> v).ok())
        item = v;
}

void simConfigMsg_t::encodeContents(vorn::msg_encoder_t& enc) const
{
    const simConfig_t& c = config;
    enc << c.latitude << c.longitude << uint8_t(c.mode) << c.initialHeading << c.headingChangeInterval
        << c.maxHeadingChange << c.initialSpeed << c.speedChangeInterval << c.maxSpeedChange << c.statsMin
        << c.statsMax;
    // If the count cannot be written, no targets follow it.
    if (!enc.writeCount(c.targets.size()))
        return;
    for (const auto& t : c.targets) {
        enc << t.number << t.latitude << t.longitude;
        // Descriptions are written with maxDescriptionBytes as their bound, the same bound
        // decodeContents reads with.
        enc.putBoundedString(t.description, vorn::codec::maxDescriptionBytes);
    }
}

void simConfigMsg_t::decodeContents(vorn::msg_decoder_t& dec)
{
    simConfig_t c;
    uint8_t mode = 0;
    dec >> c.latitude >> c.longitude >> mode >> c.initialHeading >> c.headingChangeInterval >> c.maxHeadingChange
        >> c.initialSpeed >> c.speedChangeInterval >> c.maxSpeedChange >> c.statsMin >> c.statsMax;
    // Any mode byte other than simVessel's value decodes as random.
    c.mode = mode == simVessel ? simVessel : simRandom;
    size_t n = 0;
    dec.readCount(n);
    // Stopping once the decoder fails keeps a large bogus count from running on past the data.
    for (size_t i = 0; i < n && dec.ok(); ++i) {
        simTarget_t t;
        dec >> t.number >> t.latitude >> t.longitude;
        dec.getBoundedString(t.description, vorn::codec::maxDescriptionBytes);
        c.targets.push_back(std::move(t));
    }
    if (dec.ok())
        config = std::move(c);
}

void simControlMsg_t::encodeContents(vorn::msg_encoder_t& enc) const { enc << kind << change; }

void simControlMsg_t::decodeContents(vorn::msg_decoder_t& dec)
{
    uint8_t k = 0;
    double v = 0;
    dec >> k >> v;
    if (dec.ok()) {
        kind = k;
        change = v;
    }
}

}
