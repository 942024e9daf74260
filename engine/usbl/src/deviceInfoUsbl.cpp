/*
 * Fills in the USBL kind's names, capabilities and serial default; instance() returns the
 * file-scope object.
 */
#include <usbl_protocol/deviceInfoUsbl.h>

namespace vorn {
namespace {
deviceInfoUsbl_t theInstance;
}

deviceInfoUsbl_t* deviceInfoUsbl_t::instance() { return &theInstance; }

deviceInfoUsbl_t::deviceInfoUsbl_t()
{
    typeName = "usbl";
    displayName = "USBL";
    capabilities = 0x6000;
    setStandardSerial(9600);
}
}
