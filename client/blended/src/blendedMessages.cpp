/*
 * Encodes and decodes blended messages. A position source config travels as a type byte followed
 * by the body of its concrete class, and the decoder builds that class through the config factory.
 * decodeBlendedMessage picks a maker from a table indexed by message id. Each maker decodes into a
 * new message, which the caller then owns.
 */
#include <vorn-message-blended1/blendedMessages.h>

#include <vorn-codec/collections.h>

#include <memory>

namespace vorn_common_qt {

msgEncoder_t& operator<<(msgEncoder_t& enc, const std::set<blendedInputId_t>& v) { return vorn::codec::writeCollection(enc, v); }
msgDecoder_t& operator>>(msgDecoder_t& dec, std::set<blendedInputId_t>& v) { return vorn::codec::readCollection(dec, v); }
msgEncoder_t& operator<<(msgEncoder_t& enc, const std::vector<blendedPositionTargetConfig_t>& v) { return vorn::codec::writeCollection(enc, v); }
msgDecoder_t& operator>>(msgDecoder_t& dec, std::vector<blendedPositionTargetConfig_t>& v) { return vorn::codec::readCollection(dec, v); }

blendedOwnedPositionConfig_t& blendedOwnedPositionConfig_t::operator=(const blendedOwnedPositionConfig_t& o)
{
    // Copies by cloning the held config, so two holders never share one object; a null source
    // leaves this one null.
    if (this != &o)
        p_.reset(o.p_ ? o.p_->clone() : nullptr);
    return *this;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedOwnedPositionConfig_t& v)
{
    // A message without a configuration cannot be sent.
    if (!v.get()) {
        // Marks the encoder failed instead of writing a body with no type.
        enc.fail();
        return enc;
    }
    enc << v.get()->positionSourceType();
    v.get()->encode(enc);
    return enc;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedOwnedPositionConfig_t& v)
{
    uint8_t type = 0;
    if (dec >> type, !dec.ok())
        return dec;
    // An unknown type byte yields no config and fails the decode.
    std::unique_ptr<blendedPositionSourceConfig_t> c(blendedPositionSourceConfigFactory_t::instance().createConfig(unsigned(type)));
    if (!c) {
        dec.fail();
        return dec;
    }
    c->decode(dec);
    // The held config is replaced only once the whole body has decoded; on failure the old one
    // stays and the new one is freed.
    if (dec.ok())
        v.reset(c.release());
    return dec;
}

namespace {
template <class M>
msg_t* make(msgDecoder_t& dec)
{
    auto m = std::make_unique<M>();
    // On a failed decode the message is freed and null is returned.
    return dec.decode(*m) ? m.release() : nullptr;
}

using maker_t = msg_t* (*)(msgDecoder_t&);
// Each entry sits at its message id, so the order must match the ids; slot 0 is empty because id 0
// is no message.
const maker_t makers[] = {
    nullptr,
    make<blendedQueryMsg_t>, make<blendedUpdateRateMsg_t>, make<blendedStatusMsg_t>, make<blendedRollMsg_t>, make<blendedPitchMsg_t>,
    make<blendedHeaveMsg_t>, make<blendedHeadingMsg_t>, make<blendedCourseMsg_t>, make<blendedSpeedMsg_t>, make<blendedPositionMsg_t>,
    make<blendedHdopMsg_t>, make<blendedFixModeMsg_t>, make<blendedHeightMsg_t>, make<blendedRangeBearingMsg_t>, make<blendedVesselOffsetsMsg_t>,
    make<blendedCardinalOffsetsMsg_t>, make<blendedTargetAccuracyMsg_t>, make<blendedTargetDepthMsg_t>, make<blendedInputForbidMsg_t>,
    make<blendedResetSourcesMsg_t>, make<blendedRemoveSourceMsg_t>, make<blendedCreateAttitudeSourceMsg_t>,
    make<blendedAttitudeSourceConfigMsg_t>, make<blendedCreateHeadingSourceMsg_t>, make<blendedHeadingSourceConfigMsg_t>,
    make<blendedCreatePositionSourceMsg_t>, make<blendedPositionSourceConfigMsg_t>, make<blendedCreatePositionTargetMsg_t>,
    make<blendedPositionTargetConfigMsg_t>, make<blendedRemovePositionTargetMsg_t>,
};
}

msg_t* decodeBlendedMessage(msgDecoder_t& dec)
{
    if (dec.category() != deviceMessageCategory)
        return nullptr;
    const uint32_t id = dec.id();
    // Id 0 and ids past the table end give null instead of indexing outside makers.
    if (id == 0 || id >= sizeof makers / sizeof makers[0])
        return nullptr;
    return makers[id](dec);
}
}
