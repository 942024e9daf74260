#pragma once

#include <cstdint>

namespace vorn {

// A UTC calendar date, the day on which time-of-day-only telegrams are placed.
struct dateTime_t {
    dateTime_t() = default;
    dateTime_t(int year, unsigned month, unsigned day);
    explicit dateTime_t(double unixSeconds);   // the UTC day holding that instant

    bool isValid() const;
    double dayStart() const;                   // UTC seconds since 1970 at 00:00 of the day

    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;

    bool operator==(const dateTime_t&) const = default;
};
}
