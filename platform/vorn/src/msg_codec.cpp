/*
 * Joins messages to the codec. encode writes the header and then lets the message write its body.
 * decode rewinds, checks the header against the message and lets the message read its body. The
 * header accessors read through peekHeader.
 */
#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

namespace vorn {

bool msg_encoder_t::encode(const msg_t& msg)
{
    putHeader({msg.category(), msg.id(), msg.third()});
    msg.encodeContents(*this);
    return ok();
}

std::vector<uint8_t> encodeMessage(const msg_t& msg)
{
    msg_encoder_t enc;
    // Any refused field gives an empty frame, never a partial one.
    return enc.encode(msg) ? enc.bytes() : std::vector<uint8_t>();
}

namespace {
codec::messageHeader_t peek(const msg_decoder_t& dec)
{
    codec::messageHeader_t h{0, 0, 0};
    // A message too short to hold a header reads as three zero words.
    if (!dec.peekHeader(h))
        return {0, 0, 0};
    return h;
}
}

bool msg_decoder_t::headerOk() const
{
    codec::messageHeader_t h;
    return peekHeader(h);
}
uint32_t msg_decoder_t::category() const { return peek(*this).category; }
uint32_t msg_decoder_t::type() const { return peek(*this).id; }
uint32_t msg_decoder_t::third() const { return peek(*this).thirdWord; }

bool msg_decoder_t::decode(msg_t& msg)
{
    // Rewinding first makes decode start at the header, however much was read or peeked before.
    rewind();
    codec::messageHeader_t h;
    // A wrong category or id marks the decoder failed, so every later read fails too.
    if (!getHeader(h) || h.category != msg.category() || h.id != msg.id()) {
        fail();
        return false;
    }
    msg.setThird(h.thirdWord);
    msg.decodeContents(*this);
    return ok();
}
}
