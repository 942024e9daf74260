#pragma once
// vorn_common_qt::msgDecoder_t: the console face of vorn::codec::decoder_t
// (bounds checks and the failure mark are documented there). It holds one
// whole message, header first.

#include <vorn-codec/decoder.h>

#include <QByteArray>
#include <QString>

namespace vorn_common_qt {

class msg_t;

class msgDecoder_t : public vorn::codec::streamDecoder_t<msgDecoder_t> {
public:
    msgDecoder_t() = default;
    explicit msgDecoder_t(const QByteArray& message);

    using streamDecoder_t::operator>>;
    msgDecoder_t& operator>>(QString& v);
    msgDecoder_t& operator>>(QByteArray& v);

    // The header's category and id, or 0 when the message is too short to hold one.
    uint32_t category() const;
    uint32_t id() const;

    // Reads the whole message into msg from its first byte, wherever the
    // decoder stands: the header must carry msg's category and id (its third
    // word is taken over), then decodeContents reads the body. Returns ok();
    // bytes after the body are left unread.
    bool decode(msg_t& msg);
};

}
