#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the NMEA wind sensor kind; one instance, built when
// the message library is loaded.
class deviceInfoWind_t : public deviceInfo_t {
public:
    static deviceInfoWind_t* instance();
    deviceInfoWind_t();
};
}
