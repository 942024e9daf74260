/*
 * All three decoders read the same bytes by length, with no terminating zero, and append to one
 * item list that is freed once at the end. Every call shares the timestamp 1.7e9.
 */
#include <vorn-decode/acousticLineDecoder.h>
#include <vorn-decode/nmeaDecoder.h>
#include <vorn-decode/nmeaFormat.h>

#include <vorn/msg.h>

// The paths of the depth, wind, LBL and USBL drivers over one line.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size)
{
    const char* text = reinterpret_cast<const char*>(data);
    vorn::msg_list_t items;
    vorn::nmeaDecoder_t decoder;
    decoder.setTimestamp(1.7e9);
    vorn::nmeaFormat_t format(text, size);
    decoder.decodeLine(format, {vorn::nmeaDbt, vorn::nmeaDpt, vorn::nmeaMwv, vorn::nmeaMwd}, 3, items);
    vorn::acousticLineDecoder_t acoustic;
    acoustic.decode(text, size, vorn::nmeaLblPosition, 1.7e9, 3, items);
    acoustic.decode(text, size, vorn::nmeaUsblPosition, 1.7e9, 3, items);
    vorn::deleteMessages(items);
    return 0;
}
