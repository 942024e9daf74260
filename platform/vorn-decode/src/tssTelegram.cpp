/*
 * Parses one fixed 25-character TSS1 motion telegram into accelerations, heave, roll, pitch and a
 * status letter. The result is written to out only after every field is valid.
 */
#include <vorn-decode/tssTelegram.h>

#include <vorn-decode/telegramField.h>

#include <cstring>
#include <glib.h>
#include <string_view>

namespace vorn {
namespace {
constexpr size_t telegramLength = 25;

// A sign character (space, '+' or '-') and four decimal digits, in hundredths.
bool hundredths(std::string_view text, double& value)
{
    uint32_t magnitude;
    // Reads text[0] without a length check; parse always passes five characters. For example,
    // "-0123" gives -1.23.
    bool negative = text[0] == '-';
    if (!(negative || text[0] == ' ' || text[0] == '+') || !field::digits(text.substr(1), magnitude))
        return false;
    value = (negative ? -double(magnitude) : double(magnitude)) / 100.0;
    return true;
}
}

bool tssTelegram_t::parse(const char* line, size_t length, tssTelegram_t& out)
{
    std::string_view text = field::trimLineEnd(std::string_view(line, line ? length : 0));
    // Layout: ':' at 0, hex at 1-2 and 3-6, spaces at 7 and 19, status at 13, and signed fields at
    // 8-12, 14-18 and 20-24. The '\0' test comes first because strchr would match the terminator.
    if (text.size() != telegramLength || text[0] != ':' || text[7] != ' ' || text[19] != ' '
        || text[13] == '\0' || !std::strchr("UuGgHhFf", text[13])) {
        g_debug("TSS1 telegram rejected: wrong length or layout (%zu characters)", text.size());
        return false;
    }
    tssTelegram_t t;
    uint32_t horizontal, vertical;
    if (!field::hex(text.substr(1, 2), horizontal) || !field::hex(text.substr(3, 4), vertical)
        || !hundredths(text.substr(8, 5), t.heave) || !hundredths(text.substr(14, 5), t.roll)
        || !hundredths(text.substr(20, 5), t.pitch)) {
        g_debug("TSS1 telegram rejected: malformed field");
        return false;
    }
    // Horizontal acceleration is unsigned in units of 3.83 cm/s^2, vertical a
    // 16-bit two's complement in units of 0.0625 cm/s^2.
    t.horizontalAcceleration = horizontal * 0.0383;
    // The cast through uint16_t to int16_t makes 0xFFFF read as -1, which gives -0.000625; a
    // horizontal 0x10 gives 16 * 0.0383 = 0.6128.
    t.verticalAcceleration = int16_t(uint16_t(vertical)) * 0.000625;
    // Roll and pitch arrive in hundredths of a degree and end in radians; heave keeps the value
    // hundredths produced.
    t.roll = field::deg2rad(t.roll);
    t.pitch = field::deg2rad(t.pitch);
    t.status = text[13];
    out = t;
    return true;
}
}
