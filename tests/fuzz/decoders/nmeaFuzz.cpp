#include <vorn-decode/nmeaFormat.h>
#include <vorn-decode/nmeaMsg.h>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::nmeaFormat_t format(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<vorn::nmeaMsg_t> msg(vorn::nmeaMsg_t::create(format));
    return 0;
}
