#pragma once

#include <vorn/deviceInfo.h>

namespace vorn {

// Device information of the blended kind; one instance, built when the
// message library is loaded.
class deviceInfoBlended_t : public deviceInfo_t {
public:
    static deviceInfoBlended_t* instance();

    // Alarm indices of the kind.
    enum alarm_t : uint32_t {
        alarmNoRoll = 0, alarmNoPitch, alarmNoHeave, alarmNoHeading, alarmNoSpeed,
        alarmNoPosition, alarmNoHeight, alarmSourceWithoutDevice,
    };

    deviceInfoBlended_t();
};
}
