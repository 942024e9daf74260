/*
 * Holds the one AIS kind description, built with the library's static objects; instance() returns
 * its address.
 */
#include <ais_protocol/deviceInfoAis.h>

namespace vorn {
namespace {
deviceInfoAis_t theInstance;
}

deviceInfoAis_t* deviceInfoAis_t::instance() { return &theInstance; }

deviceInfoAis_t::deviceInfoAis_t()
{
    typeName = "ais";
    displayName = "AIS";
    capabilities = 0x6000;
    setStandardSerial(9600);
}
}
