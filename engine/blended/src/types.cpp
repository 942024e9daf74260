/*
 * Converts solution ids and position source types to display text and config words and back, by
 * table index.
 */
#include <blended_protocol/types.h>

#include <vorn/strings.h>

namespace vorn::blended {
namespace {
struct solutionName_t { const char* display; const char* config; };
// One entry per solution id in enum order; an id past the end maps to Unknown_str.
const solutionName_t solutionNames[solutionCount] = {
    {"Roll", "roll"}, {"Pitch", "pitch"}, {"Heave", "heave"}, {"Heading", "heading"},
    {"Course", "course"}, {"Speed", "speed"}, {"Position", "position"}, {"Height", "ellipsoidal_height"},
};

struct typeWord_t { const char* display; const char* config; };
const typeWord_t typeWords[] = {{"GPS", "gps"}, {"Range/Bearing", "rb"}, {"USBL", "usbl"}, {"LBL", "lbl"}};
constexpr unsigned typeCount = sizeof typeWords / sizeof typeWords[0];
}

std::string toString(solutionId_t id) { return id < solutionCount ? solutionNames[id].display : Unknown_str; }
std::string toConfigString(solutionId_t id) { return id < solutionCount ? solutionNames[id].config : Unknown_str; }

// An out-of-range type gives an empty string, not Unknown_str.
std::string toString(positionSourceType_t type) { return type < typeCount ? typeWords[type].display : ""; }
std::string toConfigString(positionSourceType_t type) { return type < typeCount ? typeWords[type].config : ""; }

// Exact, case-sensitive match on the display text: "USBL" gives type 2, and anything unmatched
// gives positionSourceNone.
positionSourceType_t fromString(const std::string& text)
{
    for (unsigned i = 0; i < typeCount; ++i)
        if (text == typeWords[i].display)
            return positionSourceType_t(i);
    return positionSourceNone;
}

// Same search over the config words, so "rb" gives type 1.
positionSourceType_t fromConfigString(const std::string& text)
{
    for (unsigned i = 0; i < typeCount; ++i)
        if (text == typeWords[i].config)
            return positionSourceType_t(i);
    return positionSourceNone;
}
}
