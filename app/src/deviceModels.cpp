#include "deviceModels.h"

#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-rovan2/deviceInfoRovan.h>
#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-tss1/deviceInfoTss.h>

#include <QtGlobal>

namespace dravel {

void registerDeviceModels() {
    // "blended" -> remoteBlendedDevice_t (the console computes the blended
    // solution), "ais" -> remoteAisDevice_t, "sim" -> remoteSimDevice_t, "tss" -> remoteTssDevice_t,
    // "lbl" -> remoteLblDevice_t, "rovan" -> remoteRovanDevice_t (the GNSS receiver).
    const vorn_common_qt::deviceInfo_t* kinds[] = {
        &vorn_common_qt::deviceInfoBlended_t::instance(),
        &vorn_common_qt::deviceInfoAis_t::instance(),
        &vorn_common_qt::deviceInfoLbl_t::instance(),
        &vorn_common_qt::deviceInfoRovan_t::instance(),
        &vorn_common_qt::deviceInfoSim_t::instance(),
        &vorn_common_qt::deviceInfoTss_t::instance(),
    };
    for (const auto* kind : kinds)
        Q_ASSERT(!kind->typeName.isEmpty());
}

}
