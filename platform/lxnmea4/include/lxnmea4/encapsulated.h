#pragma once
// lxnmea::encapsulated_t: the bits of an AIS message unpacked from its
// six-bit armoured payload ('0' to 'W' and '`' to 'w', six bits each, most
// significant bit first) less the trailing fill bits.
//
// initNMEA refuses an empty payload, a character outside the armouring set,
// a fill-bit count above 5 and a payload longer than the longest AIS message
// (1008 bits); the record is then empty (valid false, no bits). Holds its bits
// in place, so reuse does not allocate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lxnmea {

class encapsulated_t {
public:
    static constexpr size_t maxBits = 1008;
    static constexpr size_t maxPayloadLength = maxBits / 6;

    encapsulated_t() = default;
    encapsulated_t(std::string_view payload, unsigned fillBits) { initNMEA(payload, fillBits); }

    bool initNMEA(std::string_view payload, unsigned fillBits);
    bool valid() const { return bits_ > 0; }
    // Packed bits, most significant first; only bitCount() of them count.
    const uint8_t* data() const { return data_.data(); }
    size_t bitCount() const { return bits_; }

    // Value of one armouring character, or -1.
    static int sixBitValue(char c);

private:
    std::array<uint8_t, maxBits / 8 + 1> data_{};
    size_t bits_ = 0;
};

}
