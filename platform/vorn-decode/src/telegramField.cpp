/*
 * Strict text-field parsers shared by the NMEA and TSS decoders. Each bool parser returns false on
 * malformed input and leaves its output unchanged, and none of them accepts surrounding spaces.
 */
#include <vorn-decode/telegramField.h>

#include <charconv>
#include <numbers>
#include <string>

namespace vorn::field {

bool decimal(std::string_view text, double& value)
{
    std::string_view body = text;
    bool negative = false;
    // One leading sign is allowed; '-' negates the parsed value and '+' is dropped.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    int digitCount = 0, points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            ++digitCount;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    // Requires at least one digit and at most one point, so "." and "1.2.3" fail, as does any body
    // over 64 characters.
    if (digitCount == 0 || points > 1 || body.size() > 64)
        return false;
    double v = 0;
    // The fixed format rejects exponents, and the result must use every character.
    auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != body.data() + body.size())
        return false;
    value = negative ? -v : v;
    return true;
}

bool unsignedNumber(std::string_view text, uint32_t& value)
{
    if (text.empty())
        return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Checked after every digit, so the 64-bit accumulator never overflows; "4294967296"
        // fails.
        v = v * 10 + uint64_t(c - '0');
        if (v > UINT32_MAX)
            return false;
    }
    value = uint32_t(v);
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool hex(std::string_view text, uint32_t& value)
{
    // Up to eight digits fit in 32 bits; upper and lower case are both accepted.
    if (text.empty() || text.size() > 8)
        return false;
    uint32_t v = 0;
    for (char c : text) {
        int d = hexDigit(c);
        if (d < 0)
            return false;
        v = v << 4 | uint32_t(d);
    }
    value = v;
    return true;
}

bool digits(std::string_view text, uint32_t& value)
{
    // At most nine characters, so "0000000001" fails even though its value fits.
    return text.size() <= 9 && unsignedNumber(text, value);
}

// Always returns at least one piece: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty piece.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view trimLineEnd(std::string_view text)
{
    // Strips any run of CR and LF, in any order, from the end only.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool timeOfDay(std::string_view text, double& seconds)
{
    uint32_t hh, mm, ss;
    // hhmmss, with seconds up to 60 to allow a leap second; an optional fraction of 1 to 6 digits
    // may follow a point.
    if (text.size() < 6 || !digits(text.substr(0, 2), hh) || !digits(text.substr(2, 2), mm)
        || !digits(text.substr(4, 2), ss) || hh > 23 || mm > 59 || ss > 60)
        return false;
    double fraction = 0;
    if (text.size() > 6) {
        if (text[6] != '.' || text.size() == 7)
            return false;
        uint32_t f;
        std::string_view frac = text.substr(7);
        if (frac.size() > 6 || !digits(frac, f))
            return false;
        double scale = 1;
        for (size_t i = 0; i < frac.size(); ++i)
            scale *= 10;
        // For example, "123519.25" gives frac "25", scale 100 and fraction 0.25, so the total is
        // 45319.25 s.
        fraction = f / scale;
    }
    seconds = hh * 3600.0 + mm * 60.0 + ss + fraction;
    return true;
}

double deg2rad(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
}
