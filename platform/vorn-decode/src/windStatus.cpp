/*
 * Serialises windStatus_t field by field. Decoding fills a temporary and copies it out only when
 * the decoder reports success, so a short message leaves the target unchanged.
 */
#include <vorn-decode/windStatus.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

namespace vorn {

msg_encoder_t& operator<<(msg_encoder_t& enc, const windStatus_t& s)
{
    enc << s.flags << s.currentSpeed << s.maxSpeed << s.averageSpeed << s.currentDirection << s.averageDirection;
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, windStatus_t& s)
{
    windStatus_t r;
    dec >> r.flags >> r.currentSpeed >> r.maxSpeed >> r.averageSpeed >> r.currentDirection >> r.averageDirection;
    if (dec.ok())
        s = r;
    return dec;
}
}
