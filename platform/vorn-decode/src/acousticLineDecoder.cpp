/*
 * Classifies one line from an acoustic positioning port. A valid NMEA sentence of the configured
 * position type is decoded through nmea_, which keeps its date between lines. A line that is not
 * valid NMEA is tried as an ATS ASCII telegram. The returned raw type says which kind of line
 * arrived.
 */
#include <vorn-decode/acousticLineDecoder.h>

#include <vorn-decode/acousticItems.h>
#include <vorn-decode/atsAsciiMsg.h>
#include <vorn-decode/nmeaFormat.h>
#include <vorn-decode/sensorItems.h>

#include <memory>

namespace vorn {

acousticLineDecoder_t::rawType_t acousticLineDecoder_t::decode(const char* text, size_t length, int positionType,
                                                               double now, uint32_t port, msg_list_t& out)
{
    // Only one leading CR is dropped, so the frame check sees the start character first.
    if (length > 0 && text[0] == '\r') {
        ++text;
        --length;
    }
    // This line's items are gathered apart, so markItemsPort touches only them before they join
    // out.
    msg_list_t items;
    rawType_t raw = unrecognised;
    const nmeaFormat_t format(text, length);
    if (format.isValid()) {
        raw = otherSentence;
        if (format.type() == positionType) {
            raw = positionSentence;
            if (std::unique_ptr<nmeaMsg_t> msg{nmeaMsg_t::create(format)}) {
                // The date is taken from now only while none is set; after that a dated ATS
                // telegram replaces it, and later sentence times follow that day.
                if (!nmea_.dateSet())
                    nmea_.setDate(dateTime_t(now));
                nmea_.setTimestamp(now);
                nmea_.decode(*msg, items);
            }
        }
    } else {
        const atsAsciiMsg_t ats(text, length);
        if (decodeAtsAscii(ats, items)) {
            raw = atsAscii;
            dateTime_t date;
            if (decodeDate(ats, date))
                nmea_.setDate(date);
        }
    }
    markItemsPort(items, port);
    out.splice(out.end(), items);
    return raw;
}
}
