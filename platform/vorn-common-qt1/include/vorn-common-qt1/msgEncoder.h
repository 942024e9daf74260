#pragma once
// vorn_common_qt::msgEncoder_t: the console face of vorn::codec::encoder_t
// (encodings and the refusal rules are documented there), with QString
// (as its UTF-8 string form) and QByteArray (as raw bytes in the string form).

#include <vorn-codec/encoder.h>

#include <QByteArray>
#include <QString>

namespace vorn_common_qt {

class msg_t;

class msgEncoder_t : public vorn::codec::streamEncoder_t<msgEncoder_t> {
public:
    using streamEncoder_t::operator<<;
    msgEncoder_t& operator<<(const QString& v);
    msgEncoder_t& operator<<(const QByteArray& v);

    // Writes the message's header and then its body; false (and ok() false)
    // when a value was refused.
    bool encode(const msg_t& msg);
    QByteArray data() const;
};

}
