// Any text as a latitude and a longitude: no crash; an accepted value lies in
// range, and a refused one leaves the value as it was.
#include <lxcommon3/latLonParser.h>

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    lxcommon::latLonParser_t parser;
    double lat = 9, lon = 9;
    if (parser.parseLatitude(text, lat) > 0) {
        if (!(std::fabs(lat) <= M_PI_2))
            std::abort();
    } else if (lat != 9) {
        std::abort();
    }
    if (parser.parseLongitude(text, lon) > 0) {
        if (!(std::fabs(lon) <= M_PI))
            std::abort();
    } else if (lon != 9) {
        std::abort();
    }
    return 0;
}
