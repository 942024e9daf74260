/*
 * Converts typed values to text and back for the settings store. Numeric decoding goes through
 * parseWhole, which uses std::from_chars, so it never skips blanks or depends on the locale.
 * Floating encoding goes through formatFloating, which uses std::to_chars.
 */
#include <lxconfig4/lxConfigCodec.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lxconfig {

namespace {

// Parses the whole text as a number of type T; false on anything left over.
template <typename T>
bool parseWhole(const std::string& text, T& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    // After one plus is stripped, another sign must fail; otherwise "+-5" would reach from_chars
    // and parse as -5.
    if (*first == '+') {   // from_chars refuses a plus sign that people do write
        ++first;
        if (first == last || *first == '+' || *first == '-')
            return false;
    }
    T parsed{};
    auto [end, ec] = std::from_chars(first, last, parsed);
    // Out-of-range values (result_out_of_range) and trailing text such as "5x" both fail here.
    if (ec != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

template <typename T>
std::string formatFloating(T value, int precision)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // The largest double written in fixed notation takes 309 digits before the
    // point; leave room for them, the sign, the point and the decimals.
    char buffer[400 + std::numeric_limits<T>::max_digits10 + 64];
    std::to_chars_result r;
    // With no format, to_chars gives the shortest round-trip text, which may be scientific, for
    // example 1e+300; from_chars reads either form.
    if (precision < 0)
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                          precision > 64 ? 64 : precision);
    return std::string(buffer, r.ptr);
}

}

std::string lxConfigEncode(bool value)
{
    return value ? "true" : "false";
}

bool lxConfigDecode(const std::string& text, bool& value)
{
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

std::string lxConfigEncode(int value)
{
    return std::to_string(value);
}

bool lxConfigDecode(const std::string& text, int& value)
{
    return parseWhole(text, value);
}

std::string lxConfigEncode(unsigned value)
{
    return std::to_string(value);
}

bool lxConfigDecode(const std::string& text, unsigned& value)
{
    // A leading minus is refused whatever digits follow, including "-0".
    if (!text.empty() && text[0] == '-')
        return false;
    return parseWhole(text, value);
}

std::string lxConfigEncode(float value, int precision)
{
    return formatFloating(value, precision);
}

bool lxConfigDecode(const std::string& text, float& value)
{
    return parseWhole(text, value);
}

std::string lxConfigEncode(double value, int precision)
{
    return formatFloating(value, precision);
}

bool lxConfigDecode(const std::string& text, double& value)
{
    return parseWhole(text, value);
}

std::string lxConfigEncode(const std::string& value)
{
    return value;
}

std::string lxConfigEncode(const char* value)
{
    return value ? std::string(value) : std::string();
}

bool lxConfigDecode(const std::string& text, std::string& value)
{
    value = text;
    return true;
}

}
