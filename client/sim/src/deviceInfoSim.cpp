#include <vorn-message-sim1/deviceInfoSim.h>

#include <vorn-message-sim1/remoteSimDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoSim_t theInstance;

// When the library loads, the console learns the kind and how to model it.
const bool registered = [] {
    allDeviceInfo_t::instance().add(theInstance);
    remoteController_t::registerDeviceKind(deviceNameSim, [](remotePort_t* port, QObject* parent) {
        return new remoteSimDevice_t(port, parent);
    });
    return true;
}();
}

const deviceInfoSim_t& deviceInfoSim_t::instance() { return theInstance; }

deviceInfoSim_t::deviceInfoSim_t()
{
    typeName = deviceNameSim;
    deviceName = deviceNameSim;
    displayName = QStringLiteral("Simulator");
    qualityNames = {QStringLiteral("--"), QStringLiteral("None"), QStringLiteral("DGPS"), QStringLiteral("SBAS"),
                    QStringLiteral("Service HP"), QStringLiteral("Service XP"), QStringLiteral("RTK-F"),
                    QStringLiteral("RTK-I")};
    addAlarm(true, QStringLiteral("Simulator mode"));
    kindFlag = true;
    kindNumber = 15;
    capabilities = 0x6AFE;
    defaultBaud = 57600;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

}
