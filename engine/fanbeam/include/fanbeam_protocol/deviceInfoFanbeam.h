#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the Fanbeam range-and-bearing kind; one instance,
// built when the library is loaded.
class deviceInfoFanbeam_t : public deviceInfo_t {
public:
    static deviceInfoFanbeam_t* instance();
    deviceInfoFanbeam_t();
};
}
