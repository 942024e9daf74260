#pragma once

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vorn_common_qt {

enum blendedSolutionId_t : uint8_t {
    blendedSolutionRoll = 0, blendedSolutionPitch, blendedSolutionHeave, blendedSolutionHeading,
    blendedSolutionCourse, blendedSolutionSpeed, blendedSolutionPosition, blendedSolutionHeight,
};
constexpr unsigned blendedSolutionCount = 8;

enum blendedParamId_t : uint8_t {
    blendedParamRoll = 0, blendedParamPitch, blendedParamHeave, blendedParamHeading, blendedParamHeight,
    blendedParamCourse, blendedParamSpeed, blendedParamPositionX, blendedParamPositionY,
    blendedParamAlongShipDiff, blendedParamAcrossShipDiff,
};

enum blendedInputStatus_t : uint8_t { blendedInputNoData = 0, blendedInputRejected, blendedInputForbidden, blendedInputUsed };

enum blendedSourceType_t : uint8_t { blendedSourceAttitude = 0, blendedSourceHeading, blendedSourcePosition };

enum blendedPositionSourceType_t : uint8_t {
    blendedPositionSourceGps = 0, blendedPositionSourceRangeBearing, blendedPositionSourceUsbl,
    blendedPositionSourceLbl, blendedPositionSourceNone,
};

// Configuration name of a solution as used in settings keys; UnknownString otherwise.
QByteArray blendedSolutionIdString(blendedSolutionId_t id);
// "No data", "Rejected", "Forbidden", "Used"; UnknownString otherwise.
QString toString(blendedInputStatus_t status);

// Position source type words: empty for any other type; the readers compare
// the whole text exactly and give blendedPositionSourceNone when nothing matches.
QString toString(blendedPositionSourceType_t type);
QString toConfigString(blendedPositionSourceType_t type);
blendedPositionSourceType_t fromString(const QString& text);
blendedPositionSourceType_t fromConfigString(const QString& text);

// One byte each on the wire. A solution id above 7 or a source kind above 2
// makes the body malformed; the other enumerations take any byte.
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedSolutionId_t v);
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedParamId_t v);
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedInputStatus_t v);
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedSourceType_t v);
msgEncoder_t& operator<<(msgEncoder_t& enc, blendedPositionSourceType_t v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSolutionId_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedParamId_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputStatus_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSourceType_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionSourceType_t& v);
}
