/*
 * Serialises a message into bytes: encode writes the message header and then its contents through
 * the encoder's own stream operators, and data copies the accumulated bytes into a QByteArray.
 */
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgEncoder.h>

namespace vorn_common_qt {

msgEncoder_t& msgEncoder_t::operator<<(const QString& v)
{
    return *this << v.toStdString();
}

msgEncoder_t& msgEncoder_t::operator<<(const QByteArray& v)
{
    putBytes(v.constData(), size_t(v.size()));
    return *this;
}

bool msgEncoder_t::encode(const msg_t& msg)
{
    putHeader(msg.header());
    msg.encodeContents(*this);
    return ok();
}

QByteArray msgEncoder_t::data() const
{
    return QByteArray(reinterpret_cast<const char*>(bytes().data()), qsizetype(size()));
}

}
