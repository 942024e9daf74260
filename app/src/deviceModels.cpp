/*
 * Calls registerKind on the device-info class of each of the six engine kinds, one after another,
 * so that devices of those kinds get their own client model.
 */
#include "deviceModels.h"

#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-rovan2/deviceInfoRovan.h>
#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-tss1/deviceInfoTss.h>

namespace dravel {

void registerDeviceModels() {
    vorn_common_qt::deviceInfoBlended_t::registerKind();
    vorn_common_qt::deviceInfoAis_t::registerKind();
    vorn_common_qt::deviceInfoLbl_t::registerKind();
    vorn_common_qt::deviceInfoRovan_t::registerKind();
    vorn_common_qt::deviceInfoSim_t::registerKind();
    vorn_common_qt::deviceInfoTss_t::registerKind();
}

}
