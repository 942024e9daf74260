#pragma once
// The console-engine link: how device messages and data items travel over
// the local stream socket between the engine host and its consoles. Plain
// C++, shared by both ends so that there is one definition of the framing.
//
// Frame: u32 little-endian length of what follows it, u8 kind, u8 port, then
// the payload (length - 2 bytes). Kinds:
//   hello          console to engine, empty: send me the device list and
//                  every device's current state
//   device list    engine to console: every device (below)
//   device message both ways: one encoded device message for the device on
//                  the port
//   data item      engine to console: one encoded data item of the port's device
// A frame longer than maxFrameLength, shorter than its kind and port, or of an
// unknown kind is malformed: the reader stops there and the connection is
// closed (a peer cannot make either end buffer without bound).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::link {

enum frameKind_t : uint8_t {
    frameHello = 1,
    frameDeviceList = 2,
    frameDeviceMessage = 3,
    frameDataItem = 4,
};

constexpr size_t lengthFieldSize = 4;
// Largest length field accepted: kind, port and a payload of up to 1 MiB.
constexpr uint32_t maxFrameLength = 2 + (1u << 20);

struct frame_t {
    frameKind_t kind = frameHello;
    uint8_t port = 255;
    std::vector<uint8_t> payload;
};

// Appends one frame to out; false (nothing appended) when the payload is too long.
bool appendFrame(std::vector<uint8_t>& out, frameKind_t kind, uint8_t port, const uint8_t* payload, size_t size);

// Cuts a byte stream into frames. Feed it what arrives; take frames with next.
class frameReader_t {
public:
    enum result_t { needMore, gotFrame, malformed };

    void feed(const uint8_t* bytes, size_t size);
    // The next whole frame, needMore until one is complete, or malformed
    // (which stays: the stream cannot be resynchronised).
    result_t next(frame_t& frame);
    bool failed() const { return failed_; }
    size_t buffered() const { return buffer_.size() - start_; }

private:
    std::vector<uint8_t> buffer_;
    size_t start_ = 0;
    bool failed_ = false;
};

// One engine device as the device list describes it. Its connection is what
// the engine host feeds the device from: nothing (a device that makes its
// own data, such as the simulator or the blended device), a serial line, a
// TCP or UDP socket, or a telegram file played back.
enum connection_t : uint8_t {
    connectionNone = 0,
    connectionSerial = 1,
    connectionTcp = 2,
    connectionUdp = 3,
    connectionReplay = 4,
};
struct deviceListEntry_t {
    uint8_t port = 255;
    std::string typeName;      // the kind's type name ("blended", "rovan", ...)
    std::string displayName;   // the kind's name for people
    std::string portName;      // the port's name in the engine configuration
    uint32_t capabilities = 0;
    connection_t connection = connectionNone;
};
// Payload of a device-list frame: u8 count, then per device u8 port, the three
// strings, u32 capabilities, u8 connection (the codec's encodings).
std::vector<uint8_t> encodeDeviceList(const std::vector<deviceListEntry_t>& devices);
// False, and the list untouched, for a payload that does not decode whole.
bool decodeDeviceList(const std::vector<uint8_t>& payload, std::vector<deviceListEntry_t>& devices);

// Where the engine of this user listens unless told otherwise: the socket
// "engine.sock" in a folder "vornd" of the user's runtime directory
// ($XDG_RUNTIME_DIR), or in "/tmp/vornd-<uid>" when there is none. The
// environment variable DRAVEL_ENGINE_SOCKET names another path.
std::string defaultSocketPath();
std::string socketFolder(const std::string& socketPath);
}
