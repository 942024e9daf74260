#pragma once

#include <vorn/data_logger.h>

#include <string>

namespace vorn {

// Base of line-oriented serial devices. Received bytes are cut at CR or LF
// into lines (the terminator removed, empty lines skipped); each complete
// line goes to decode_line with the time of the bytes that completed it.
// A partial line waits for the next bytes; a line longer than maxLineLength
// is dropped whole, so a stream without terminators cannot grow the buffer.
class ascii_device_t : public data_logger_t {
public:
    static constexpr size_t maxLineLength = 4096;

    explicit ascii_device_t(dev_controller_t* controller);
    ~ascii_device_t() override;

    // Empties the line buffer and calls init_ascii.
    void init(msg_list_t& out) override;
    void decode(double time, uint32_t count, const uint8_t* bytes, msg_list_t& out) override;

    virtual void init_ascii(msg_list_t& out);
    // Returns whether the line was understood.
    virtual bool decode_line(double time, const char* text, uint32_t length, msg_list_t& out);

private:
    std::string line_;
    bool overflow_ = false;
};
}
