/*
 * Holds the single EM attitude input description, filled in when the static instance is built:
 * names, capabilities and standard serial settings at 9600.
 */
#include <em_attitude_input_protocol/deviceInfoEmAttitudeInput.h>

namespace vorn {
namespace {
deviceInfoEmAttitudeInput_t theInstance;
}

deviceInfoEmAttitudeInput_t* deviceInfoEmAttitudeInput_t::instance() { return &theInstance; }

deviceInfoEmAttitudeInput_t::deviceInfoEmAttitudeInput_t()
{
    typeName = "emAttitudeInput";
    displayName = "EM Series Attitude Input";
    capabilities = 0x6100;
    setStandardSerial(9600);
}
}
