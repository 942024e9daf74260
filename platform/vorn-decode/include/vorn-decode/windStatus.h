#pragma once

#include <cstdint>

namespace vorn {
class msg_encoder_t;
class msg_decoder_t;

// Wind statistics a console computes and sends to the wind device.
struct windStatus_t {
    enum flag_t : uint8_t {
        hasCurrentSpeed = 0x01, hasMaxSpeed = 0x02, hasAverageSpeed = 0x04,
        hasCurrentDirection = 0x08, hasAverageDirection = 0x10,
    };
    uint8_t flags = 0;
    double currentSpeed = 0;       // m/s
    double maxSpeed = 0;
    double averageSpeed = 0;
    double currentDirection = 0;   // radians
    double averageDirection = 0;
};

// u8 flags, then all five f64 values in the order above.
msg_encoder_t& operator<<(msg_encoder_t& enc, const windStatus_t& s);
msg_decoder_t& operator>>(msg_decoder_t& dec, windStatus_t& s);
}
