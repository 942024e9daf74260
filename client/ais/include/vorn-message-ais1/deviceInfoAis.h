#pragma once
// deviceInfoAis_t: the console's description of the engine's AIS device kind;
// one instance.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoAis_t : public deviceInfo_t {
public:
    static const deviceInfoAis_t& instance();
    // Registers the kind with the controller, modelled by remoteAisDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();
    deviceInfoAis_t();
};

}
