/*
 * Registers five sensor item kinds during static initialisation, and stamps a port on each data
 * item in a list.
 */
#include <vorn-decode/sensorItems.h>

namespace vorn {
namespace {
// Makes the sensor items decodable wherever the engine's item decoder runs.
const bool registered = [] {
    registerDataItemKind<data_motion_status_t>();
    registerDataItemKind<data_acceleration_horizontal_t>();
    registerDataItemKind<data_acceleration_vertical_t>();
    registerDataItemKind<data_wind_relative_t>();
    registerDataItemKind<data_wind_true_t>();
    return true;
}();
}

void markItemsPort(msg_list_t& items, uint32_t port)
{
    // Non-data items are skipped, and only the port's low byte is kept, so 257 becomes 1.
    for (msg_t* m : items)
        if (auto* item = dynamic_cast<data_item_t*>(m))
            item->setPort(uint8_t(port & 0xff));
}
}
