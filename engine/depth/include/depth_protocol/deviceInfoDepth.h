#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the NMEA depth sounder kind; one instance, built when
// the library is loaded.
class deviceInfoDepth_t : public deviceInfo_t {
public:
    static deviceInfoDepth_t* instance();
    deviceInfoDepth_t();
};
}
