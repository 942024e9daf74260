#pragma once

#include <vorn-codec/decoder.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace vorn {
class msg_t;

// The engine face of the message codec (vorn::codec::decoder_t holds the
// bounds checks): a read past the end or a malformed value fails, leaves its
// target untouched and marks the decoder failed; every later read fails too.
// Callers decode into a local value and use it only when ok() still holds.
class msg_decoder_t : public codec::decoder_t {
public:
    using codec::decoder_t::decoder_t;

    // Header of the held message; 0 when it is too short to hold one.
    bool headerOk() const;
    uint32_t category() const;
    uint32_t type() const;   // the message id
    uint32_t third() const;

    msg_decoder_t& operator>>(uint8_t& v) { getU8(v); return *this; }
    msg_decoder_t& operator>>(bool& v) { getBool(v); return *this; }
    msg_decoder_t& operator>>(uint32_t& v) { getU32(v); return *this; }
    msg_decoder_t& operator>>(int32_t& v) { getI32(v); return *this; }
    msg_decoder_t& operator>>(float& v) { getF32(v); return *this; }
    msg_decoder_t& operator>>(double& v) { getF64(v); return *this; }
    msg_decoder_t& operator>>(std::string& v) { getString(v); return *this; }
    // Any byte is taken; types with a narrower range read through their own operator.
    template <class E>
        requires std::is_enum_v<E>
    msg_decoder_t& operator>>(E& v) { getEnum(v, 255); return *this; }
    bool readCount(size_t& n) { return getCount(n); }

    // Reads the whole message into msg from its first byte: the header must
    // carry msg's category and id (its third word is taken over), then
    // decodeContents reads the body. Returns ok(); bytes after the body are
    // left unread.
    bool decode(msg_t& msg);
};
}
