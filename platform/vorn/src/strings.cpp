/*
 * Defines the texts the engine shows for a missing value and for a value it cannot name.
 */
#include <vorn/strings.h>

namespace vorn {
const char* const None_str = "None";
const char* const Unknown_str = "Unknown";
}
