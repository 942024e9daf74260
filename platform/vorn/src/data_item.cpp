/*
 * Maps data type codes to factories that make empty items, so decodeDataItem can turn a
 * data-category message into the matching concrete item and decode its body. The built-in kinds
 * come from a map filled on first use, and registerDataItemKind adds more.
 */
#include <vorn/data_item.h>

#include <map>
#include <memory>

namespace vorn {
namespace {
template <class T>
data_item_t* make() { return new T; }

std::map<uint32_t, data_item_factory_t>& kinds()
{
    // The map is a function-local static, so it exists on the first call to kinds(), even when a
    // registration runs during static initialisation.
    static std::map<uint32_t, data_item_factory_t> k = {
        {data_type_cog, make<data_cog_t>},
        {data_type_fix_mode, make<data_fix_mode_t>},
        {data_type_h_dop, make<data_h_dop_t>},
        {data_type_height, make<data_height_t>},
        {data_type_pos, make<data_pos_t>},
        {data_type_depth, make<data_depth_t>},
        {data_type_sog, make<data_sog_t>},
        {data_type_roll, make<data_roll_t>},
        {data_type_pitch, make<data_pitch_t>},
        {data_type_heave, make<data_heave_t>},
        {data_type_heading, make<data_heading_t>},
        {data_type_range_bearing, make<data_range_bearing_t>},
        {data_type_pos_offset_vessel, make<data_pos_offset_vessel_t>},
        {data_type_pos_offset_cardinal, make<data_pos_offset_cardinal_t>},
        {data_type_pos_target_accuracy, make<data_pos_target_accuracy_t>},
        {data_type_pos_target_depth, make<data_pos_target_depth_t>},
    };
    return k;
}
}

bool registerDataItemKind(uint32_t code, data_item_factory_t create)
{
    // A null factory is refused, and so is a code already present. emplace never replaces an
    // entry, so built-in kinds cannot be overridden.
    return create && kinds().emplace(code, create).second;
}

data_item_t* decodeDataItem(msg_decoder_t& dec)
{
    if (!dec.headerOk() || dec.category() != msg_category_data)
        return nullptr;
    auto it = kinds().find(dec.type());
    if (it == kinds().end())
        return nullptr;
    // The unique_ptr frees the item when decoding fails. Only on success does ownership pass to
    // the caller.
    std::unique_ptr<data_item_t> item(it->second());
    return dec.decode(*item) ? item.release() : nullptr;
}
}
