#pragma once

#include <vorn-codec/encoder.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace vorn {
class msg_t;

// The engine face of the message codec (vorn::codec::encoder_t holds the
// encodings and the refusal rules): a count above 255 or an enumerator that
// does not fit its byte is refused and marks the encoder failed, so a sender
// never wraps a collection and sends nothing when ok() is false.
class msg_encoder_t : public codec::encoder_t {
public:
    msg_encoder_t& operator<<(uint8_t v) { putU8(v); return *this; }
    msg_encoder_t& operator<<(bool v) { putBool(v); return *this; }
    msg_encoder_t& operator<<(uint32_t v) { putU32(v); return *this; }
    msg_encoder_t& operator<<(int32_t v) { putI32(v); return *this; }
    msg_encoder_t& operator<<(float v) { putF32(v); return *this; }
    msg_encoder_t& operator<<(double v) { putF64(v); return *this; }
    msg_encoder_t& operator<<(const std::string& v) { putString(v); return *this; }
    template <class E>
        requires std::is_enum_v<E>
    msg_encoder_t& operator<<(E v) { putEnum(v); return *this; }

    // Writes n as one count byte; false (and the encoder failed) when n > 255.
    bool writeCount(size_t n) { return putCount(n); }

    // Header and body of the message; false when any field was refused.
    bool encode(const msg_t& msg);
};

// One message as a frame; empty when the message cannot be sent.
std::vector<uint8_t> encodeMessage(const msg_t& msg);
}
