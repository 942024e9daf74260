#pragma once
// deviceInfoRovan_t: the console's description of the engine's GNSS receiver
// kind "rovan"; one instance.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoRovan_t : public deviceInfo_t {
public:
    static const deviceInfoRovan_t& instance();
    // Registers the kind with the controller, modelled by remoteRovanDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();
    deviceInfoRovan_t();
};

}
