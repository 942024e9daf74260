#include <vorn-message-lbl1/deviceInfoLbl.h>

#include <vorn-message-lbl1/remoteLblDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoLbl_t theInstance;

// When the library loads, the console learns the kind and how to model it.
const bool registered = [] {
    allDeviceInfo_t::instance().add(theInstance);
    remoteController_t::registerDeviceKind(deviceNameLbl, [](remotePort_t* port, QObject* parent) {
        return new remoteLblDevice_t(port, parent);
    });
    return true;
}();
}

const deviceInfoLbl_t& deviceInfoLbl_t::instance() { return theInstance; }

// The engine's description of the kind: no alarms, 9600 baud 8N1.
deviceInfoLbl_t::deviceInfoLbl_t()
{
    typeName = deviceNameLbl;
    deviceName = deviceNameLbl;
    displayName = QStringLiteral("LBL");
    capabilities = 0x6000;
    defaultBaud = 9600;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

}
