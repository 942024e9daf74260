/*
 * Frames the link's traffic and carries the device list. appendFrame puts a head of length, kind
 * and port in front of a payload. frameReader_t buffers whatever feed receives, and next cuts one
 * frame at a time starting at start_, rejecting a bad length or kind as soon as it can be seen.
 * The device list uses the codec's encoder and decoder.
 */
#include <vorn-codec/linkFrame.h>

#include <vorn-codec/decoder.h>
#include <vorn-codec/encoder.h>

#include <cstdlib>
#include <unistd.h>

namespace vorn::link {

bool appendFrame(std::vector<uint8_t>& out, frameKind_t kind, uint8_t port, const uint8_t* payload, size_t size)
{
    if (size > maxFrameLength - 2)
        return false;
    // The length counts the kind and port bytes, so a 3-byte payload gives length 5 and nine bytes
    // in all.
    const uint32_t length = uint32_t(size + 2);
    const uint8_t head[6] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24),
                             uint8_t(kind), port};
    out.insert(out.end(), head, head + sizeof head);
    if (size)
        out.insert(out.end(), payload, payload + size);
    return true;
}

void frameReader_t::feed(const uint8_t* bytes, size_t size)
{
    if (failed_ || !size)
        return;
    // Consumed bytes are dropped before the buffer grows, so it holds at most
    // one frame and what has arrived after it.
    if (start_ > 0 && (start_ == buffer_.size() || start_ > 65536)) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + ptrdiff_t(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
}

frameReader_t::result_t frameReader_t::next(frame_t& frame)
{
    if (failed_)
        return malformed;
    if (buffered() < lengthFieldSize)
        return needMore;
    const uint8_t* p = buffer_.data() + start_;
    const uint32_t length = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    if (length < 2 || length > maxFrameLength) {
        failed_ = true;
        return malformed;
    }
    // The kind is checked as soon as its byte arrives, so an unknown kind fails without waiting
    // for the rest of a long frame.
    if (buffered() >= lengthFieldSize + 1) {
        const uint8_t kind = p[4];
        if (kind < frameHello || kind > frameDataItem) {
            failed_ = true;
            return malformed;
        }
    }
    if (buffered() < lengthFieldSize + length)
        return needMore;
    frame.kind = frameKind_t(p[4]);
    frame.port = p[5];
    // The payload is the length minus the kind and port bytes, taken from just after the six-byte
    // head.
    frame.payload.assign(p + 6, p + lengthFieldSize + length);
    start_ += lengthFieldSize + length;
    return gotFrame;
}

std::vector<uint8_t> encodeDeviceList(const std::vector<deviceListEntry_t>& devices)
{
    codec::encoder_t enc;
    enc.putCount(devices.size());
    for (const auto& d : devices) {
        enc.putU8(d.port);
        enc.putString(d.typeName);
        enc.putString(d.displayName);
        enc.putString(d.portName);
        enc.putU32(d.capabilities);
        enc.putEnum(d.connection);
    }
    // More than 255 devices fail the encoder, and the result is then empty.
    return enc.ok() ? enc.bytes() : std::vector<uint8_t>();
}

bool decodeDeviceList(const std::vector<uint8_t>& payload, std::vector<deviceListEntry_t>& devices)
{
    codec::decoder_t dec(payload);
    size_t n = 0;
    if (!dec.getCount(n))
        return false;
    std::vector<deviceListEntry_t> list(n);
    for (auto& d : list) {
        dec.getU8(d.port);
        dec.getString(d.typeName);
        dec.getString(d.displayName);
        dec.getString(d.portName);
        dec.getU32(d.capabilities);
        dec.getEnum(d.connection, connectionReplay);
    }
    // Bytes left over after the last entry also reject the payload.
    if (!dec.ok() || !dec.atEnd())
        return false;
    devices = std::move(list);
    return true;
}

std::string defaultSocketPath()
{
    // An empty variable counts as unset.
    if (const char* path = std::getenv("DRAVEL_ENGINE_SOCKET"); path && *path)
        return path;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/vornd/engine.sock";
    return "/tmp/vornd-" + std::to_string(getuid()) + "/engine.sock";
}

std::string socketFolder(const std::string& socketPath)
{
    const auto slash = socketPath.rfind('/');
    // "/a/b.sock" gives "/a", "/b.sock" gives "/", and a bare name gives ".".
    return slash == std::string::npos ? std::string(".") : socketPath.substr(0, slash == 0 ? 1 : slash);
}
}
