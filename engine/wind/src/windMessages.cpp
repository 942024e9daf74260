/*
 * Two device-category messages, each with one field (a status or a status configuration), that can
 * be written to an encoder and read back from a decoder. The decoding constructor first builds a
 * default message, then passes itself to the decoder.
 */
#include <wind_protocol/windMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

namespace vorn::wind {

statusMsg_t::statusMsg_t() : msg_t(msg_category_device, msgId) {}
// Delegating to the default constructor sets the category and msgId before decoding, so the
// decoder always works on a fully constructed message.
statusMsg_t::statusMsg_t(msg_decoder_t& dec) : statusMsg_t() { dec.decode(*this); }
void statusMsg_t::encodeContents(msg_encoder_t& enc) const { enc << status; }
void statusMsg_t::decodeContents(msg_decoder_t& dec) { dec >> status; }   // the record's reader keeps it whole on failure

statusConfigMsg_t::statusConfigMsg_t() : msg_t(msg_category_device, msgId) {}
statusConfigMsg_t::statusConfigMsg_t(msg_decoder_t& dec) : statusConfigMsg_t() { dec.decode(*this); }
void statusConfigMsg_t::encodeContents(msg_encoder_t& enc) const { enc << config; }
void statusConfigMsg_t::decodeContents(msg_decoder_t& dec) { dec >> config; }
}
