/*
 * Fills in the range-and-bearing kind's names, capabilities and serial defaults; instance()
 * returns the file-scope object's address.
 */
#include <fanbeam_protocol/deviceInfoFanbeam.h>

namespace vorn {
namespace {
deviceInfoFanbeam_t theInstance;
}

deviceInfoFanbeam_t* deviceInfoFanbeam_t::instance() { return &theInstance; }

deviceInfoFanbeam_t::deviceInfoFanbeam_t()
{
    typeName = "fanbeam";
    displayName = "MDL Range and Bearing";
    capabilities = 0x6800;
    setStandardSerial(9600, 4800);
}
}
