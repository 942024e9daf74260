#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// One Fanbeam range-and-bearing telegram, "FB,<target>,<range m>,<bearing deg>"
// with an optional CR LF. The fields are read one by one, so a caller can
// tell which one is missing or malformed.
class mdlRangeBearingMsg_t {
public:
    mdlRangeBearingMsg_t(const char* line, size_t length);
    mdlRangeBearingMsg_t(const mdlRangeBearingMsg_t&) = delete;   // fields point into the text
    mdlRangeBearingMsg_t& operator=(const mdlRangeBearingMsg_t&) = delete;

    // The line has the "FB" tag and exactly three fields after it.
    bool isFormatValid() const { return valid_; }
    bool targetNumber(uint32_t& number) const;
    bool range(double& metres) const;          // not negative
    bool bearing(double& radians) const;       // degrees 0 to below 360 on the wire

private:
    std::string text_;
    std::vector<std::string_view> fields_;
    bool valid_ = false;
};
}
