#pragma once

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {
class msg_encoder_t;
class msg_decoder_t;

// How a console computes the wind statistics: which devices give heading and
// speed, over what period, and where the sensor sits on the vessel.
struct windStatusConfig_t {
    // A distance from the vessel's reference point in metres (along: positive
    // forward; across: positive starboard).
    struct location_t {
        double metres = 0;
        bool operator==(const location_t&) const = default;
    };

    uint8_t headingPort = 255;   // 255: no device
    uint8_t speedPort = 255;
    uint32_t period = 600;       // seconds
    location_t along;
    location_t across;

    bool operator==(const windStatusConfig_t&) const = default;

    void reset() { *this = windStatusConfig_t(); }
    // Keys prefix + "wind_heading_port", "wind_speed_port", "wind_period",
    // "wind_location_along", "wind_location_across"; a missing key leaves its value.
    void set_cfg(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    void load_cfg(const lxconfig::LXConfig& cfg, const std::string& prefix);
};

// "12.50 m"
std::string toString(const windStatusConfig_t::location_t& location);

// u8 heading port, u8 speed port, u32 period, f64 along, f64 across.
msg_encoder_t& operator<<(msg_encoder_t& enc, const windStatusConfig_t& c);
msg_decoder_t& operator>>(msg_decoder_t& dec, windStatusConfig_t& c);
}
