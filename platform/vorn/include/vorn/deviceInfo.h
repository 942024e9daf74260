#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// Serial settings as the engine's port layer numbers them.
enum char_size_t : uint8_t { char_size_7 = 0, char_size_8 = 1 };
enum parity_t : uint8_t { parity_none = 0, parity_odd = 1, parity_even = 2 };
enum stop_bits_t : uint8_t { stop_bits_1 = 0, stop_bits_2 = 1 };

// One alarm a device kind can raise. The flag marks an alarm the engine treats
// as latched; every kind of this repository adds its alarms unlatched.
struct alarmInfo_t {
    bool flag = false;
    std::string text;
};

// Description of one device kind. Each kind derives a class whose constructor
// fills the fields and keeps one static instance of it.
class deviceInfo_t {
public:
    deviceInfo_t();
    virtual ~deviceInfo_t();
    deviceInfo_t(const deviceInfo_t&) = delete;
    deviceInfo_t& operator=(const deviceInfo_t&) = delete;

    void addAlarm(bool flag, const std::string& text);

    std::string typeName;
    std::string displayName;
    std::vector<std::string> extraNames;   // left empty by every kind
    std::vector<alarmInfo_t> alarms;
    uint32_t capabilities = 0;
    uint32_t defaultBaud = 9600;
    char_size_t defaultCharSize = char_size_8;
    parity_t defaultParity = parity_none;
    stop_bits_t defaultStopBits = stop_bits_1;
    std::vector<uint32_t> bauds;
    std::vector<char_size_t> charSizes;
    std::vector<parity_t> parities;
    std::vector<stop_bits_t> stopBits;

protected:
    // The serial offer shared by every kind: 8 bits, no parity, one stop bit
    // by default; bauds from the given lowest up to 115200.
    void setStandardSerial(uint32_t defaultBaudRate, uint32_t lowestBaud = 1200);
};

// Capability bits of the capability word.
enum capability_t : uint32_t {
    cap_gps_position = 0x2,
    cap_gps_aux = 0x4,
    cap_blended = 0x80,
    cap_attitude = 0x100,
    cap_heading = 0x200,
    cap_wind = 0x400,
    cap_range_bearing = 0x800,
    cap_status = 0x2000,
    cap_snapshot = 0x4000,
};
}
