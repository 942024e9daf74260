#pragma once
// deviceInfoLbl_t: the console's description of the engine's LBL device kind;
// one instance.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoLbl_t : public deviceInfo_t {
public:
    static const deviceInfoLbl_t& instance();
    // Registers the kind with the controller, modelled by remoteLblDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();
    deviceInfoLbl_t();
};

}
