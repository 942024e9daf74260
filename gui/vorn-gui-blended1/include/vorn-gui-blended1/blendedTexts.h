#pragma once
// Texts the blended device's pages and dialogs share: the descriptions of
// the devices that feed its sources, and "N/A".

#include <QString>

#include <cstdint>

namespace vorn_common_qt {
class remoteController_t;
class remoteDevice_t;
struct blendedInputId_t;
}

// "N/A": a value that does not apply.
extern const QString notAvailableString;

// The description of the controller's device at the input's port (the
// console library's "None" when there is none, or no controller), followed
// by "," and the target name when the input has one.
QString inputDescription(const vorn_common_qt::blendedInputId_t& input, const vorn_common_qt::remoteController_t* controller);
// The description of the device at that port, found through the given
// device's controller; "None" when there is none.
QString portDescription(std::uint8_t portId, const vorn_common_qt::remoteDevice_t* device);
