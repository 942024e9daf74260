#include <vorn/data_item.h>

#include <memory>

namespace vorn {
namespace {
template <class T>
data_item_t* make() { return new T; }

struct itemKind_t {
    uint32_t code;
    data_item_t* (*create)();
};

const itemKind_t kinds[] = {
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
}

data_item_t* decodeDataItem(msg_decoder_t& dec)
{
    if (!dec.headerOk() || dec.category() != msg_category_data)
        return nullptr;
    for (const auto& k : kinds) {
        if (k.code != dec.type())
            continue;
        std::unique_ptr<data_item_t> item(k.create());
        return dec.decode(*item) ? item.release() : nullptr;
    }
    return nullptr;
}
}
