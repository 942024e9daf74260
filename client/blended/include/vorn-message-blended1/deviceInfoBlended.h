#pragma once
// deviceInfoBlended_t: the console's description of the blended device kind
// (type name "blended"), mirroring the engine's. One instance, built when the
// library loads; loading also registers the kind with the console device
// library, so the controller builds a remoteBlendedDevice_t for every engine
// device of this kind.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoBlended_t : public deviceInfo_t {
public:
    static const deviceInfoBlended_t& instance();
    // Registers the kind with the controller, modelled by remoteBlendedDevice_t
    // (remoteController_t::registerDeviceKind).
    static void registerKind();

private:
    deviceInfoBlended_t();
};

}
