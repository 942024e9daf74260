#include <vorn-decode/decodeTss.h>

#include <vorn/msg.h>

// The TSS driver's path: parse and make the items.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::msg_list_t items;
    vorn::decodeTss(reinterpret_cast<const char*>(data), size, 1.0, items);
    vorn::deleteMessages(items);
    return 0;
}
