#pragma once
// Data times: UTC seconds since 1970-01-01 as a double, the time base of every
// device value on the console and in the engine's messages.

#include <functional>

namespace vorn_common_qt {

// The current data time. Tests replace the clock with setDataClock.
double dataTimestamp();
// The system clock, never replaced (for wall-clock displays and logs).
double systemTimestamp();

using dataClock_t = std::function<double()>;
// Makes dataTimestamp() return clock(); an empty function restores the system clock.
void setDataClock(dataClock_t clock);

// How long a device value counts as current, in seconds.
inline constexpr double recentWindow = 3.0;

// Whether a data time lies at most `window` seconds before now. A time a little
// ahead of now (clocks of two machines) counts as recent; NaN never does.
bool isDataRecent(double time, double now, double window);

// Lets pending Qt events run, n rounds (nothing without an application object).
void processUi(int n = 1);

}
