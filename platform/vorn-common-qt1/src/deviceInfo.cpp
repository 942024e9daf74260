#include <vorn-common-qt1/deviceInfo.h>

namespace vorn_common_qt {

deviceInfo_t::deviceInfo_t() = default;
deviceInfo_t::~deviceInfo_t() = default;

void deviceInfo_t::addAlarm(bool flag, const QString& text) { alarms.push_back({flag, text}); }

// Codes as the engine's port layer numbers them: char size 0 = 7 bits, 1 = 8;
// parity 0 none, 1 odd, 2 even; stop bits 0 = one, 1 = two.
void deviceInfo_t::setStandardSerial(uint32_t defaultBaudRate)
{
    defaultBaud = defaultBaudRate;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

}
