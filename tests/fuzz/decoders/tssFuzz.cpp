#include <vorn-decode/tssTelegram.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::tssTelegram_t t;
    vorn::tssTelegram_t::parse(reinterpret_cast<const char*>(data), size, t);
    return 0;
}
