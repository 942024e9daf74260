#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>

namespace vorn {
class msg_encoder_t;
class msg_decoder_t;

// Header categories the engine uses.
enum msg_category_t : uint32_t {
    msg_category_data = 2,     // data items: id = type code, third word low byte = port
    msg_category_device = 4,   // device messages between engine and console
};

// The engine face of a message: three header words and a body written by
// encodeContents and read by decodeContents. The header is the codec's.
class msg_t {
public:
    msg_t() = default;
    msg_t(uint32_t category, uint32_t id, uint32_t third = 255);
    virtual ~msg_t();
    virtual void encodeContents(msg_encoder_t& enc) const;
    virtual void decodeContents(msg_decoder_t& dec);
    virtual void dump(std::ostream& os) const;

    uint32_t category() const { return category_; }
    uint32_t id() const { return id_; }
    uint32_t third() const { return third_; }
    void setHeader(uint32_t category, uint32_t id, uint32_t third);
    void setThird(uint32_t third) { third_ = third; }

protected:
    msg_t(const msg_t&) = default;
    msg_t& operator=(const msg_t&) = default;

private:
    uint32_t category_ = 0;
    uint32_t id_ = 0;
    uint32_t third_ = 255;
};

// Handlers append newly allocated messages; from then on the engine owns them.
using msg_list_t = std::list<msg_t*>;

// Destroys every message of the list and empties it (the engine's side of the
// ownership rule; tests use it too).
void deleteMessages(msg_list_t& list);
}
