#pragma once

#include <vorn/msg.h>

#include <cstddef>

namespace vorn {

// Decodes one TSS1 telegram into roll, pitch, heave, motion status and the two
// accelerations, all with the given time, appended to out. Nothing is
// appended when the telegram is rejected.
bool decodeTss(const char* line, size_t length, double time, msg_list_t& out);
}
