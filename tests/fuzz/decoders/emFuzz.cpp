#include <vorn-decode/emAttitudeInputMsg.h>

// Feeds the bytes as a stream, the way the driver does.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::emAttitudeInputMsg_t m;
    unsigned long offset = 0;
    while (offset < size) {
        unsigned long used = m.decode(data + offset, size - offset);
        if (used == 0)
            break;
        offset += used;
    }
    return 0;
}
