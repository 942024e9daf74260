#pragma once
// vorn_common_qt::msg_t: the console side of a device message, the same wire
// form as the engine's vorn::msg_t (both go through vorn-codec).
//
// A message class sets its category (4), id and third word (255) in its
// constructors and overrides encodeContents / decodeContents, which write and
// read the body only; the header is the codec's business (msgEncoder_t::encode,
// msgDecoder_t::decode). A decoding constructor runs the default constructor
// and then decoder.decode(*this); the receiver acts on the message only when
// decoder.ok() holds afterwards, so a short or malformed body has no effect.

#include <vorn-codec/messageHeader.h>

#include <QByteArray>
#include <cstdint>

namespace vorn_common_qt {

class msgEncoder_t;
class msgDecoder_t;

constexpr uint32_t deviceMessageCategory = vorn::codec::deviceMessageCategory;

class msg_t {
public:
    msg_t(uint32_t category, uint32_t id, uint32_t thirdWord = vorn::codec::defaultThirdWord);
    virtual ~msg_t();
    msg_t(const msg_t&) = default;
    msg_t& operator=(const msg_t&) = default;

    uint32_t category() const { return header_.category; }
    uint32_t id() const { return header_.id; }
    uint32_t thirdWord() const { return header_.thirdWord; }
    void setThirdWord(uint32_t w) { header_.thirdWord = w; }
    const vorn::codec::messageHeader_t& header() const { return header_; }

    // Writes / reads the body; the defaults are an empty body.
    virtual void encodeContents(msgEncoder_t& encoder) const;
    virtual void decodeContents(msgDecoder_t& decoder);

    // The whole message (header and body); empty when the encoder refused a value.
    QByteArray toBytes() const;

private:
    friend class msgDecoder_t;
    vorn::codec::messageHeader_t header_;
};

}
