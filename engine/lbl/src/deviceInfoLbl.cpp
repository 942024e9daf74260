/*
 * Fills in the LBL kind's names, capabilities and serial default; instance() returns the
 * file-scope object.
 */
#include <lbl_protocol/deviceInfoLbl.h>

namespace vorn {
namespace {
deviceInfoLbl_t theInstance;
}

deviceInfoLbl_t* deviceInfoLbl_t::instance() { return &theInstance; }

deviceInfoLbl_t::deviceInfoLbl_t()
{
    typeName = "lbl";
    displayName = "LBL";
    capabilities = 0x6000;
    setStandardSerial(9600);
}
}
