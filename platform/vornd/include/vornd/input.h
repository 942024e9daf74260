#pragma once
// input_t: where one engine port's bytes come from (a replay file, a loopback
// TCP or UDP socket, a serial device). An input runs on the host's GLib main
// loop and hands every chunk it reads to its sink with the data time of its
// arrival; it never calls the sink after it is destroyed.
// Failure rule: an input that loses its source (a closed connection, a
// vanished serial device) says so once on stderr and tries again every few
// seconds; it never stops the engine.

#include <vornd/portConfig.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vornd {

class input_t {
public:
    using sink_t = std::function<void(double time, const uint8_t* bytes, size_t size)>;

    virtual ~input_t();
    input_t(const input_t&) = delete;
    input_t& operator=(const input_t&) = delete;

    // Opens the source; false with the reason when it cannot work at all
    // (a replay file that cannot be read, a UDP port that cannot be bound).
    virtual bool start(std::string& error) = 0;
    // A replay that has played its last burst and does not loop.
    virtual bool finished() const { return false; }

    // The input the entry names, or null for "none". defaultBaud serves a
    // serial entry without its own.
    static std::unique_ptr<input_t> create(const portEntry_t& entry, uint32_t defaultBaud, sink_t sink);

protected:
    explicit input_t(sink_t sink) : sink_(std::move(sink)) {}
    void deliver(const uint8_t* bytes, size_t size);
    void deliver(const std::string& bytes) { deliver(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

private:
    sink_t sink_;
};

// Reconnect period of the inputs that retry.
constexpr unsigned retryMilliseconds = 2000;

}
