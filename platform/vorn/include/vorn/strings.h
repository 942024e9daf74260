#pragma once

namespace vorn {
// Texts the engine shows for a missing value and for a value it cannot name.
extern const char* const None_str;
extern const char* const Unknown_str;
}
