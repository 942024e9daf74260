#pragma once
// deviceInfoSim_t: the console's description of the engine's simulator device
// kind; one instance.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoSim_t : public deviceInfo_t {
public:
    static const deviceInfoSim_t& instance();
    // Registers the kind with the controller, modelled by remoteSimDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();
    deviceInfoSim_t();
};

}
