/*
 * Fills in the TSS kind's names, capabilities and serial default; instance() returns the
 * file-scope object.
 */
#include <tss_protocol/deviceInfoTss.h>

namespace vorn {
namespace {
deviceInfoTss_t theInstance;
}

deviceInfoTss_t* deviceInfoTss_t::instance() { return &theInstance; }

deviceInfoTss_t::deviceInfoTss_t()
{
    typeName = "tss";
    displayName = "TSS1";
    capabilities = 0x6100;
    setStandardSerial(57600);
}
}
