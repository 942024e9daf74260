#pragma once
// deviceInfoTss_t: the console's description of the engine's TSS device kind;
// one instance, built when the library loads.

#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

class deviceInfoTss_t : public deviceInfo_t {
public:
    static const deviceInfoTss_t& instance();
    deviceInfoTss_t();
};

}
