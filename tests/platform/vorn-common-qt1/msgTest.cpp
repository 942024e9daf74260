// Golden bytes by hand: header u32 category 4, id, third word 255; then the
// body (1.0 = 00..F03F, 0.1 = 9A99999999999B93F reversed, -1.0 = 00..F0BF).
#include <vorn-common-qt1/endian.h>
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <gtest/gtest.h>

using namespace vorn_common_qt;

// The wire layout assumes four-byte words and one-byte fields.
static_assert(sizeof(endian::u32_t) == 4 && sizeof(endian::u8_t) == 1);

namespace {
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A message shaped like a forwarded position: time, port, latitude, longitude, target.
class positionMsg_t : public msg_t {
public:
    positionMsg_t() : msg_t(deviceMessageCategory, 10) {}
    // Delegating to the default constructor sets category and id before d.decode fills the fields.
    explicit positionMsg_t(msgDecoder_t& d) : positionMsg_t() { d.decode(*this); }
    double time = 0;
    uint8_t port = 255;
    double latitude = 0;
    double longitude = 0;
    QString target;

    void encodeContents(msgEncoder_t& e) const override { e << time << port << latitude << longitude << target; }
    // Reads go into locals and are committed only when the decoder is still ok, so a failed or
    // short read leaves every field as it was. The short-message test relies on this when port
    // stays 9.
    void decodeContents(msgDecoder_t& d) override
    {
        double t = 0, lat = 0, lon = 0;
        uint8_t p = 0;
        QString name;
        d >> t >> p >> lat >> lon >> name;
        if (!d.ok())
            return;
        time = t, port = p, latitude = lat, longitude = lon, target = name;
    }
};

// The fields are kept as separate literals, in the same order that encodeContents writes them; the
// port takes a single byte.
const char* positionGolden = "04000000" "0a000000" "ff000000"
                             "000000000000f03f" "03" "9a9999999999b93f" "000000000000f0bf"
                             "07000000" "54726f6d73c3b8";
}

TEST(DeviceMessage, EncodesHeaderAndBody)
{
    positionMsg_t m;
    m.time = 1.0;
    m.port = 3;
    m.latitude = 0.1;
    m.longitude = -1.0;
    m.target = QString::fromUtf8("Troms\xc3\xb8");
    // The two sides are compared as hex text, so a mismatch prints in a readable form.
    EXPECT_EQ(m.toBytes().toHex(), hex(positionGolden).toHex());

    msgDecoder_t d(hex(positionGolden));
    EXPECT_EQ(d.category(), 4u);
    EXPECT_EQ(d.id(), 10u);
    positionMsg_t back(d);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(back.time, 1.0);
    EXPECT_EQ(back.port, 3);
    EXPECT_EQ(back.latitude, 0.1);
    EXPECT_EQ(back.longitude, -1.0);
    EXPECT_EQ(back.target, m.target);
    // The third word was never set on m, so the decoded copy shows the header's default.
    EXPECT_EQ(back.thirdWord(), 255u);
}

TEST(DeviceMessage, ShortOrForeignMessagesAreNotDecoded)
{
    const QByteArray whole = hex(positionGolden);
    // Every strict prefix must fail, from no bytes at all through a cut header to a body missing
    // its last byte.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        msgDecoder_t d(whole.left(n));
        positionMsg_t m;
        m.port = 9;
        EXPECT_FALSE(d.decode(m)) << n;
        EXPECT_EQ(m.port, 9) << n;
        EXPECT_EQ(m.target, QString()) << n;
    }
    QByteArray otherId = whole;
    // Byte 4 begins the id word. decode refuses a message with the wrong id, while id() still
    // reports what arrived.
    otherId[4] = 11;
    msgDecoder_t d(otherId);
    positionMsg_t m;
    EXPECT_FALSE(d.decode(m));
    EXPECT_EQ(d.id(), 11u);

    // The decoder reads from the message's start wherever it stands.
    msgDecoder_t again(whole);
    uint32_t skip = 0;
    // Three u32 reads move past the header, yet decode still succeeds.
    again >> skip >> skip >> skip;
    EXPECT_TRUE(again.decode(m));
    EXPECT_EQ(m.port, 3);
}

TEST(DeviceMessage, ThirdWordTravels)
{
    positionMsg_t m;
    // A value other than the default shows that setThirdWord reaches the encoded header and comes
    // back through decoding.
    m.setThirdWord(0x0107);
    msgDecoder_t d(m.toBytes());
    positionMsg_t back(d);
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(back.thirdWord(), 0x0107u);
}

TEST(DeviceMessage, RefusedCountGivesNoBytes)
{
    class listMsg_t : public msg_t {
    public:
        listMsg_t() : msg_t(deviceMessageCategory, 19) {}
        std::vector<uint8_t> ports;
        void encodeContents(msgEncoder_t& e) const override
        {
            // A refused count ends encoding of the body.
            if (!e.putCount(ports.size()))
                return;
            for (uint8_t p : ports)
                e << p;
        }
    };
    listMsg_t m;
    m.ports.assign(255, 1);
    // The size is 12 header bytes, one count byte and 255 one-byte ports. 256 ports do not fit the
    // count, so toBytes is empty and encode reports false.
    EXPECT_EQ(m.toBytes().size(), 12 + 1 + 255);
    m.ports.assign(256, 1);
    EXPECT_TRUE(m.toBytes().isEmpty());
    msgEncoder_t e;
    EXPECT_FALSE(e.encode(m));
}
