/*
 * Splits a Fanbeam FB telegram once, when constructed, and reads each field only when asked. Every
 * getter fails when the tag or field count was wrong, and leaves its output untouched on failure.
 */
#include <vorn-decode/mdlRangeBearingMsg.h>

#include <vorn-decode/telegramField.h>

#include <glib.h>

namespace vorn {

mdlRangeBearingMsg_t::mdlRangeBearingMsg_t(const char* line, size_t length)
    : text_(field::trimLineEnd(std::string_view(line, line ? length : 0)))
{
    fields_ = field::split(text_);
    valid_ = fields_.size() == 4 && fields_[0] == "FB";
    if (!valid_)
        g_debug("Fanbeam telegram rejected: not FB with three fields");
}

bool mdlRangeBearingMsg_t::targetNumber(uint32_t& number) const
{
    return valid_ && field::unsignedNumber(fields_[1], number);
}

bool mdlRangeBearingMsg_t::range(double& metres) const
{
    double v;
    // A negative range is refused; 0 is accepted.
    if (!valid_ || !field::decimal(fields_[2], v) || v < 0)
        return false;
    metres = v;
    return true;
}

bool mdlRangeBearingMsg_t::bearing(double& radians) const
{
    double v;
    // The bearing must lie in [0, 360): 359.9 is accepted, 360 is refused.
    if (!valid_ || !field::decimal(fields_[3], v) || v < 0 || v >= 360)
        return false;
    radians = field::deg2rad(v);
    return true;
}
}
