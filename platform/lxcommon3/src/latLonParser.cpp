/*
 * Parses a latitude or longitude text into radians in stages. It trims the text and takes one
 * hemisphere letter at either end or a leading sign. It splits the rest at separators into up to
 * three numbers, checks them, and sums degrees, minutes / 60 and seconds / 3600. Every refusal
 * returns 0 before radians is written. The QString overloads convert to UTF-8 and share the same
 * parse.
 */
#include <lxcommon3/latLonParser.h>

#include <cctype>
#include <cmath>
#include <vector>

namespace lxcommon {

namespace {

// Length of the separator at text[i], 0 when there is none.
size_t separatorAt(const std::string& s, size_t i)
{
    static const char* const separators[] = {
        "\xc2\xb0", "\xc2\xba", "\xe2\x80\xb2", "\xe2\x80\xb3",   // ° º ′ ″ in UTF-8
        "\xb0", "\xba",                                           // ° º in Latin-1
        " ", "\t", ":", "'", "\""};
    for (const char* sep : separators) {
        const std::string t(sep);
        // The comparison takes the separator's length from i, so a match needs every byte of it.
        if (s.compare(i, t.size(), t) == 0)
            return t.size();
    }
    return 0;
}

std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return std::string();
    // Blanks, tabs, CR and LF are stripped from both ends. A text of only these gives an empty
    // string.
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

struct number_t {
    double value;
    bool decimal;
};

}

int latLonParser_t::parseLatitude(const std::string& text, double& radians) const
{
    return parse(text, true, radians);
}

int latLonParser_t::parseLongitude(const std::string& text, double& radians) const
{
    return parse(text, false, radians);
}

int latLonParser_t::parseLatitude(const QString& text, double& radians) const
{
    return parse(text.toStdString(), true, radians);
}

int latLonParser_t::parseLongitude(const QString& text, double& radians) const
{
    return parse(text.toStdString(), false, radians);
}

int latLonParser_t::parse(const std::string& input, bool latitude, double& radians) const
{
    std::string s = trimmed(input);
    if (s.empty())
        return 0;

    // Hemisphere letter or sign.
    const std::string positive = latitude ? "Nn" : "Ee", negative = latitude ? "Ss" : "Ww";
    auto letterSign = [&](char c) { return positive.find(c) != std::string::npos ? 1 : negative.find(c) != std::string::npos ? -1 : 0; };
    int sign = 0;
    // A letter in front is tried first, so "N 27 30 S" keeps N and then fails on the trailing S,
    // which is neither separator nor digit.
    if (int l = letterSign(s.front())) {
        sign = l;
        s = trimmed(s.substr(1));
    } else if (int l = letterSign(s.back())) {
        sign = l;
        s = trimmed(s.substr(0, s.size() - 1));
    }
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        // A sign together with a letter is refused, even when both agree.
        if (sign)
            return 0;   // a sign and a letter: which one is meant?
        sign = s.front() == '-' ? -1 : 1;
        s = s.substr(1);
    } else if (s.compare(0, 3, "\xe2\x88\x92") == 0) {   // U+2212 minus sign
        if (sign)
            return 0;
        sign = -1;
        s = s.substr(3);
    }
    if (!sign)
        sign = 1;

    // Numbers and separators.
    std::vector<number_t> numbers;
    size_t i = 0;
    while (i < s.size()) {
        if (size_t n = separatorAt(s, i)) {
            i += n;
            continue;
        }
        // Any other character is refused here, including a second letter or a sign between
        // numbers.
        if (!std::isdigit((unsigned char)s[i]) && s[i] != '.')
            return 0;
        // A fourth number is refused.
        if (numbers.size() == 3)
            return 0;
        const size_t start = i;
        while (i < s.size() && std::isdigit((unsigned char)s[i]))
            ++i;
        bool decimal = false;
        if (i < s.size() && s[i] == '.') {
            decimal = true;
            ++i;
            while (i < s.size() && std::isdigit((unsigned char)s[i]))
                ++i;
        }
        const std::string token = s.substr(start, i - start);
        if (token == "." || token.size() > 30)
            return 0;
        // The token holds digits with at most one '.', including forms such as ".5" and "5.", so
        // strtod reads all of it.
        numbers.push_back({std::strtod(token.c_str(), nullptr), decimal});
        // The next character must end the number.
        if (i < s.size() && !separatorAt(s, i))
            return 0;
    }
    if (numbers.empty())
        return 0;
    // Decimals are allowed only in the last number, so "27.5 30" is refused.
    for (size_t k = 0; k + 1 < numbers.size(); ++k)
        if (numbers[k].decimal)
            return 0;   // only the last component has decimals
    // Minutes and seconds must stay below 60. Degrees are bounded only by the range check below.
    for (size_t k = 1; k < numbers.size(); ++k)
        if (numbers[k].value >= 60)
            return 0;

    // Example: "27 30 15" gives 27 + 30/60 + 15/3600 = 27.5041667 degrees.
    double degrees = 0, scale = 1;
    for (const number_t& n : numbers) {
        degrees += n.value / scale;
        scale *= 60;
    }
    // Exactly 90 or 180 passes. The sign is applied after this check, so "S 90" and "-180" are
    // accepted too.
    if (degrees > (latitude ? 90.0 : 180.0))
        return 0;
    radians = sign * degrees * M_PI / 180.0;
    return 1;
}

}
