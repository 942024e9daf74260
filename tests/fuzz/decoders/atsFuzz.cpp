/*
 * Arbitrary bytes are read as one ATS ASCII message. Its date is decoded, then its items, which
 * are freed before the next input.
 */
#include <vorn-decode/acousticItems.h>
#include <vorn-decode/atsAsciiMsg.h>

#include <vorn/msg.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    vorn::atsAsciiMsg_t msg(reinterpret_cast<const char*>(data), size);
    vorn::dateTime_t date;
    vorn::decodeDate(msg, date);
    vorn::msg_list_t items;
    vorn::decodeAtsAscii(msg, items);
    vorn::deleteMessages(items);
    return 0;
}
