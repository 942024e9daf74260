/*
 * Keeps one clone of the latest item of each data type. Adding a type again replaces the stored
 * clone, messages that are not data items are skipped, and get returns null for a type that was
 * never added.
 */
#include <vorn/data_cache.h>

namespace vorn {
void data_cache_t::add(const data_item_t& item) { items_[item.type()].reset(item.clone()); }

void data_cache_t::add(const msg_list_t& list)
{
    for (const msg_t* m : list)
        if (auto* item = dynamic_cast<const data_item_t*>(m))
            add(*item);
}

const data_item_t* data_cache_t::get(uint32_t type) const
{
    auto it = items_.find(type);
    return it == items_.end() ? nullptr : it->second.get();
}
}
