/*
 * Describes the blended device type to the engine through one static instance: its type and
 * display names, capability bits, standard serial setting and eight alarm texts, added in list
 * order and all starting with false.
 */
#include <blended_protocol/deviceInfoBlended.h>

namespace vorn {
namespace {
deviceInfoBlended_t theInstance;
}

deviceInfoBlended_t* deviceInfoBlended_t::instance() { return &theInstance; }

deviceInfoBlended_t::deviceInfoBlended_t()
{
    typeName = "blended";
    displayName = "Blended Solution";
    capabilities = 0x6382;
    setStandardSerial(57600);
    for (const char* text : {"No solution for roll", "No solution for pitch", "No solution for heave",
                             "No solution for heading", "No solution for speed", "No solution for position",
                             "No solution for height", "One or more sources has no device configured"})
        addAlarm(false, text);
}
}
