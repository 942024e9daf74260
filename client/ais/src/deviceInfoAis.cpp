#include <vorn-message-ais1/deviceInfoAis.h>

#include <vorn-common-qt1/deviceNames.h>

namespace vorn_common_qt {

const deviceInfoAis_t& deviceInfoAis_t::instance()
{
    static const deviceInfoAis_t theInstance;
    return theInstance;
}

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
