// Records the sensor messages carry, byte for byte (little-endian; a string is
// a u32 length and its bytes), and the attitude cache's report rules.
#include <vorn-decode/attitudeCache.h>
#include <vorn-decode/coordSysId.h>
#include <vorn-decode/dataReportMode.h>
#include <vorn-decode/sensorItems.h>
#include <vorn-decode/windStatus.h>
#include <vorn-decode/windStatusConfig.h>

#include <vorn/data_item.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

using namespace vorn;
using bytes_t = std::vector<uint8_t>;

namespace {
// Streams one value through msg_encoder_t and returns the bytes it wrote.
template <class T>
bytes_t encode(const T& v)
{
    msg_encoder_t enc;
    enc << v;
    return enc.bytes();
}

TEST(SensorRecords, GoldenBytes)
{
    coordSysId_t utm;
    utm.kind = coordSysId_t::utm;
    utm.zone = 31;
    utm.southern = true;
    // The bytes are kind 1, zone 31 and southern flag 1, then the datum as a u32 length of 5 and
    // its letters. The datum is never set here, so its default must encode as those five bytes.
    EXPECT_EQ(encode(utm), (bytes_t{1, 31, 1, 5, 0, 0, 0, 'W', 'G', 'S', '8', '4'}));
    // A report mode is a single byte, and reportPeak encodes as 2.
    EXPECT_EQ(encode(reportPeak), (bytes_t{2}));

    windStatusConfig_t c;
    c.headingPort = 2;
    c.speedPort = 3;
    c.period = 0x01020304;
    c.along.metres = 1.0;    // 0x3FF0000000000000
    c.across.metres = -2.0;  // 0xC000000000000000
    // Each port is one byte, the period is a little-endian u32 (04 03 02 01), and the along and
    // across distances follow as f64 values 1.0 and -2.0.
    EXPECT_EQ(encode(c), (bytes_t{2, 3, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}));

    // The status is a flags byte followed by five f64 values. Only averageSpeed is set, and the
    // expected bytes put its 1.0 in the third slot with the other four zero.
    windStatus_t s;
    s.flags = 0x05;
    s.averageSpeed = 1.0;
    bytes_t expected{5};
    for (int i = 0; i < 5; ++i) {
        bytes_t value(8, 0);
        if (i == 2) {
            value[6] = 0xF0;
            value[7] = 0x3F;
        }
        expected.insert(expected.end(), value.begin(), value.end());
    }
    EXPECT_EQ(encode(s), expected);
}

// Each body must fail and leave the target as it was. The datum sentinel "keep" shows that nothing
// was written, even for bodies whose early bytes are well formed.
TEST(SensorRecords, MalformedBodiesChangeNothing)
{
    struct { bytes_t body; } cases[] = {
        {{1, 61, 0, 5, 0, 0, 0, 'W', 'G', 'S', '8', '4'}},   // zone 61
        {{2, 31, 0, 5, 0, 0, 0, 'W', 'G', 'S', '8', '4'}},   // unknown kind
        {{1, 31, 0, 5, 0, 0, 0, 'W', 'G', 'S'}},             // short string
        {{1, 0, 0, 0, 0, 0, 0}},                             // UTM without a zone, empty datum
    };
    for (const auto& c : cases) {
        coordSysId_t id;
        id.datum = "keep";
        msg_decoder_t dec(c.body);
        dec >> id;
        EXPECT_FALSE(dec.ok());
        EXPECT_EQ(id.datum, "keep");
    }
    dataReportMode_t mode = reportAverage;
    msg_decoder_t three(bytes_t{3});
    // A mode byte of 3 matches no mode, so decoding fails and the previous mode stays.
    three >> mode;
    EXPECT_FALSE(three.ok());
    EXPECT_EQ(mode, reportAverage);
    windStatus_t s;
    s.flags = 9;
    msg_decoder_t shortStatus(bytes_t{1, 0, 0});
    // Three bytes cannot hold the flags and five doubles, so even the flags byte that is present
    // is not written.
    shortStatus >> s;
    EXPECT_EQ(s.flags, 9);
}

TEST(SensorRecords, SettingsTexts)
{
    lxconfig::LXConfig cfg;
    // A mode is stored as its number as text, so reportAverage reads back as "1". The text "7"
    // fails to load and leaves the target unchanged.
    cfg.set("m", reportAverage);
    std::string text;
    ASSERT_TRUE(cfg.get("m", text));
    EXPECT_EQ(text, "1");
    cfg.set("bad", std::string("7"));
    dataReportMode_t mode = reportPeak;
    EXPECT_FALSE(cfg.get("bad", mode));
    EXPECT_EQ(mode, reportPeak);
    EXPECT_EQ(toString(reportImmediate), "Immediate");
    EXPECT_EQ(toString(reportAverage), "Average");
    EXPECT_EQ(toString(reportPeak), "Peak");

    windStatusConfig_t w;
    w.period = 120;
    w.along.metres = -3.25;
    // When saved and loaded under the same key prefix, the whole config must compare equal.
    w.set_cfg(cfg, "x_");
    windStatusConfig_t back;
    back.load_cfg(cfg, "x_");
    EXPECT_EQ(back, w);
    EXPECT_EQ(toString(w.along), "-3.25 m");
}

TEST(AttitudeCache, TrimAverageAndPeak)
{
    constexpr double deg = std::numbers::pi / 180.0;
    // Three roll samples at 10.0, 10.5 and 10.9 s go in, and the heading item is skipped. The test
    // deletes the items right after add, yet the cache still reports their values.
    attitudeCache_t cache;
    msg_list_t items;
    for (auto [t, roll] : {std::pair{10.0, -5.0}, {10.5, 1.0}, {10.9, 3.0}}) {
        auto* r = new data_roll_t;
        r->time = t;
        r->value = float(roll * deg);
        items.push_back(r);
    }
    items.push_back(new data_heading_t);   // not an attitude value: ignored
    cache.add(items);
    deleteMessages(items);
    EXPECT_EQ(cache.size(), 3u);

    msg_list_t peak, average, afterTrim;
    cache.reportPeak(11.0, peak);
    ASSERT_EQ(peak.size(), 1u) << "no pitch or heave cached: only roll";
    // Peak picks the sample of largest magnitude, -5 degrees, over 1 and 3.
    EXPECT_NEAR(static_cast<data_roll_t*>(peak.front())->value, -5.0 * deg, 1e-6);   // largest magnitude, sign kept
    cache.reportAverage(11.0, average);
    // The average is (-5 + 1 + 3) / 3 = -1/3 degree, stamped with the report time 11.0 rather than
    // a sample time.
    EXPECT_NEAR(static_cast<data_roll_t*>(average.front())->value, (-5.0 + 1.0 + 3.0) / 3 * deg, 1e-6);
    EXPECT_DOUBLE_EQ(static_cast<data_roll_t*>(average.front())->time, 11.0);
    // Trimming at 10.2 drops the 10.0 sample, so the peak of the remaining 1 and 3 degrees is 3.
    cache.trim(10.2);
    cache.reportPeak(11.0, afterTrim);
    EXPECT_NEAR(static_cast<data_roll_t*>(afterTrim.front())->value, 3.0 * deg, 1e-6);
    // Reports allocate new messages, which the caller deletes.
    for (auto* l : {&peak, &average, &afterTrim})
        deleteMessages(*l);
    // After clear, a report adds nothing to the list.
    cache.clear();
    msg_list_t none;
    cache.reportAverage(12.0, none);
    EXPECT_TRUE(none.empty());
}
}

namespace {
TEST(SensorItems, DecodableThroughTheEngineItemDecoder)
{
    // A wind item round-trips through the generic encoder and decodeDataItem, keeping its concrete
    // type, speed and port.
    data_wind_true_t w;
    w.time = 5.0;
    w.angle = 1.5;
    w.speed = 7.25;
    w.setPort(4);
    msg_decoder_t dec(encodeMessage(w));
    std::unique_ptr<data_item_t> item(decodeDataItem(dec));
    auto* back = dynamic_cast<data_wind_true_t*>(item.get());
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->speed, 7.25);
    EXPECT_EQ(back->port(), 4);
}
}
