#include <vorn-message-rovan2/deviceInfoRovan.h>

#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoRovan_t theInstance;
}

void deviceInfoRovan_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteRovanDevice_t>(instance());
}

const deviceInfoRovan_t& deviceInfoRovan_t::instance() { return theInstance; }

// The engine's description of the kind: a GPS position and auxiliary source,
// a heading source, with status and snapshot; 38400 baud 8N1.
deviceInfoRovan_t::deviceInfoRovan_t()
{
    typeName = deviceNameRovan;
    deviceName = deviceNameRovan;
    displayName = QStringLiteral("Rovan GNSS Receiver");
    capabilities = 0x2 | 0x4 | 0x200 | 0x2000 | 0x4000;
    setStandardSerial(38400);
}

}
