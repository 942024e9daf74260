/*
 * Wraps the codec stream decoder over a QByteArray, adding Qt string reads and header peeks.
 */
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>

namespace vorn_common_qt {

msgDecoder_t::msgDecoder_t(const QByteArray& message)
    : streamDecoder_t(message.constData(), size_t(message.size()))
{
}

msgDecoder_t& msgDecoder_t::operator>>(QString& v)
{
    std::string s;
    // On a failed read the target keeps its old value.
    if (getString(s))
        v = QString::fromStdString(s);
    return *this;
}

msgDecoder_t& msgDecoder_t::operator>>(QByteArray& v)
{
    std::string s;
    if (getString(s))
        v = QByteArray(s.data(), qsizetype(s.size()));
    return *this;
}

uint32_t msgDecoder_t::category() const
{
    vorn::codec::messageHeader_t h;
    // As a const call, this leaves the read position where it was.
    return peekHeader(h) ? h.category : 0;
}

uint32_t msgDecoder_t::id() const
{
    vorn::codec::messageHeader_t h;
    return peekHeader(h) ? h.id : 0;
}

bool msgDecoder_t::decode(msg_t& msg)
{
    // Rewinding makes decode independent of any earlier reads.
    rewind();
    vorn::codec::messageHeader_t h;
    if (!getHeader(h) || h.category != msg.category() || h.id != msg.id()) {
        fail();
        return false;
    }
    msg.decodeContents(*this);
    // The third word is copied only after the body decodes, so a failed decode leaves msg's header
    // unchanged.
    if (ok())
        msg.header_.thirdWord = h.thirdWord;
    return ok();
}

}
