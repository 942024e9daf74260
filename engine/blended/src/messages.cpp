/*
 * Wire encoding for the blended device's messages: collection operators for sets of inputs and
 * target records, the polymorphic position record, and the table that turns a device-category
 * message type into a decoded message object. A position record travels as its one-byte source
 * type followed by the record's own encode output. Decoding asks the config factory for a blank
 * record of that type and keeps it only when the body decoded fully. decodeMessage rejects any
 * header that is not device category and any id outside the table.
 */
#include <blended_protocol/messages.h>

#include <vorn-codec/collections.h>

#include <memory>

namespace vorn::blended {

msg_encoder_t& operator<<(msg_encoder_t& enc, const std::set<inputId_t>& v) { return codec::writeCollection(enc, v); }
msg_decoder_t& operator>>(msg_decoder_t& dec, std::set<inputId_t>& v) { return codec::readCollection(dec, v); }
msg_encoder_t& operator<<(msg_encoder_t& enc, const std::vector<positionTargetConfig_t>& v) { return codec::writeCollection(enc, v); }
msg_decoder_t& operator>>(msg_decoder_t& dec, std::vector<positionTargetConfig_t>& v) { return codec::readCollection(dec, v); }

ownedPositionConfig_t& ownedPositionConfig_t::operator=(const ownedPositionConfig_t& o)
{
    // Self-assignment does nothing; otherwise the record becomes a deep copy made through clone,
    // or empty when the source holds none.
    if (this != &o)
        p_.reset(o.p_ ? o.p_->clone() : nullptr);
    return *this;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const ownedPositionConfig_t& v)
{
    // A message without a configuration cannot be sent.
    if (!v.get()) {
        enc.fail();
        return enc;
    }
    enc << v.get()->positionSourceType();
    v.get()->encode(enc);
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, ownedPositionConfig_t& v)
{
    uint8_t type = 0;
    // The comma operator reads the byte and then tests the decoder, so a truncated type byte
    // returns before any record is made.
    if (dec >> type, !dec.ok())
        return dec;
    // A type the factory does not know yields null, and the decoder is failed.
    std::unique_ptr<positionSourceConfig_t> c(positionSourceConfigFactory_t::instance().createConfig(unsigned(type)));
    if (!c) {
        dec.fail();
        return dec;
    }
    c->decode(dec);
    // v keeps its previous record unless the whole body decoded.
    if (dec.ok())
        v.reset(c.release());
    return dec;
}

namespace {
template <class M>
msg_t* make(msg_decoder_t& dec)
{
    auto m = std::make_unique<M>();
    return dec.decode(*m) ? m.release() : nullptr;
}

using maker_t = msg_t* (*)(msg_decoder_t&);
// Indexed by message type: entry 0 is empty, and id 19, for example, builds an inputForbidMsg_t.
// Each maker returns null when the body fails to decode.
const maker_t makers[] = {
    nullptr,
    make<queryMsg_t>, make<updateRateMsg_t>, make<statusMsg_t>, make<rollMsg_t>, make<pitchMsg_t>,
    make<heaveMsg_t>, make<headingMsg_t>, make<courseMsg_t>, make<speedMsg_t>, make<positionMsg_t>,
    make<hdopMsg_t>, make<fixModeMsg_t>, make<heightMsg_t>, make<rangeBearingMsg_t>, make<vesselOffsetsMsg_t>,
    make<cardinalOffsetsMsg_t>, make<targetAccuracyMsg_t>, make<targetDepthMsg_t>, make<inputForbidMsg_t>,
    make<resetSourcesMsg_t>, make<removeSourceMsg_t>, make<createAttitudeSourceMsg_t>,
    make<attitudeSourceConfigMsg_t>, make<createHeadingSourceMsg_t>, make<headingSourceConfigMsg_t>,
    make<createPositionSourceMsg_t>, make<positionSourceConfigMsg_t>, make<createPositionTargetMsg_t>,
    make<positionTargetConfigMsg_t>, make<removePositionTargetMsg_t>,
};
}

msg_t* decodeMessage(msg_decoder_t& dec)
{
    if (!dec.headerOk() || dec.category() != msg_category_device)
        return nullptr;
    const uint32_t id = dec.type();
    // With 31 entries, ids 1 to 30 are accepted; 0 and anything above stop here instead of
    // indexing past the table.
    if (id == 0 || id >= sizeof makers / sizeof makers[0])
        return nullptr;
    return makers[id](dec);
}
}
