#pragma once

#include <vorn/data_item.h>
#include <vorn/msg.h>

#include <cstdint>
#include <map>
#include <memory>

namespace vorn {

// A device's latest data items, one per type code.
class data_cache_t {
public:
    // Keeps a copy of the item as the latest of its kind.
    void add(const data_item_t& item);
    // Keeps a copy of every data item of the list (other messages are skipped).
    void add(const msg_list_t& list);
    const data_item_t* get(uint32_t type) const;
    template <class T>
    const T* get() const { return static_cast<const T*>(get(T::typeCode)); }
    void clear() { items_.clear(); }
    size_t size() const { return items_.size(); }

private:
    std::map<uint32_t, std::unique_ptr<data_item_t>> items_;
};
}
