/*
 * Reads little-endian values from the decoder's own copy of a message. Each get either moves past
 * a whole value and writes it, or leaves the output untouched and clears ok_. getLittleEndian
 * serves the fixed widths, and the string readers put pos_ back at their length field when they
 * fail.
 */
#include <vorn-codec/decoder.h>

#include <cstring>

namespace vorn::codec {

decoder_t::decoder_t(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

decoder_t::decoder_t(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (size)
        bytes_.assign(p, p + size);
}

bool decoder_t::getLittleEndian(uint64_t& v, int width)
{
    // A failed decoder stays failed, so later reads are refused even when bytes remain.
    if (!ok_ || remaining() < size_t(width)) {
        ok_ = false;
        return false;
    }
    uint64_t r = 0;
    for (int i = 0; i < width; ++i)
        r |= uint64_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += size_t(width);
    v = r;
    return true;
}

bool decoder_t::peekU8(uint8_t& v) const
{
    // This fails without marking the decoder; getBool and getEnum set the mark themselves.
    if (!ok_ || remaining() < 1)
        return false;
    v = bytes_[pos_];
    return true;
}

bool decoder_t::getU8(uint8_t& v)
{
    uint64_t r;
    if (!getLittleEndian(r, 1))
        return false;
    v = uint8_t(r);
    return true;
}

bool decoder_t::getBool(bool& v)
{
    uint8_t b = 0;
    if (!peekU8(b) || b > 1) {
        ok_ = false;
        return false;
    }
    ++pos_;
    v = b == 1;
    return true;
}

bool decoder_t::getU32(uint32_t& v)
{
    uint64_t r;
    if (!getLittleEndian(r, 4))
        return false;
    v = uint32_t(r);
    return true;
}

bool decoder_t::getI32(int32_t& v)
{
    uint32_t r;
    if (!getU32(r))
        return false;
    // The value is two's complement, so FF FF FF FF reads as -1.
    v = int32_t(r);
    return true;
}

bool decoder_t::getF32(float& v)
{
    uint32_t bits;
    if (!getU32(bits))
        return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool decoder_t::getF64(double& v)
{
    uint64_t bits;
    if (!getLittleEndian(bits, 8))
        return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool decoder_t::getString(std::string& v)
{
    const size_t start = pos_;
    uint32_t size = 0;
    if (!getU32(size))
        return false;
    // A length greater than the bytes left fails here, before anything is copied.
    if (remaining() < size) {
        pos_ = start;
        ok_ = false;
        return false;
    }
    v.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
    pos_ += size;
    return true;
}

bool decoder_t::getBoundedString(std::string& v, size_t maxBytes)
{
    const size_t start = pos_;
    std::string s;
    if (!getString(s))
        return false;
    if (s.size() > maxBytes) {
        pos_ = start;
        ok_ = false;
        return false;
    }
    v = std::move(s);
    return true;
}

bool decoder_t::getCount(size_t& n)
{
    uint8_t c;
    if (!getU8(c))
        return false;
    n = c;
    return true;
}

bool decoder_t::getHeader(messageHeader_t& h)
{
    messageHeader_t r;
    if (!getU32(r.category) || !getU32(r.id) || !getU32(r.thirdWord))
        return false;
    h = r;
    return true;
}

bool decoder_t::peekHeader(messageHeader_t& h) const
{
    // This reads from the first byte whatever the current position is. It works on a copy of at
    // most headerSize bytes, so this decoder's pos_ and ok_ stay unchanged.
    decoder_t copy(bytes_.data(), std::min(bytes_.size(), headerSize));
    return copy.getHeader(h);
}

void decoder_t::rewind()
{
    pos_ = 0;
    ok_ = true;
}

}
