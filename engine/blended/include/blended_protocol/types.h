#pragma once

#include <cstdint>
#include <string>

namespace vorn::blended {

enum solutionId_t : uint8_t {
    solutionRoll = 0, solutionPitch, solutionHeave, solutionHeading,
    solutionCourse, solutionSpeed, solutionPosition, solutionHeight,
};
constexpr unsigned solutionCount = 8;

enum paramId_t : uint8_t {
    paramRoll = 0, paramPitch, paramHeave, paramHeading, paramHeight, paramCourse, paramSpeed,
    paramPositionX, paramPositionY, paramAlongShipDiff, paramAcrossShipDiff,
};

enum inputStatus_t : uint8_t { inputNoData = 0, inputRejected, inputForbidden, inputUsed };

enum sourceType_t : uint8_t { sourceAttitude = 0, sourceHeading, sourcePosition };

enum positionSourceType_t : uint8_t {
    positionSourceGps = 0, positionSourceRangeBearing, positionSourceUsbl, positionSourceLbl,
    positionSourceNone,
};

// Display and configuration names of a solution; Unknown_str for any other id.
std::string toString(solutionId_t id);
std::string toConfigString(solutionId_t id);

// Position source type words: empty for any other type; the readers compare
// the whole text exactly and give positionSourceNone when nothing matches.
std::string toString(positionSourceType_t type);
std::string toConfigString(positionSourceType_t type);
positionSourceType_t fromString(const std::string& text);
positionSourceType_t fromConfigString(const std::string& text);
}
