/*
 * Base message with header words held as plain fields, an empty body and a one-line dump.
 * deleteMessages frees every message of a list.
 */
#include <vorn/msg.h>

#include <ostream>

namespace vorn {
msg_t::msg_t(uint32_t category, uint32_t id, uint32_t third) : category_(category), id_(id), third_(third) {}
msg_t::~msg_t() = default;

void msg_t::encodeContents(msg_encoder_t&) const {}
void msg_t::decodeContents(msg_decoder_t&) {}

void msg_t::dump(std::ostream& os) const
{
    os << "msg category " << category_ << " id " << id_ << " third " << third_ << '\n';
}

void msg_t::setHeader(uint32_t category, uint32_t id, uint32_t third)
{
    category_ = category;
    id_ = id;
    third_ = third;
}

void deleteMessages(msg_list_t& list)
{
    for (msg_t* m : list)
        delete m;
    // Clearing after deleting leaves the list with no dangling pointers.
    list.clear();
}
}
