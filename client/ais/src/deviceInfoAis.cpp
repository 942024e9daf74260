#include <vorn-message-ais1/deviceInfoAis.h>

#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoAis_t theInstance;

// When the library loads, the console learns the kind and how to model it.
const bool registered = [] {
    allDeviceInfo_t::instance().add(theInstance);
    remoteController_t::registerDeviceKind(deviceNameAis, [](remotePort_t* port, QObject* parent) {
        return new remoteAisDevice_t(port, parent);
    });
    return true;
}();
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
