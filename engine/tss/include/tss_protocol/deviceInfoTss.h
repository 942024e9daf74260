#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the TSS kind; one instance, built when the message
// library is loaded.
class deviceInfoTss_t : public deviceInfo_t {
public:
    static deviceInfoTss_t* instance();
    deviceInfoTss_t();
};
}
