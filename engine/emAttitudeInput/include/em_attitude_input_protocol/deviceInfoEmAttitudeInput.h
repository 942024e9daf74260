#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the EM attitude input kind; one instance, built when
// the message library is loaded.
class deviceInfoEmAttitudeInput_t : public deviceInfo_t {
public:
    static deviceInfoEmAttitudeInput_t* instance();
    deviceInfoEmAttitudeInput_t();
};
}
