/*
 * Describes the AIS device kind with one static descriptor and registers remoteAisDevice_t as the
 * remote device created for that descriptor.
 */
#include <vorn-message-ais1/deviceInfoAis.h>

#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
// Built during static initialisation, so instance() returns this same object on every call.
const deviceInfoAis_t theInstance;
}

void deviceInfoAis_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteAisDevice_t>(instance());
}

const deviceInfoAis_t& deviceInfoAis_t::instance() { return theInstance; }

deviceInfoAis_t::deviceInfoAis_t()
{
    typeName = deviceNameAis;
    deviceName = deviceNameAis;
    displayName = QStringLiteral("AIS");
    kindFlag = false;
    kindNumber = 4;
    capabilities = 0x6000;
    setStandardSerial(9600);
}

}
