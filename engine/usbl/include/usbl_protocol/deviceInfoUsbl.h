#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the USBL kind; one instance, built when the library
// is loaded.
class deviceInfoUsbl_t : public deviceInfo_t {
public:
    static deviceInfoUsbl_t* instance();
    deviceInfoUsbl_t();
};
}
