#pragma once
// vorn::codec::decoder_t: reads a device message from bytes (encodings in
// encoder.h). It keeps its own copy of the bytes.
//
// Every read is bounds-checked: a read that would pass the end, a bool byte
// other than 0 or 1, an enumerator above the caller's largest value or a string
// longer than the bytes left fails, leaves the caller's value unchanged and
// marks the decoder as failed; once failed, every further read fails too.
// Decode a body into locals and use them only when ok() is still true at the
// end: a short or malformed body then has no effect at all.
//
// streamDecoder_t<Self> adds the >> operators for the same exact types.

#include <vorn-codec/messageHeader.h>

#include <string>
#include <type_traits>
#include <vector>

namespace vorn::codec {

class decoder_t {
public:
    decoder_t() = default;
    explicit decoder_t(std::vector<uint8_t> bytes);
    decoder_t(const void* data, size_t size);

    bool getU8(uint8_t& v);
    bool getBool(bool& v);
    bool getU32(uint32_t& v);
    bool getI32(int32_t& v);
    bool getF32(float& v);
    bool getF64(double& v);
    bool getString(std::string& v);
    // A string of the bounded form (encoder.h): one longer than maxBytes fails.
    bool getBoundedString(std::string& v, size_t maxBytes);
    bool getCount(size_t& n);
    bool getHeader(messageHeader_t& h);
    // The message's header without moving; false when the bytes are too short.
    bool peekHeader(messageHeader_t& h) const;
    template <typename E>
    bool getEnum(E& e, uint8_t largestValue)
    {
        static_assert(std::is_enum_v<E>, "getEnum takes an enumeration");
        uint8_t v = 0;
        if (!peekU8(v) || v > largestValue) {
            fail();
            return false;
        }
        getU8(v);
        e = static_cast<E>(v);
        return true;
    }

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    // Back to the first byte of the message, with the failure mark cleared.
    void rewind();
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    bool peekU8(uint8_t& v) const;
    bool getLittleEndian(uint64_t& v, int width);
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

template <typename Self>
class streamDecoder_t : public decoder_t {
public:
    using decoder_t::decoder_t;
    Self& operator>>(uint8_t& v) { getU8(v); return self(); }
    Self& operator>>(bool& v) { getBool(v); return self(); }
    Self& operator>>(uint32_t& v) { getU32(v); return self(); }
    Self& operator>>(int32_t& v) { getI32(v); return self(); }
    Self& operator>>(float& v) { getF32(v); return self(); }
    Self& operator>>(double& v) { getF64(v); return self(); }
    Self& operator>>(std::string& v) { getString(v); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}
