/*
 * Converts between calendar days and UTC seconds since 1970 with std::chrono's calendar types.
 */
#include <vorn-decode/dateTime.h>

#include <chrono>
#include <cmath>

namespace vorn {
namespace chr = std::chrono;

dateTime_t::dateTime_t(int y, unsigned m, unsigned d) : year(y), month(m), day(d) {}

dateTime_t::dateTime_t(double unixSeconds)
{
    // A non-finite instant, or one beyond 1e12 s, keeps the default day.
    if (!std::isfinite(unixSeconds) || std::fabs(unixSeconds) > 1e12)
        return;
    // floor places negative instants on an earlier day: -1 s is day -1, not day 0.
    chr::sys_days days{chr::days{int64_t(std::floor(unixSeconds / 86400.0))}};
    chr::year_month_day ymd{days};
    year = int(ymd.year());
    month = unsigned(ymd.month());
    day = unsigned(ymd.day());
}

bool dateTime_t::isValid() const
{
    return year >= 1900 && year <= 9999 && chr::year_month_day{chr::year{year}, chr::month{month}, chr::day{day}}.ok();
}

double dateTime_t::dayStart() const
{
    chr::sys_days days{chr::year_month_day{chr::year{year}, chr::month{month}, chr::day{day}}};
    // Days since 1970 times 86400; e.g. day 2 starts at 172800 s.
    return double(days.time_since_epoch().count()) * 86400.0;
}
}
