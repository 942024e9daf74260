#pragma once

#include <vorn-decode/nmeaDecoder.h>

#include <vorn/msg.h>

#include <cstddef>

namespace vorn {

// The line path shared by the LBL and USBL drivers: a line is an NMEA
// sentence or an ATS ASCII telegram; the NMEA decoder's date follows the
// telegrams that carry one.
class acousticLineDecoder_t {
public:
    // Raw message types under which a driver records a line's arrival.
    enum rawType_t : int { unrecognised = -1, atsAscii = 0, positionSentence = 1, otherSentence = 2 };

    // positionType is the recogniser's type of the sentence this driver
    // decodes; now is the engine's data time, used as the date while none is
    // set. A leading CR is skipped. Items are stamped with the port.
    rawType_t decode(const char* text, size_t length, int positionType, double now, uint32_t port, msg_list_t& out);

    void clearDate() { nmea_.clearDate(); }
    const nmeaDecoder_t& nmea() const { return nmea_; }

private:
    nmeaDecoder_t nmea_;
};
}
