/*
 * Keeps a copy of up to 1008 bits of an AIS message and reads fields from it, most significant bit
 * first. init resets every member before its checks, so a refused input leaves an empty, invalid
 * message. It then copies whole bytes and decodes the header through getUnsigned. getSigned and
 * getText build on getUnsigned and rely on its bounds check.
 */
#include <lxais0/message.h>

#include <cstring>

namespace lxais {

bool message_t::init(const uint8_t* data, size_t bitCount)
{
    data_.fill(0);
    bits_ = 0;
    type_ = repeat_ = 0;
    mmsi_ = 0;
    if (!data || bitCount < headerBits || bitCount > maxBits)
        return false;
    // The byte count rounds up: 168 bits copy 21 bytes and 170 bits copy 22. Bits of the last byte
    // beyond bits_ are copied too, but no reader reaches them.
    std::memcpy(data_.data(), data, (bitCount + 7) / 8);
    bits_ = bitCount;
    uint32_t type = 0, repeat = 0;
    getUnsigned(0, 6, type);
    getUnsigned(6, 2, repeat);
    getUnsigned(8, 30, mmsi_);
    type_ = type;
    repeat_ = repeat;
    return true;
}

bool message_t::getUnsigned(size_t start, unsigned width, uint32_t& value) const
{
    // start > bits_ is tested before bits_ - start, so the subtraction cannot wrap around.
    if (width == 0 || width > 32 || start > bits_ || width > bits_ - start)
        return false;
    // The field spans at most five bytes; gather them and shift once.
    const size_t first = start / 8;
    const size_t last = (start + width - 1) / 8;
    uint64_t acc = 0;
    for (size_t i = first; i <= last; ++i)
        acc = acc << 8 | data_[i];
    // Example: start 8, width 30 gathers bytes 1 to 4 (32 bits). tail = 40 - 38 = 2 low bits are
    // shifted off, and the mask keeps the 30 that remain.
    const unsigned tail = unsigned((last + 1) * 8 - (start + width));
    value = uint32_t((acc >> tail) & ((uint64_t(1) << width) - 1));
    return true;
}

bool message_t::getSigned(size_t start, unsigned width, int32_t& value) const
{
    uint32_t raw;
    if (!getUnsigned(start, width, raw))
        return false;
    // Sign extension: for width 27, a value with bit 26 set gets bits 27 to 31 set. A 32-bit field
    // already fills the word.
    if (width < 32 && (raw & (uint32_t(1) << (width - 1))))
        raw |= ~((uint32_t(1) << width) - 1);
    value = int32_t(raw);
    return true;
}

bool message_t::getText(size_t start, unsigned characters, std::string& value) const
{
    // Only whole characters are read, and all of them must fit: 7 characters need 42 bits from
    // start.
    if (start > bits_ || size_t(characters) * 6 > bits_ - start)
        return false;
    std::string text;
    text.reserve(characters);
    for (unsigned i = 0; i < characters; ++i) {
        uint32_t v = 0;
        getUnsigned(start + 6 * size_t(i), 6, v);
        if (v == 0)
            break;   // '@': padding from here on
        // Values 1 to 31 become '@' + v ('A' to '_'); values 32 to 63 are already ASCII ' ' to
        // '?'.
        text.push_back(char(v < 32 ? v + 64 : v));
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    value = std::move(text);
    return true;
}

}
