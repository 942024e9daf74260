/*
 * Describes a device kind: its alarms and its serial-port defaults and choices. This file also
 * gives the device factory base its out-of-line destructor.
 */
#include <vorn/deviceInfo.h>
#include <vorn/deviceFactory.h>

namespace vorn {
deviceInfo_t::deviceInfo_t() = default;
deviceInfo_t::~deviceInfo_t() = default;

void deviceInfo_t::addAlarm(bool flag, const std::string& text) { alarms.push_back({flag, text}); }

// Resets the serial defaults to 8 data bits, no parity and 1 stop bit at the given default baud.
// Every earlier baud choice is replaced.
void deviceInfo_t::setStandardSerial(uint32_t defaultBaudRate, uint32_t lowestBaud)
{
    defaultBaud = defaultBaudRate;
    defaultCharSize = char_size_8;
    defaultParity = parity_none;
    defaultStopBits = stop_bits_1;
    bauds.clear();
    // Keeps the standard rates from lowestBaud upward. lowestBaud 4800 gives 4800 to 115200, and
    // anything above 115200 leaves the list empty.
    for (uint32_t b : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u})
        if (b >= lowestBaud)
            bauds.push_back(b);
    charSizes = {char_size_7, char_size_8};
    parities = {parity_none, parity_odd, parity_even};
    stopBits = {stop_bits_1, stop_bits_2};
}

deviceFactory_t::~deviceFactory_t() = default;
}
