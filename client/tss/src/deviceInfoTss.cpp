/*
 * Builds the one TSS kind description as a namespace-scope constant and ties the remote device
 * class to it, so every remoteTssDevice_t shares that single description.
 */
#include <vorn-message-tss1/deviceInfoTss.h>

#include <vorn-message-tss1/remoteTssDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
// Built during static initialisation; instance() returns a reference to it, so the reference stays
// valid for the whole program.
const deviceInfoTss_t theInstance;
}

void deviceInfoTss_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteTssDevice_t>(instance());
}

const deviceInfoTss_t& deviceInfoTss_t::instance() { return theInstance; }

// The engine's description of the kind: attitude capability, 57600 baud 8N1.
deviceInfoTss_t::deviceInfoTss_t()
{
    typeName = deviceNameTss;
    deviceName = deviceNameTss;
    displayName = QStringLiteral("TSS1");
    capabilities = 0x6100;
    setStandardSerial(57600);
}

}
