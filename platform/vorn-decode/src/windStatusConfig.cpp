/*
 * Stores windStatusConfig_t in LXConfig under a caller-given prefix and carries it in messages.
 * load_cfg changes only the members whose keys are found, and it ignores port values above 255.
 * The message decoder copies out only a fully decoded config.
 */
#include <vorn-decode/windStatusConfig.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

#include <cstdio>

namespace vorn {

void windStatusConfig_t::set_cfg(lxconfig::LXConfig& cfg, const std::string& prefix) const
{
    // Each key is the prefix plus a fixed suffix, so the prefix "sensor." gives
    // "sensor.wind_period"; load_cfg must use the same names.
    cfg.set(prefix + "wind_heading_port", unsigned(headingPort));
    cfg.set(prefix + "wind_speed_port", unsigned(speedPort));
    cfg.set(prefix + "wind_period", unsigned(period));
    cfg.set(prefix + "wind_location_along", along.metres);
    cfg.set(prefix + "wind_location_across", across.metres);
}

void windStatusConfig_t::load_cfg(const lxconfig::LXConfig& cfg, const std::string& prefix)
{
    unsigned v;
    if (cfg.get(prefix + "wind_heading_port", v) && v <= 255)
        headingPort = uint8_t(v);
    if (cfg.get(prefix + "wind_speed_port", v) && v <= 255)
        speedPort = uint8_t(v);
    if (cfg.get(prefix + "wind_period", v))
        period = v;
    cfg.get(prefix + "wind_location_along", along.metres);
    cfg.get(prefix + "wind_location_across", across.metres);
}

std::string toString(const windStatusConfig_t::location_t& location)
{
    char text[64];
    // Prints two decimals, so 12.5 gives "12.50 m".
    std::snprintf(text, sizeof text, "%.2f m", location.metres);
    return text;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const windStatusConfig_t& c)
{
    // The field order must match operator>> below.
    enc << c.headingPort << c.speedPort << c.period << c.along.metres << c.across.metres;
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, windStatusConfig_t& c)
{
    windStatusConfig_t r;
    dec >> r.headingPort >> r.speedPort >> r.period >> r.along.metres >> r.across.metres;
    if (dec.ok())
        c = r;
    return dec;
}
}
