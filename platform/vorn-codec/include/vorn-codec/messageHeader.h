#pragma once
// The header in front of every device message body.
//
// Wire form (all of the codec is little-endian, no padding, no tags):
//   u32 category | u32 id | u32 third word | body ...
// A device message has category 4; its third word is 255, except where a
// message or data item says otherwise (a device identifier, or the producing
// device's port in the low byte). One buffer holds exactly one message; how
// messages are framed on a channel belongs to the channel.

#include <cstddef>
#include <cstdint>

namespace vorn::codec {

constexpr uint32_t deviceMessageCategory = 4;
constexpr uint32_t defaultThirdWord = 255;
constexpr size_t headerSize = 12;

struct messageHeader_t {
    uint32_t category = deviceMessageCategory;
    uint32_t id = 0;
    uint32_t thirdWord = defaultThirdWord;
};

}
