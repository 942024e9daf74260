/*
 * Finds the body between a leading '$' or '!' and the '*', then checks that the XOR of the body's
 * characters equals the two hex digits after '*'.
 */
#include <vorn-decode/nmeaFrame.h>

#include <vorn-decode/telegramField.h>

namespace vorn::nmea {

bool frameBody(std::string_view line, std::string_view& body)
{
    const std::string_view text = field::trimLineEnd(line);
    if (text.size() < 5 || (text[0] != '$' && text[0] != '!') || text[text.size() - 3] != '*')
        return false;
    // For "$GPHDT,1.0,T*hh" the body is "GPHDT,1.0,T": drop the lead character and the last three.
    body = text.substr(1, text.size() - 4);
    return true;
}

frameError_t checkFrame(std::string_view line, std::string_view& body)
{
    std::string_view inner;
    if (!frameBody(line, inner))
        return frameMissing;
    uint8_t sum = 0;
    for (char c : inner) {
        if (c < 0x20 || c > 0x7E || c == '*' || c == '$' || c == '!')
            return frameBadCharacter;
        sum ^= uint8_t(c);
    }
    // inner.size() + 2 skips the lead character, the body and the '*'.
    const std::string_view digits = field::trimLineEnd(line).substr(inner.size() + 2);
    uint32_t expected;
    if (!field::hex(digits, expected) || expected != sum)
        return frameBadChecksum;
    body = inner;
    return frameOk;
}

}
