#include <vorn-decode/sensorItems.h>

namespace vorn {
void markItemsPort(msg_list_t& items, uint32_t port)
{
    for (msg_t* m : items)
        if (auto* item = dynamic_cast<data_item_t*>(m))
            item->setPort(uint8_t(port & 0xff));
}
}
