#pragma once

#include <cstddef>

namespace vorn {

// One TSS1 motion telegram, in SI units: accelerations in m/s^2, heave in
// metres (positive up), roll and pitch in radians (TSS signs: roll positive
// port up, pitch positive bow up).
struct tssTelegram_t {
    double horizontalAcceleration = 0;
    double verticalAcceleration = 0;
    double heave = 0;
    double roll = 0;
    double pitch = 0;
    char status = 0;   // U u G g H h F f

    // Reads one telegram of 25 characters (a trailing CR LF is allowed);
    // any other length or a malformed field leaves out unchanged.
    static bool parse(const char* line, size_t length, tssTelegram_t& out);
};
}
