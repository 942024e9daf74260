/*
 * Names the report modes and codes the configuration as a single byte, checking the byte's range
 * when decoding.
 */
#include <vorn-message-tss1/tssConfig.h>

#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt {

QString toString(dataReportMode_t mode)
{
    switch (mode) {
    case reportImmediate: return QStringLiteral("Immediate");
    case reportAverage: return QStringLiteral("Average");
    case reportPeak: return QStringLiteral("Peak");
    }
    return UnknownString;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const tssConfig_t& v) { return enc << uint8_t(v.mode); }

msgDecoder_t& operator>>(msgDecoder_t& dec, tssConfig_t& v)
{
    uint8_t mode = 0;
    dec >> mode;
    // A short read has already failed the decoder; v keeps its mode.
    if (!dec.ok())
        return dec;
    // For example, a byte of 3 fails the decoder here, so the message carrying it is rejected and
    // v keeps its previous mode.
    if (mode > reportPeak) {
        dec.fail();
        return dec;
    }
    v.mode = dataReportMode_t(mode);
    return dec;
}

}
