/*
 * Splits a raw byte stream into text lines and passes each complete, non-empty line to
 * decode_line. init drops any partial line and clears the overflow state before init_ascii runs.
 */
#include <vorn/ascii_device.h>

namespace vorn {
ascii_device_t::ascii_device_t(dev_controller_t* controller) : data_logger_t(controller) {}
ascii_device_t::~ascii_device_t() = default;

void ascii_device_t::init(msg_list_t& out)
{
    line_.clear();
    overflow_ = false;
    init_ascii(out);
}

void ascii_device_t::decode(double time, uint32_t count, const uint8_t* bytes, msg_list_t& out)
{
    if (!bytes)
        return;
    for (uint32_t i = 0; i < count; ++i) {
        const char c = char(bytes[i]);
        // Either CR or LF ends a line, so CRLF gives one line and then an empty one, which is
        // dropped.
        if (c == '\r' || c == '\n') {
            if (!overflow_ && !line_.empty())
                decode_line(time, line_.data(), uint32_t(line_.size()), out);
            line_.clear();
            overflow_ = false;
        } else if (overflow_) {
            continue;
        } else if (line_.size() >= maxLineLength) {
            line_.clear();
            overflow_ = true;
        } else {
            line_.push_back(c);
        }
    }
}

void ascii_device_t::init_ascii(msg_list_t&) {}
bool ascii_device_t::decode_line(double, const char*, uint32_t, msg_list_t&) { return false; }
}
