#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the LBL kind; one instance, built when the message
// library is loaded.
class deviceInfoLbl_t : public deviceInfo_t {
public:
    static deviceInfoLbl_t* instance();
    deviceInfoLbl_t();
};
}
