/*
 * Fills in the wind sensor kind's names, capabilities and serial default; instance() returns the
 * file-scope object.
 */
#include <wind_protocol/deviceInfoWind.h>

namespace vorn {
namespace {
deviceInfoWind_t theInstance;
}

deviceInfoWind_t* deviceInfoWind_t::instance() { return &theInstance; }

deviceInfoWind_t::deviceInfoWind_t()
{
    typeName = "wind";
    displayName = "NMEA Wind Sensor";
    capabilities = 0x6400;
    setStandardSerial(9600);
}
}
