#include <vorn-decode/atsAsciiMsg.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::atsAsciiMsg_t msg(reinterpret_cast<const char*>(data), size);
    vorn::dateTime_t date;
    vorn::decodeDate(msg, date);
    return 0;
}
