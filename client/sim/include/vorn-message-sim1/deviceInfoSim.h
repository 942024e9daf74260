#pragma once
// deviceInfoSim_t: the console's description of the engine's simulator device
// kind; one instance, built when the library loads.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoSim_t : public deviceInfo_t {
public:
    static const deviceInfoSim_t& instance();
    deviceInfoSim_t();
};

}
