/*
 * Data-time clock that reads the system real-time clock in seconds unless a test has installed a
 * replacement through setDataClock.
 */
#include <vorn/timestamp.h>

#include <glib.h>

namespace vorn {
namespace {
std::function<double()>& clock()
{
    static std::function<double()> c;
    return c;
}
}

double dataTimestamp()
{
    if (clock())
        return clock()();
    // g_get_real_time returns microseconds since 1970, so dividing by 1e6 gives seconds with a
    // fraction.
    return double(g_get_real_time()) / 1e6;
}

double gettstamp_data() { return dataTimestamp(); }

void setDataClock(std::function<double()> c) { clock() = std::move(c); }
}
