#pragma once

#include <cstddef>
#include <string>

#include <vorn-decode/dateTime.h>

namespace vorn {

// One ATS ASCII acoustic position telegram:
// "ATS,<target>,<date yyyymmdd or empty>,<time hhmmss[.s]>,<north m>,<east m>,<depth m>"
// with an optional CR LF. North and east are the target's offsets in the
// system's own coordinate system, depth is positive down.
class atsAsciiMsg_t {
public:
    atsAsciiMsg_t(const char* line, size_t length);

    bool isValid() const { return valid_; }   // every field but the date well formed
    bool hasDate() const { return hasDate_; }

    const std::string& target() const { return target_; }
    const dateTime_t& date() const { return date_; }
    double secondsOfDay() const { return secondsOfDay_; }
    double north() const { return north_; }
    double east() const { return east_; }
    double depth() const { return depth_; }

private:
    bool valid_ = false;
    bool hasDate_ = false;
    std::string target_;
    dateTime_t date_;
    double secondsOfDay_ = 0, north_ = 0, east_ = 0, depth_ = 0;
};

// The telegram's date, when it carries a well-formed one.
bool decodeDate(const atsAsciiMsg_t& msg, dateTime_t& date);
}
