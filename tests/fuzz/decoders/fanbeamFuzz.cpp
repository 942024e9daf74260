/*
 * Arbitrary bytes are read as one range-bearing message. Target number, range and bearing are read
 * and thrown away, so only crashes fail.
 */
#include <vorn-decode/mdlRangeBearingMsg.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::mdlRangeBearingMsg_t msg(reinterpret_cast<const char*>(data), size);
    uint32_t number;
    double range, bearing;
    msg.targetNumber(number);
    msg.range(range);
    msg.bearing(bearing);
    return 0;
}
