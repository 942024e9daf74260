/*
 * Names, serialises and stores the attitude report mode. Both decoders bound the number by
 * reportPeak, so a value outside the enum never reaches mode.
 */
#include <vorn-decode/dataReportMode.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/lxConfigCodec.h>

namespace vorn {

std::string toString(dataReportMode_t mode)
{
    switch (mode) {
    case reportImmediate: return "Immediate";
    case reportAverage: return "Average";
    case reportPeak: return "Peak";
    }
    // A value outside the three modes, e.g. a cast from 7, reads "Unknown".
    return "Unknown";
}

msg_encoder_t& operator<<(msg_encoder_t& enc, dataReportMode_t mode)
{
    enc.putEnum(mode);
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, dataReportMode_t& mode)
{
    dec.getEnum(mode, reportPeak);
    return dec;
}

std::string lxConfigEncode(dataReportMode_t mode) { return lxconfig::lxConfigEncode(unsigned(mode)); }

bool lxConfigDecode(const std::string& text, dataReportMode_t& mode)
{
    unsigned v;
    // A number above 2 is refused, and mode keeps its old value.
    if (!lxconfig::lxConfigDecode(text, v) || v > reportPeak)
        return false;
    mode = dataReportMode_t(v);
    return true;
}
}
