#pragma once
// deviceInfoAis_t: the console's description of the engine's AIS device kind;
// one instance, built when the library loads.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoAis_t : public deviceInfo_t {
public:
    static const deviceInfoAis_t& instance();
    deviceInfoAis_t();
};

}
