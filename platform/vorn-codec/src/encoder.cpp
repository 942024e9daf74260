/*
 * Appends little-endian values to bytes_. Fixed widths go through putLittleEndian, and strings are
 * written as a u32 length followed by their raw bytes. After any refusal ok_ is false, and every
 * later put is skipped until clear().
 */
#include <vorn-codec/encoder.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vorn::codec {

void encoder_t::putLittleEndian(uint64_t v, int width)
{
    if (!ok_)
        return;
    // A message is a few dozen bytes: room for one from the first value on,
    // rather than growing a byte at a time.
    const size_t at = bytes_.size();
    // The first put reserves 64 bytes: with at 0 and width 4 that is max(64, 8). Later growth
    // reserves twice the needed size.
    if (bytes_.capacity() < at + size_t(width))
        bytes_.reserve(std::max<size_t>(64, 2 * (at + size_t(width))));
    bytes_.resize(at + size_t(width));
    for (int i = 0; i < width; ++i)
        bytes_[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void encoder_t::putU8(uint8_t v)
{
    putLittleEndian(v, 1);
}

void encoder_t::putBool(bool v)
{
    putLittleEndian(v ? 1 : 0, 1);
}

void encoder_t::putU32(uint32_t v)
{
    putLittleEndian(v, 4);
}

void encoder_t::putI32(int32_t v)
{
    putLittleEndian(uint32_t(v), 4);
}

void encoder_t::putF32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putLittleEndian(bits, 4);
}

void encoder_t::putF64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putLittleEndian(bits, 8);
}

bool encoder_t::putString(const std::string& v)
{
    return putBytes(v.data(), v.size());
}

std::string boundedText(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // For example, "aé" is 61 C3 A9. With maxBytes 2, text[2] is a continuation byte, so end backs
    // up to 1 and only "a" is kept.
    size_t end = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character
    // that does not fit.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

bool encoder_t::putBoundedString(const std::string& v, size_t maxBytes)
{
    return putString(boundedText(v, maxBytes));
}

bool encoder_t::putBytes(const void* data, size_t size)
{
    // A size that does not fit the u32 length fails the encoder before any of its bytes are
    // written.
    if (size > std::numeric_limits<uint32_t>::max())
        fail();
    if (!ok_)
        return false;
    putU32(uint32_t(size));
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
    return true;
}

bool encoder_t::putCount(size_t n)
{
    if (n > maxCount)
        fail();
    if (!ok_)
        return false;
    putU8(uint8_t(n));
    return true;
}

void encoder_t::putHeader(const messageHeader_t& h)
{
    putU32(h.category);
    putU32(h.id);
    putU32(h.thirdWord);
}

void encoder_t::clear()
{
    // clearing also lifts the failure mark, so one encoder can build message after message.
    bytes_.clear();
    ok_ = true;
}

}
