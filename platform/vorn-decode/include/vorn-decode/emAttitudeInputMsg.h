#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn {

// Reader of the 10-byte EM-series binary attitude datagram out of a byte
// stream: status byte, sync byte 0x90, then little-endian roll, pitch (signed
// hundredths of a degree), heave (signed centimetres) and heading (unsigned
// hundredths of a degree).
class emAttitudeInputMsg_t {
public:
    enum status_t : int { noDatagram = 0, sensorError = 1, nonValidData = 2, validData = 3 };
    static constexpr size_t datagramSize = 10;
    static constexpr uint8_t syncByte = 0x90;

    // Looks at n bytes; returns how many it consumed: a whole datagram, bytes
    // skipped before the next possible datagram (status stays noDatagram), or
    // 0 when the bytes could still start a datagram that is not complete yet.
    size_t decode(const uint8_t* bytes, size_t n);

    int status = noDatagram;
    uint8_t statusCode = 0;
    uint8_t accuracy = 0;   // 0 to 9 in valid data (0x90 + accuracy), else 0
    double roll = 0;        // radians, positive port up
    double pitch = 0;       // radians, positive bow up
    double heave = 0;       // metres, positive up
    double heading = 0;     // radians, 0 to 2 pi
};
}
