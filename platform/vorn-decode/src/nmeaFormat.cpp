#include <vorn-decode/nmeaFormat.h>

#include "nmeaSentences.h"
#include "telegramField.h"

#include <glib.h>

namespace vorn {
namespace {
bool addressCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}

nmeaFormat_t::nmeaFormat_t(const char* line, size_t length)
    : text_(field::trimLineEnd(std::string_view(line, line ? length : 0)))
{
    std::string_view text = text_;
    // '$' or '!', at least one address character, '*' and two checksum digits.
    if (text.size() < 5 || (text[0] != '$' && text[0] != '!') || text[text.size() - 3] != '*') {
        g_debug("NMEA: no sentence frame");
        return;
    }
    std::string_view body = text.substr(1, text.size() - 4);
    uint8_t sum = 0;
    for (char c : body) {
        if (c < 0x20 || c > 0x7E || c == '*' || c == '$' || c == '!') {
            g_debug("NMEA: reserved or unprintable character in sentence");
            return;
        }
        sum ^= uint8_t(c);
    }
    uint32_t expected;
    if (!field::hex(text.substr(text.size() - 2), expected) || expected != sum) {
        g_debug("NMEA: bad checksum");
        return;
    }
    auto parts = field::split(body);
    std::string_view address = parts.front();
    for (char c : address)
        if (!addressCharacter(c))
            return;
    // Proprietary sentences keep their whole address; others drop the talker.
    if (address.size() >= 2 && address[0] == 'P')
        id_ = address;
    else if (address.size() == 5)
        id_ = address.substr(2);
    else {
        g_debug("NMEA: malformed address");
        return;
    }
    fields_.assign(parts.begin() + 1, parts.end());
    if (const nmeaSentence_t* s = findNmeaSentence(id_))
        type_ = s->type;
    valid_ = true;
}
}
