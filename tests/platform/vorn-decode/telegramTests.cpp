// Fixed-layout telegrams: TSS1, EM attitude datagram, Fanbeam, ATS ASCII.
// Expected values are hand conversions of the telegram fields (hundredths of
// a degree times pi/180, centimetres / 100, acceleration units times their scale).
#include "degrees.h"

#include <vorn-decode/atsAsciiMsg.h>
#include <vorn-decode/emAttitudeInputMsg.h>
#include <vorn-decode/mdlRangeBearingMsg.h>
#include <vorn-decode/tssTelegram.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace vorn;

namespace {

// One TSS1 row holds the text, the verdict, and the expected values in m/s², metres and degrees.
// Zero defaults fill the rejected rows.
struct tssCase {
    const char* line;
    bool ok;
    // A rejected line names only the text and the verdict.
    double horizontal = 0, vertical = 0, heave = 0, roll = 0, pitch = 0;
    char status = 0;
};
class TssTelegram : public ::testing::TestWithParam<tssCase> {};

TEST_P(TssTelegram, DecodesFieldsOrRejectsWhole)
{
    const auto& c = GetParam();
    tssTelegram_t t;
    // '?' is a status no row expects, so finding it after a rejected parse shows that parse left
    // the telegram untouched.
    t.status = '?';
    std::string line = c.line;   // exact size, so ASan sees any read past it
    std::vector<char> bytes(line.begin(), line.end());
    // parse returns whether the whole telegram was accepted; fields are compared only for accepted
    // rows.
    ASSERT_EQ(tssTelegram_t::parse(bytes.data(), bytes.size(), t), c.ok) << c.line;
    if (!c.ok) {
        EXPECT_EQ(t.status, '?');   // untouched
        return;
    }
    EXPECT_NEAR(t.horizontalAcceleration, c.horizontal, 1e-12);
    EXPECT_NEAR(t.verticalAcceleration, c.vertical, 1e-12);
    EXPECT_NEAR(t.heave, c.heave, 1e-12);
    // Roll and pitch come out in radians, so the row's degrees are scaled by deg.
    EXPECT_NEAR(t.roll, c.roll * deg, 1e-12);
    EXPECT_NEAR(t.pitch, c.pitch * deg, 1e-12);
    EXPECT_EQ(t.status, c.status);
}

// 0x1A = 26 units * 3.83 cm/s^2 = 0.9958 m/s^2; 0xFF9C = -100 * 0.0625 cm/s^2 = -0.0625 m/s^2;
// 0x0064 = +100 -> 0.0625 m/s^2.
INSTANTIATE_TEST_SUITE_P(, TssTelegram, ::testing::Values(
    tssCase{":1AFF9C -0123F 0250 -0175\r\n", true, 0.9958, -0.0625, -1.23, 2.50, -1.75, 'F'},
    tssCase{":000064  0005U-1234  0001", true, 0.0, 0.0625, 0.05, -12.34, 0.01, 'U'},
    tssCase{":FF0000 +9999h+9999 -9999\n", true, 9.7665, 0.0, 99.99, 99.99, -99.99, 'h'},
    tssCase{":1AFF9C -0123F 0250 -017", false},          // 24 characters: short
    tssCase{":1AFF9C -0123F 0250 -0175X", false},        // trailing byte
    tssCase{":1AFF9C -0123Q 0250 -0175", false},         // unknown status
    tssCase{":1AFG9C -0123F 0250 -0175", false},         // bad hex digit
    tssCase{":1AFF9C *0123F 0250 -0175", false},         // bad sign
    tssCase{":1AFF9C -01a3F 0250 -0175", false},         // bad decimal digit
    tssCase{"x1AFF9C -0123F 0250 -0175", false},
    tssCase{":", false},
    tssCase{"", false}));

// Builds a 10-byte datagram: the status byte, the fixed byte 0x90, then roll, pitch, heave and
// heading as little-endian 16-bit words. The signed values are cast to uint16_t so their
// two's-complement bits go out unchanged; for example, -17999 becomes 0xB9B1.
std::vector<uint8_t> emDatagram(uint8_t status, int16_t roll, int16_t pitch, int16_t heave, uint16_t heading)
{
    auto le = [](uint16_t v) { return std::vector<uint8_t>{uint8_t(v & 0xFF), uint8_t(v >> 8)}; };
    std::vector<uint8_t> d{status, 0x90};
    for (uint16_t v : {uint16_t(roll), uint16_t(pitch), uint16_t(heave), heading}) {
        auto b = le(v);
        d.insert(d.end(), b.begin(), b.end());
    }
    return d;
}

// statusCode is the raw first byte, status is the value expected in m.status, and accuracy is the
// expected accuracy digit.
struct emCase {
    uint8_t statusCode;
    int status;
    uint8_t accuracy;
};
class EmStatus : public ::testing::TestWithParam<emCase> {};

TEST_P(EmStatus, StatusDigitsGiveKindAndAccuracy)
{
    auto d = emDatagram(GetParam().statusCode, 0, 0, 0, 0);
    emAttitudeInputMsg_t m;
    // decode returns the number of bytes consumed, which is 10 for one whole datagram.
    ASSERT_EQ(m.decode(d.data(), d.size()), 10u);
    EXPECT_EQ(m.status, GetParam().status);
    EXPECT_EQ(m.statusCode, GetParam().statusCode);
    EXPECT_EQ(m.accuracy, GetParam().accuracy);
}
// Bytes 0x90 to 0x99 give status 3 with the low digit as accuracy, so 0x99 gives 9. Bytes 0x9A to
// 0x9F give status 2. Bytes outside 0x90 to 0x9F, such as 0x8F, 0x05 and 0xA0, give status 1. Both
// of the last two groups expect accuracy 0.
INSTANTIATE_TEST_SUITE_P(, EmStatus, ::testing::Values(
    emCase{0x90, 3, 0}, emCase{0x99, 3, 9}, emCase{0x9A, 2, 0}, emCase{0x9F, 2, 0},
    emCase{0x8F, 1, 0}, emCase{0x05, 1, 0}, emCase{0xA0, 1, 0}));

TEST(EmAttitude, SignedLittleEndianValues)
{
    // roll -17999 (0xB9B1), pitch +250, heave -999 cm, heading 35999
    auto d = emDatagram(0x90, -17999, 250, -999, 35999);
    EXPECT_EQ(d[2], 0xB1);
    EXPECT_EQ(d[3], 0xB9);
    emAttitudeInputMsg_t m;
    ASSERT_EQ(m.decode(d.data(), d.size()), 10u);
    // Values are in hundredths of a degree: -17999 is -179.99 degrees, stored in radians. Heave
    // -999 cm is -9.99 m, and heading 35999 is 359.99 degrees.
    EXPECT_DOUBLE_EQ(m.roll, -179.99 * deg);
    EXPECT_DOUBLE_EQ(m.pitch, 2.50 * deg);
    EXPECT_DOUBLE_EQ(m.heave, -9.99);
    EXPECT_DOUBLE_EQ(m.heading, 359.99 * deg);
}

TEST(EmAttitude, StreamSplitsAndResynchronises)
{
    auto one = emDatagram(0x91, 100, 200, 300, 400);
    // The stream holds three noise bytes, one whole datagram, then its first five bytes: 18 bytes
    // in all.
    std::vector<uint8_t> stream{0x00, 0x42, 0x17};   // noise before the datagram
    stream.insert(stream.end(), one.begin(), one.end());
    stream.insert(stream.end(), one.begin(), one.begin() + 5);   // and half of the next
    emAttitudeInputMsg_t m;
    size_t off = 0, datagrams = 0;
    for (;;) {
        size_t used = m.decode(stream.data() + off, stream.size() - off);
        if (used == 0)
            break;
        // datagrams counts the calls after which status is non-zero. For the count to be one,
        // calls that only skip noise must leave status at zero.
        datagrams += m.status != 0;
        off += used;
    }
    EXPECT_EQ(datagrams, 1u);
    // The loop ends when decode returns 0 on the five-byte tail, which leaves off at 13.
    EXPECT_EQ(off, stream.size() - 5);   // the half datagram waits for more bytes
    // Zero bytes and one byte are too few to consume anything.
    for (size_t n = 0; n < 2; ++n)
        EXPECT_EQ(m.decode(stream.data(), n), 0u);
}

// One Fanbeam row records whether the framing is valid and, separately, whether each of target,
// range and bearing can be read. The numbers are what each readable field should give, with range
// in metres and bearing in degrees.
struct fanbeamCase {
    const char* line;
    bool format, target, range, bearing;
    uint32_t number = 0;
    double metres = 0, degrees = 0;
};
class Fanbeam : public ::testing::TestWithParam<fanbeamCase> {};

TEST_P(Fanbeam, ReadsEachFieldOnItsOwn)
{
    const auto& c = GetParam();
    std::string line = c.line;
    mdlRangeBearingMsg_t m(line.data(), line.size());
    EXPECT_EQ(m.isFormatValid(), c.format);
    // The sentinels 77 and -1 show that a failing accessor leaves its output untouched.
    uint32_t n = 77;
    double r = -1, b = -1;
    EXPECT_EQ(m.targetNumber(n), c.target);
    EXPECT_EQ(m.range(r), c.range);
    EXPECT_EQ(m.bearing(b), c.bearing);
    EXPECT_EQ(n, c.target ? c.number : 77u);
    EXPECT_DOUBLE_EQ(r, c.range ? c.metres : -1);
    EXPECT_DOUBLE_EQ(b, c.bearing ? c.degrees * deg : -1);
}
// A bearing of 360.0 or an empty bearing fails, while 0 passes. A negative target, a target too
// large for uint32_t, and a range of -1 or in exponent form each fail alone, leaving the other
// fields readable. A missing field or a prefix other than FB fails every accessor.
INSTANTIATE_TEST_SUITE_P(, Fanbeam, ::testing::Values(
    fanbeamCase{"FB,2,123.45,271.30\r\n", true, true, true, true, 2, 123.45, 271.30},
    fanbeamCase{"FB,10,0.5,0", true, true, true, true, 10, 0.5, 0},
    fanbeamCase{"FB,3,12.0,360.0", true, true, true, false, 3, 12.0, 0},
    fanbeamCase{"FB,3,12.0,", true, true, true, false, 3, 12.0, 0},
    fanbeamCase{"FB,-3,12.0,10", true, false, true, true, 0, 12.0, 10},
    fanbeamCase{"FB,3,-1,10", true, true, false, true, 3, 0, 10},
    fanbeamCase{"FB,99999999999,1,10", true, false, true, true, 0, 1, 10},
    fanbeamCase{"FB,3,1e3,10", true, true, false, true, 3, 0, 10},
    fanbeamCase{"FB,3,12.0", false, false, false, false},
    fanbeamCase{"XB,3,12.0,10", false, false, false, false},
    fanbeamCase{"", false, false, false, false}));

// One ATS row holds the verdict, whether the date field yields a date, and the expected date,
// seconds of day, north, east and depth.
struct atsCase {
    const char* line;
    bool valid, hasDate;
    int year = 0;
    unsigned month = 0, day = 0;
    double seconds = 0, north = 0, east = 0, depth = 0;
};
class AtsAscii : public ::testing::TestWithParam<atsCase> {};

TEST_P(AtsAscii, DecodesTelegramAndDate)
{
    const auto& c = GetParam();
    std::string line = c.line;
    atsAsciiMsg_t m(line.data(), line.size());
    ASSERT_EQ(m.isValid(), c.valid) << c.line;
    // The date starts at a sentinel day, so a row without a date can show that decodeDate left it
    // unchanged.
    dateTime_t date(2000, 1, 1);
    // decodeDate is checked even for invalid telegrams, where it must return false.
    EXPECT_EQ(decodeDate(m, date), c.hasDate);
    if (!c.valid)
        return;
    EXPECT_EQ(date, c.hasDate ? dateTime_t(c.year, c.month, c.day) : dateTime_t(2000, 1, 1));
    EXPECT_EQ(m.target(), "T7");
    EXPECT_DOUBLE_EQ(m.secondsOfDay(), c.seconds);
    EXPECT_DOUBLE_EQ(m.north(), c.north);
    EXPECT_DOUBLE_EQ(m.east(), c.east);
    EXPECT_DOUBLE_EQ(m.depth(), c.depth);
}
// A leap day in a leap year is accepted. The same day in 2023, a seven-digit date, hour 25, a
// missing field, an empty target and a non-numeric depth each make the whole telegram invalid.
INSTANTIATE_TEST_SUITE_P(, AtsAscii, ::testing::Values(
    // 12:34:56.5 = 45296.5 s
    atsCase{"ATS,T7,20240229,123456.5,-10.25,20.5,101.0\r\n", true, true, 2024, 2, 29, 45296.5, -10.25, 20.5, 101.0},
    atsCase{"ATS,T7,,000000,0,0,0", true, false, 0, 0, 0, 0, 0, 0, 0},
    atsCase{"ATS,T7,20230229,000000,0,0,0", false, false},   // no 29 February in 2023
    atsCase{"ATS,T7,2024022,000000,0,0,0", false, false},
    atsCase{"ATS,T7,,250000,0,0,0", false, false},
    atsCase{"ATS,T7,,000000,0,0", false, false},
    atsCase{"ATS,,,000000,0,0,0", false, false},
    atsCase{"ATS,T7,,000000,0,0,x", false, false}));

// A time in seconds since 1970 UTC maps to its day. 86399.9 s past midnight is still the same day,
// dayStart returns that midnight, and -1.0 falls on the day before 1970 began.
TEST(DateTime, DayOfAnInstant)
{
    // date -u -d @1709164800 -> Thu 29 Feb 2024 00:00:00 UTC
    EXPECT_EQ(dateTime_t(1709164800.0 + 86399.9), dateTime_t(2024, 2, 29));
    EXPECT_DOUBLE_EQ(dateTime_t(2024, 2, 29).dayStart(), 1709164800.0);
    EXPECT_EQ(dateTime_t(-1.0), dateTime_t(1969, 12, 31));
}
}
