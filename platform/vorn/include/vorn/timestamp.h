#pragma once

#include <functional>

namespace vorn {
// The engine's data time: UTC seconds since 1970 as a double. Every data item
// carries a time on this scale.
double dataTimestamp();
// The same clock under the name older drivers use outside a device.
double gettstamp_data();

// Tests replace the clock; an empty function restores the system clock.
void setDataClock(std::function<double()> clock);
}
