#pragma once
// Fixed-width types as they travel in device messages (little-endian on the
// wire; the codec does the byte order, so in memory they are plain integers).

#include <cstdint>

namespace endian {

using u8_t = std::uint8_t;
using u32_t = std::uint32_t;   // source and target ids of the device models

}
