/*
 * Holds the single description of the LBL device kind and registers remoteLblDevice_t as its model
 * with the controller.
 */
#include <vorn-message-lbl1/deviceInfoLbl.h>

#include <vorn-message-lbl1/remoteLblDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
// Built during static initialization; instance() and registerKind() both hand out this object.
const deviceInfoLbl_t theInstance;
}

void deviceInfoLbl_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteLblDevice_t>(instance());
}

const deviceInfoLbl_t& deviceInfoLbl_t::instance() { return theInstance; }

// The engine's description of the kind: no alarms, 9600 baud 8N1.
deviceInfoLbl_t::deviceInfoLbl_t()
{
    typeName = deviceNameLbl;
    deviceName = deviceNameLbl;
    displayName = QStringLiteral("LBL");
    capabilities = 0x6000;
    setStandardSerial(9600);
}

}
