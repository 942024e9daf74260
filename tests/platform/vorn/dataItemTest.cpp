/*
 * Checks the engine's data item wire format. Items must encode to the hand-written byte layout
 * described below and decode back through decodeDataItem, which yields null for short or unknown
 * bodies. The port lives in the low byte of the third header word, so setPort and setThird share
 * that word. A kind outside the built-in set decodes only after registerDataItemKind succeeds, and
 * registration is refused for a code already taken.
 */
#include <vorn/data_item.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
using bytes_t = std::vector<uint8_t>;
}

// Bytes written by hand: header (category 2, type code, port in the third
// word), f64 time, then the item's fields, all little-endian; a string is a
// u32 byte count and the bytes. 1.5 = 0x3FF8000000000000, 0.25f = 0x3E800000,
// 2.0 = 0x4000000000000000, 100.0 = 0x4059000000000000, 0.5 = 0x3FE0000000000000.
TEST(DataItem, EncodesToHandWrittenBytes)
{
    vorn::data_roll_t roll;
    roll.setPort(3);
    roll.time = 1.5;
    roll.value = 0.25f;
    // The header is 2, type code 31 and port 3, followed by time 1.5 as f64 and the value 0.25 as
    // a four-byte float.
    const bytes_t rollBytes = {2, 0, 0, 0, 31, 0, 0, 0, 3, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0xf8, 0x3f, 0, 0, 0x80, 0x3e};
    EXPECT_EQ(vorn::encodeMessage(roll), rollBytes);

    vorn::data_range_bearing_t rb;
    rb.setPort(9);
    rb.time = 2.0;
    rb.target = "T1";
    rb.range = 100.0;
    rb.bearing = 0.5;
    // The target string is a u32 count of 2 followed by "T1" with no terminator.
    const bytes_t rbBytes = {2, 0, 0, 0, 37, 0, 0, 0, 9, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0x40,
                             2, 0, 0, 0, 'T', '1',
                             0, 0, 0, 0, 0, 0, 0x59, 0x40,
                             0, 0, 0, 0, 0, 0, 0xe0, 0x3f};
    EXPECT_EQ(vorn::encodeMessage(rb), rbBytes);

    vorn::msg_decoder_t dec(rbBytes);
    std::unique_ptr<vorn::data_item_t> back(vorn::decodeDataItem(dec));
    ASSERT_TRUE(back);
    auto* r = dynamic_cast<vorn::data_range_bearing_t*>(back.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->port(), 9);
    EXPECT_EQ(r->target, "T1");
    EXPECT_EQ(r->range, 100.0);
    EXPECT_EQ(r->bearing, 0.5);
}

TEST(DataItem, PortIsTheLowByteOfTheThirdWord)
{
    vorn::data_pos_t pos;
    // setThird(0x1234) gives port 0x34, and setPort(7) then replaces only that low byte, so the
    // word becomes 0x1207.
    pos.setThird(0x1234);
    EXPECT_EQ(pos.port(), 0x34);
    pos.setPort(7);
    EXPECT_EQ(pos.third(), 0x1207u);
}

TEST(DataItem, ShortOrUnknownBodiesDecodeToNothing)
{
    vorn::data_height_t h;
    h.time = 3;
    h.ellipsoidalValid = true;
    h.ellipsoidalHeight = 12.5;
    const bytes_t whole = vorn::encodeMessage(h);
    // Every truncation, from 0 bytes up to one byte short, must decode to null.
    for (size_t n = 0; n < whole.size(); ++n) {
        vorn::msg_decoder_t dec(whole.data(), n);
        EXPECT_EQ(vorn::decodeDataItem(dec), nullptr) << n << " bytes";
    }
    bytes_t unknown = whole;
    // Byte 4 is the low byte of the type code, and 99 is a code with no registered kind.
    unknown[4] = 99;
    vorn::msg_decoder_t dec(unknown);
    EXPECT_EQ(vorn::decodeDataItem(dec), nullptr);

    // A short body leaves the target item as it was.
    vorn::data_height_t target;
    target.height = 7;
    vorn::msg_decoder_t shortDec(whole.data(), whole.size() - 1);
    // A failed decode writes nothing, so height keeps 7 and ellipsoidalValid keeps its default
    // false.
    EXPECT_FALSE(shortDec.decode(target));
    EXPECT_EQ(target.height, 7);
    EXPECT_FALSE(target.ellipsoidalValid);
}

namespace {
// A kind with code 90 whose fields visitor hands only count to f.
struct data_test_item_t : vorn::data_item_impl_t<data_test_item_t, 90> {
    uint32_t count = 0;
    template <class F> void fields(F&& f) { f(count); }
};
}

TEST(DataItem, AddedKindsDecodeOnceRegistered)
{
    data_test_item_t item;
    item.time = 4;
    item.count = 77;
    const bytes_t bytes = vorn::encodeMessage(item);
    vorn::msg_decoder_t before(bytes.data(), bytes.size());
    EXPECT_EQ(vorn::decodeDataItem(before), nullptr);
    // The first registration succeeds. Repeating it fails, and so does claiming the code already
    // used by roll items.
    EXPECT_TRUE(vorn::registerDataItemKind<data_test_item_t>());
    EXPECT_FALSE(vorn::registerDataItemKind<data_test_item_t>());
    EXPECT_FALSE(vorn::registerDataItemKind(vorn::data_type_roll, [] () -> vorn::data_item_t* { return nullptr; }));
    vorn::msg_decoder_t after(bytes.data(), bytes.size());
    std::unique_ptr<vorn::data_item_t> back(vorn::decodeDataItem(after));
    auto* t = dynamic_cast<data_test_item_t*>(back.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 77u);
}
