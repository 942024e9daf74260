#pragma once
// dataItem_t: a device value with its valid flag and its data time (UTC
// seconds, see timestamp.h). A reader uses it only while it is recent.

#include <vorn-common-qt1/timestamp.h>

namespace vorn_common_qt {

template <typename T>
struct dataItem_t {
    bool valid = false;
    double time = 0;
    T value{};

    dataItem_t() = default;
    dataItem_t(bool valid_, double time_, const T& value_) : valid(valid_), time(time_), value(value_) {}

    void set(const T& v, double t) { value = v; time = t; valid = true; }
    void invalidate(double t) { valid = false; time = t; }
    // Valid and at most `window` seconds old at `now`.
    bool isRecent(double now, double window) const { return valid && isDataRecent(time, now, window); }
};

}
