#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the AIS kind; one instance, built when the message
// library is loaded.
class deviceInfoAis_t : public deviceInfo_t {
public:
    static deviceInfoAis_t* instance();
    deviceInfoAis_t();
};
}
