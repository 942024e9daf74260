#pragma once
// deviceInfoTss_t: the console's description of the engine's TSS device kind;
// one instance.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoTss_t : public deviceInfo_t {
public:
    static const deviceInfoTss_t& instance();
    // Registers the kind with the controller, modelled by remoteTssDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();
    deviceInfoTss_t();
};

}
