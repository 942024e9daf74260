/*
 * Constructors and body codecs of the attitude-input query and status device messages. Each decode
 * reads into a scratch value and keeps it only when the decoder reports success, so a short or bad
 * body leaves the message as it was.
 */
#include <em_attitude_input_protocol/emAttitudeInputMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

namespace vorn {

em_attitude_input_query_t::em_attitude_input_query_t() : msg_t(msg_category_device, msgId) {}
// The decoder constructor first runs the default one to set the category and id, then decodes the
// body.
em_attitude_input_query_t::em_attitude_input_query_t(msg_decoder_t& dec) : em_attitude_input_query_t() { dec.decode(*this); }
void em_attitude_input_query_t::encodeContents(msg_encoder_t& enc) const { enc << queried; }
void em_attitude_input_query_t::decodeContents(msg_decoder_t& dec)
{
    // Seeding the scratch value from the current field means that a failed read never reaches
    // queried.
    em_attitude_input_type_t q = queried;
    dec >> q;
    if (dec.ok())
        queried = q;
}

em_attitude_input_status_t::em_attitude_input_status_t() : msg_t(msg_category_device, msgId) {}
em_attitude_input_status_t::em_attitude_input_status_t(msg_decoder_t& dec) : em_attitude_input_status_t() { dec.decode(*this); }
void em_attitude_input_status_t::encodeContents(msg_encoder_t& enc) const { enc << time << statusCode << accuracy; }
void em_attitude_input_status_t::decodeContents(msg_decoder_t& dec)
{
    // A whole copy is used because a read can fail part-way, for example after time but before
    // accuracy; only a full success replaces all three fields together.
    em_attitude_input_status_t r(*this);
    dec >> r.time >> r.statusCode >> r.accuracy;
    if (dec.ok())
        *this = r;
}
}
