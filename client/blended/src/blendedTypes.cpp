/*
 * Maps blended enums to display and config text and back, and streams them as enum values. Each
 * lookup checks the value against its table's bounds before indexing. Out-of-range values fall
 * back to UnknownString, an empty string or blendedPositionSourceNone.
 */
#include <vorn-message-blended1/blendedTypes.h>

#include <vorn-common-qt1/displayStrings.h>

namespace vorn_common_qt {
namespace {
const char* const solutionConfigNames[blendedSolutionCount] = {
    "roll", "pitch", "heave", "heading", "course", "speed", "position", "ellipsoidal_height",
};
// Indexed by blendedInputStatus_t value, so this order must match the enum, with blendedInputUsed
// as the last entry.
const char* const inputStatusTexts[] = {"No data", "Rejected", "Forbidden", "Used"};

struct typeWord_t { const char* display; const char* config; };
// Each source type's display word and config word share one row, so the enum value indexes both
// and the two from-string lookups agree on the type.
const typeWord_t typeWords[] = {{"GPS", "gps"}, {"Range/Bearing", "rb"}, {"USBL", "usbl"}, {"LBL", "lbl"}};
constexpr unsigned typeCount = sizeof typeWords / sizeof typeWords[0];

template <class E>
msgDecoder_t& readEnum(msgDecoder_t& dec, E& v, uint8_t largest)
{
    dec.getEnum(v, largest);
    return dec;
}
}

QByteArray blendedSolutionIdString(blendedSolutionId_t id)
{
    // Ids at or past blendedSolutionCount give UnknownString encoded as UTF-8.
    return id < blendedSolutionCount ? QByteArray(solutionConfigNames[id]) : UnknownString.toUtf8();
}

QString toString(blendedInputStatus_t status)
{
    return status <= blendedInputUsed ? QString::fromLatin1(inputStatusTexts[status]) : UnknownString;
}

QString toString(blendedPositionSourceType_t type)
{
    // Unlike the status text, an unknown type yields an empty string rather than UnknownString.
    return type < typeCount ? QString::fromLatin1(typeWords[type].display) : QString();
}

QString toConfigString(blendedPositionSourceType_t type)
{
    return type < typeCount ? QString::fromLatin1(typeWords[type].config) : QString();
}

blendedPositionSourceType_t fromString(const QString& text)
{
    // Exact, case-sensitive match against the display words; no match, empty text included, gives
    // blendedPositionSourceNone.
    for (unsigned i = 0; i < typeCount; ++i)
        if (text == QLatin1String(typeWords[i].display))
            return blendedPositionSourceType_t(i);
    return blendedPositionSourceNone;
}

blendedPositionSourceType_t fromConfigString(const QString& text)
{
    for (unsigned i = 0; i < typeCount; ++i)
        if (text == QLatin1String(typeWords[i].config))
            return blendedPositionSourceType_t(i);
    return blendedPositionSourceNone;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, blendedSolutionId_t v) { enc.putEnum(v); return enc; }
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedParamId_t v) { enc.putEnum(v); return enc; }
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedInputStatus_t v) { enc.putEnum(v); return enc; }
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedSourceType_t v) { enc.putEnum(v); return enc; }
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedPositionSourceType_t v) { enc.putEnum(v); return enc; }
// Each decoder hands getEnum the largest value it accepts: solution ids and source kinds are
// bounded by their last enumerator, the other enums by 255.
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSolutionId_t& v) { return readEnum(dec, v, blendedSolutionHeight); }
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedParamId_t& v) { return readEnum(dec, v, 255); }
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputStatus_t& v) { return readEnum(dec, v, 255); }
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSourceType_t& v) { return readEnum(dec, v, blendedSourcePosition); }
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionSourceType_t& v) { return readEnum(dec, v, 255); }
}
