#pragma once
// lxais::message_t: one AIS message as bits (most significant first), with
// bounds-checked readers of its fields. It copies the bits it is given.
//
// A message is valid when it holds at least the common header: message type
// (6 bits), repeat indicator (2) and MMSI (30). Every reader refuses a field
// that does not lie wholly inside the message and then leaves its output alone,
// so a short message can never be read past its end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lxais {

class message_t {
public:
    static constexpr size_t maxBits = 1008;
    static constexpr size_t headerBits = 38;

    message_t() = default;
    message_t(const uint8_t* data, size_t bitCount) { init(data, bitCount); }

    // False (and an invalid, empty message) for a null pointer, fewer bits
    // than the header or more than maxBits.
    bool init(const uint8_t* data, size_t bitCount);
    bool valid() const { return bits_ >= headerBits; }
    size_t bitCount() const { return bits_; }

    unsigned type() const { return type_; }
    unsigned repeatIndicator() const { return repeat_; }
    uint32_t mmsi() const { return mmsi_; }

    // width (1 to 32) bits from bit `start`.
    bool getUnsigned(size_t start, unsigned width, uint32_t& value) const;
    bool getSigned(size_t start, unsigned width, int32_t& value) const;
    // `characters` six-bit characters from bit `start`. The text ends at the
    // first '@' (the padding character); trailing blanks are dropped.
    bool getText(size_t start, unsigned characters, std::string& value) const;

private:
    std::array<uint8_t, maxBits / 8> data_{};
    size_t bits_ = 0;
    unsigned type_ = 0;
    unsigned repeat_ = 0;
    uint32_t mmsi_ = 0;
};

}
