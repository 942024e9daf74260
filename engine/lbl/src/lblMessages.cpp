/*
 * Out-of-line constructors and codecs of the LBL query and grid messages. The query byte goes
 * through a local and is kept only on success, while the grid is read directly into its field.
 */
#include <lbl_protocol/lblMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

namespace vorn::lbl {

queryMsg_t::queryMsg_t() : msg_t(msg_category_device, msgId) {}
queryMsg_t::queryMsg_t(msg_decoder_t& dec) : queryMsg_t() { dec.decode(*this); }
void queryMsg_t::encodeContents(msg_encoder_t& enc) const { enc << queried; }
void queryMsg_t::decodeContents(msg_decoder_t& dec)
{
    // A failed read of the byte leaves queried at its old value.
    uint8_t q = 0;
    dec >> q;
    if (dec.ok())
        queried = q;
}

coordSysIdMsg_t::coordSysIdMsg_t() : msg_t(msg_category_device, msgId) {}
coordSysIdMsg_t::coordSysIdMsg_t(msg_decoder_t& dec) : coordSysIdMsg_t() { dec.decode(*this); }
void coordSysIdMsg_t::encodeContents(msg_encoder_t& enc) const { enc << coordSys; }
void coordSysIdMsg_t::decodeContents(msg_decoder_t& dec) { dec >> coordSys; }   // kept whole on failure
}
