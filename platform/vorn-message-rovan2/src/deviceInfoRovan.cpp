#include <vorn-message-rovan2/deviceInfoRovan.h>

#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoRovan_t theInstance;

// When the library loads, the console learns the kind and how to model it.
const bool registered = [] {
    allDeviceInfo_t::instance().add(theInstance);
    remoteController_t::registerDeviceKind(deviceNameRovan, [](remotePort_t* port, QObject* parent) {
        return new remoteRovanDevice_t(port, parent);
    });
    return true;
}();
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
    defaultBaud = 38400;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

}
