#include <vorn-message-blended1/deviceInfoBlended.h>

#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {

deviceInfoBlended_t::deviceInfoBlended_t()
{
    typeName = deviceNameBlended;
    deviceName = deviceNameBlended;
    displayName = QStringLiteral("Blended Solution");
    for (const char* text : {"No solution for roll", "No solution for pitch", "No solution for heave",
                             "No solution for heading", "No solution for speed", "No solution for position",
                             "No solution for height", "One or more sources has no device configured"})
        addAlarm(false, QString::fromLatin1(text));
    kindFlag = true;
    kindNumber = 4;
    capabilities = 0x6382;
    defaultBaud = 57600;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

const deviceInfoBlended_t& deviceInfoBlended_t::instance()
{
    static const deviceInfoBlended_t* info = new deviceInfoBlended_t;
    return *info;
}

namespace {
// Runs when the library loads.
const bool registered = [] {
    allDeviceInfo_t::instance().add(deviceInfoBlended_t::instance());
    remoteController_t::registerDeviceKind(deviceInfoBlended_t::instance().typeName, [](remotePort_t* port, QObject* parent) -> remoteDevice_t* {
        return new remoteBlendedDevice_t(port, parent);
    });
    return true;
}();
}

}
