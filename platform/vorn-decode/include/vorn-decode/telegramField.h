#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Strict field readers shared by the telegram decoders. Each reads only the
// characters of the view it is given and leaves its output alone on failure.
namespace vorn::field {

// [+-]digits[.digits] with at least one digit; no exponent, no inf or nan.
bool decimal(std::string_view text, double& value);
// Decimal digits only, no sign, no overflow past 32 bits.
bool unsignedNumber(std::string_view text, uint32_t& value);
// Exactly the characters of text as hexadecimal digits.
bool hex(std::string_view text, uint32_t& value);
// Value of one hexadecimal digit, or -1.
int hexDigit(char c);
// Fixed-width decimal digits.
bool digits(std::string_view text, uint32_t& value);

// Splits at every comma; an empty text is one empty field.
std::vector<std::string_view> split(std::string_view text, char separator = ',');

// Text without its trailing CR and LF characters.
std::string_view trimLineEnd(std::string_view text);

// hhmmss[.ss] as seconds of the day.
bool timeOfDay(std::string_view text, double& seconds);

double deg2rad(double degrees);
}
