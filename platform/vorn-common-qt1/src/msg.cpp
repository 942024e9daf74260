/*
 * Base message: it holds the header words and has an empty body unless a subclass overrides the
 * contents functions. toBytes returns an empty array when encoding fails.
 */
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

namespace vorn_common_qt {

msg_t::msg_t(uint32_t category, uint32_t id, uint32_t thirdWord) : header_{category, id, thirdWord} {}

msg_t::~msg_t() = default;

void msg_t::encodeContents(msgEncoder_t&) const {}

void msg_t::decodeContents(msgDecoder_t&) {}

QByteArray msg_t::toBytes() const
{
    msgEncoder_t encoder;
    return encoder.encode(*this) ? encoder.data() : QByteArray();
}

}
