/*
 * Holds the single depth sounder description, filled in when the static instance is built: names,
 * capabilities and standard serial settings at 9600.
 */
#include <depth_protocol/deviceInfoDepth.h>

namespace vorn {
namespace {
deviceInfoDepth_t theInstance;
}

deviceInfoDepth_t* deviceInfoDepth_t::instance() { return &theInstance; }

deviceInfoDepth_t::deviceInfoDepth_t()
{
    typeName = "depth";
    displayName = "NMEA Depth Sensor";
    capabilities = 0x6000;
    setStandardSerial(9600);
}
}
