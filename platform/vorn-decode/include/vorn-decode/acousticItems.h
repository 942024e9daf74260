#pragma once

#include <vorn-decode/atsAsciiMsg.h>
#include <vorn-decode/nmeaMsg.h>

#include <vorn/msg.h>

namespace vorn {

// Appends a target's offsets (vessel or cardinal frame), depth and, when
// given, accuracy, all with the given time.
void appendTargetItems(const nmeaMsg_t& msg, double time, msg_list_t& out);

// Appends the cardinal offsets and depth of an ATS ASCII telegram: placed on
// its own date, or on the day of the engine's data time when it has none.
// False (nothing appended) when the telegram is not valid.
bool decodeAtsAscii(const atsAsciiMsg_t& msg, msg_list_t& out);
}
