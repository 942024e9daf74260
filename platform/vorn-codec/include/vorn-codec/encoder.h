#pragma once
// vorn::codec::encoder_t: writes a device message into bytes.
//
// Encodings (the one definition for console and engine):
//   u8, enumeration, bool, count  1 byte (bool: 0 or 1)
//   u32, i32                      4 bytes, little-endian (i32 two's complement)
//   f32 / f64                     IEEE-754 single / double, little-endian
//   string                        u32 byte count, then the bytes (any bytes, UTF-8 for text)
//   bounded string                a string of at most a given number of bytes:
//                                 the writer cuts a longer text at the last
//                                 whole UTF-8 character that fits, the reader
//                                 refuses a longer one (decoder.h)
// A count is one byte: putCount refuses more than 255 elements, and putEnum
// refuses an enumerator outside 0..255. A refused value marks the encoder as
// failed; a failed encoder ignores every further put and ok() stays false, so
// the sender checks ok() once and sends nothing when it is false.
//
// streamEncoder_t<Self> adds the << operators for the exact types above; any
// other type (char, short, size_t, an enumeration without its own operator)
// does not compile instead of being widened silently to another width.
//
// Each side's face derives from it with its own type as Self, so chained
// operators keep that type and value types add their own free operators:
//   class msgEncoder_t : public vorn::codec::streamEncoder_t<msgEncoder_t> { ... };
//   msgEncoder_t& operator<<(msgEncoder_t&, const inputId_t&);
// An enumeration goes through putEnum (one byte), never through a wider type.

#include <vorn-codec/messageHeader.h>

#include <string>
#include <type_traits>
#include <vector>

namespace vorn::codec {

// The bound of a description (a simulator target's): one limit, in bytes of
// the encoded text, for console and engine.
constexpr size_t maxDescriptionBytes = 30;

// The longest start of the UTF-8 text that holds at most maxBytes bytes and
// ends on a character boundary.
std::string boundedText(const std::string& text, size_t maxBytes);

class encoder_t {
public:
    static constexpr size_t maxCount = 255;

    void putU8(uint8_t v);
    void putBool(bool v);
    void putU32(uint32_t v);
    void putI32(int32_t v);
    void putF32(float v);
    void putF64(double v);
    bool putString(const std::string& v);
    bool putBytes(const void* data, size_t size);   // the string form of raw bytes
    bool putBoundedString(const std::string& v, size_t maxBytes);
    bool putCount(size_t n);
    void putHeader(const messageHeader_t& h);
    template <typename E>
    bool putEnum(E e)
    {
        static_assert(std::is_enum_v<E>, "putEnum takes an enumeration");
        using raw_t = std::underlying_type_t<E>;
        const raw_t v = static_cast<raw_t>(e);
        bool fits = static_cast<unsigned long long>(v) <= 255;
        if constexpr (std::is_signed_v<raw_t>)
            fits = v >= 0 && v <= 255;
        if (!fits) {
            fail();
            return false;
        }
        putU8(static_cast<uint8_t>(v));
        return true;
    }

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    void clear();

private:
    void putLittleEndian(uint64_t v, int width);
    std::vector<uint8_t> bytes_;
    bool ok_ = true;
};

template <typename Self>
class streamEncoder_t : public encoder_t {
public:
    Self& operator<<(uint8_t v) { putU8(v); return self(); }
    Self& operator<<(bool v) { putBool(v); return self(); }
    Self& operator<<(uint32_t v) { putU32(v); return self(); }
    Self& operator<<(int32_t v) { putI32(v); return self(); }
    Self& operator<<(float v) { putF32(v); return self(); }
    Self& operator<<(double v) { putF64(v); return self(); }
    Self& operator<<(const std::string& v) { putString(v); return self(); }
    Self& operator<<(const char* v) { putString(v ? std::string(v) : std::string()); return self(); }
    template <typename T>
    Self& operator<<(const T&) = delete;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}
