#pragma once
// Text forms of the typed values kept in a settings store.
//
// Every encoder gives the text that its decoder reads back; decoders take the
// whole text (no leading or trailing blanks, no trailing garbage) and return
// false, leaving the value untouched, when it is not a value of that type.
// Numbers are written and read independently of the locale ('.' decimal point).

#include <string>

namespace lxconfig {

// bool: "true" / "false"; the decoder also accepts "1" / "0".
std::string lxConfigEncode(bool value);
bool lxConfigDecode(const std::string& text, bool& value);

// int and unsigned: decimal; the decoder refuses values outside the type's range
// and a sign on an unsigned.
std::string lxConfigEncode(int value);
bool lxConfigDecode(const std::string& text, int& value);
std::string lxConfigEncode(unsigned value);
bool lxConfigDecode(const std::string& text, unsigned& value);

// float and double: fixed notation with `precision` digits after the point
// (2 gives "1.50", 12 suits radians to well below a millimetre). A negative
// precision gives the shortest text that reads back to exactly the same value.
// The largest double (the "not set" mark) and non-finite values ("nan", "inf",
// "-inf") survive a round trip at any precision.
std::string lxConfigEncode(float value, int precision);
bool lxConfigDecode(const std::string& text, float& value);
std::string lxConfigEncode(double value, int precision);
bool lxConfigDecode(const std::string& text, double& value);

// Text is stored as it is (UTF-8); the file layer escapes what must not reach
// the file raw.
std::string lxConfigEncode(const std::string& value);
std::string lxConfigEncode(const char* value);   // keeps a literal from choosing the bool form
bool lxConfigDecode(const std::string& text, std::string& value);

}
