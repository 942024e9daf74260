// NMEA 0183 recogniser and sentence decoders.
// Checksums: XOR of the characters between '$'/'!' and '*', computed with
//   python3 -c 'import functools,sys;s=sys.argv[1];print("%02X"%functools.reduce(lambda a,c:a^ord(c),s[1:],0))' '<sentence>'
// and confirmed on the published GGA example (…,46.9,M,,*47). AIS lines are
// checked with gpsdecode: printf '<line>\r\n' | gpsdecode  -> decodes MMSI 477553000;
// the same line with checksum 5D is dropped by gpsdecode.
// Values are hand conversions: 1 kn = 1852/3600 m/s, 1 ft = 0.3048 m, 1 fathom = 1.8288 m; the
// wind values agree with gpsd's reading of the same lines (tests/data/nmea/README.md).
#include "degrees.h"

#include <vorn-decode/nmeaFormat.h>
#include <vorn-decode/nmeaMsg.h>

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace vorn;

namespace {
constexpr double knot = 1852.0 / 3600.0;

// Copies the text into the caller's vector without the terminating null that a std::string keeps,
// then builds the recogniser over that vector's data and size. Each call reuses the one vector, so
// the previous line's bytes are replaced.
std::unique_ptr<nmeaFormat_t> classify(const std::string& line, std::vector<char>& storage)
{
    storage.assign(line.begin(), line.end());   // exact size for ASan
    return std::make_unique<nmeaFormat_t>(storage.data(), storage.size());
}

// One recogniser row holds the text, whether its framing and checksum should pass, and the type
// code expected. Rejected rows carry 0 as their type, which the test never reads.
struct formatCase {
    const char* line;
    bool valid;
    int type;
};
class NmeaFormat : public ::testing::TestWithParam<formatCase> {};

TEST_P(NmeaFormat, ChecksumAndType)
{
    std::vector<char> bytes;
    auto f = classify(GetParam().line, bytes);
    EXPECT_EQ(f->isValid(), GetParam().valid) << GetParam().line;
    // A rejected line has no type worth checking, so the type is compared only for rows expected
    // to pass.
    if (GetParam().valid) {
        EXPECT_EQ(f->type(), GetParam().type) << GetParam().line;
    }
}
INSTANTIATE_TEST_SUITE_P(, NmeaFormat, ::testing::Values(
    formatCase{"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true, 1},
    formatCase{"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", true, 1},
    formatCase{"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*46", false, 0},
    formatCase{"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", false, 0},
    formatCase{"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C\r\n", true, 17},
    formatCase{"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5D\r\n", false, 0},
    formatCase{"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5G", false, 0},   // bad hex digit
    formatCase{"$IIMWV,045.0,R,12.5,N,A*0A", true, 12},
    formatCase{"$iimwv,045.0,R,12.5,N,A*0a", false, 0},                       // address in lower case
    formatCase{"$WIMWD,315.0,T,310.0,M,19.4,N,10.0,M*52", true, 13},
    formatCase{"$SDDBT,12.3,f,3.75,M,2.05,F*30", true, 2},
    formatCase{"$SDDPT,15.20,-1.50,100*55", true, 3},
    formatCase{"$GPHDT,123.4,T*31", true, 7},
    formatCase{"$PSIMLBP,235959.90,T12,A,,U,-150.25,2200.75,980.00,1.20*0E", true, 23},
    formatCase{"$PSIMSSB,123456.50,B01,A,,C,H,M,-12.30,45.60,101.50,0.80,N,,*44", true, 24},
    formatCase{"$SDDBT*45", true, 2},   // well formed, no fields: the decoder refuses it
    formatCase{"$*00", false, 0},
    formatCase{"*00", false, 0},
    formatCase{"$", false, 0},
    formatCase{"", false, 0}));

// One decoder row. Angles are written in degrees and compared in radians, and speeds and depths
// are in SI units. Wind-free rows expect zero wind values with reference 'T', and depth-free rows
// expect depth 0, so a decoded message must hold those values in the fields its sentence does not
// set.
struct sentenceCase {
    const char* line;
    bool decoded;
    double depth;
    double windDegrees;
    char windReference;
    double windSpeed;
};
class NmeaSentence : public ::testing::TestWithParam<sentenceCase> {};

TEST_P(NmeaSentence, WindAndDepthValues)
{
    const auto& c = GetParam();
    std::vector<char> bytes;
    auto f = classify(c.line, bytes);
    // create returns null when the sentence is recognised but not decoded; otherwise the test owns
    // the message through the unique_ptr.
    std::unique_ptr<nmeaMsg_t> m(nmeaMsg_t::create(*f));
    // ASSERT stops on a verdict mismatch, and the early return below skips the value checks for
    // rows expected to be refused.
    ASSERT_EQ(m != nullptr, c.decoded) << c.line;
    if (!m)
        return;
    EXPECT_NEAR(m->depth, c.depth, 1e-9);
    // For example, 45.0 degrees times deg is about 0.7854 rad, compared within 1e-12.
    EXPECT_NEAR(m->windAngle, c.windDegrees * deg, 1e-12);
    EXPECT_EQ(m->windReference, c.windReference);
    EXPECT_NEAR(m->windSpeed, c.windSpeed, 1e-9);
}
// MWV speeds follow the unit letter: N is knots, M is taken as m/s, and K is km/h, so 36.0 becomes
// 10.0 m/s. Status V refuses the sentence. MWD uses the true direction (315, not 310) and its m/s
// field, and falls back to 20.0 knots when that field is empty. DBT uses metres, or 32.8 ft times
// 0.3048 = 9.99744 m when the metre field is empty. A DPT with an empty offset still decodes.
INSTANTIATE_TEST_SUITE_P(, NmeaSentence, ::testing::Values(
    sentenceCase{"$IIMWV,045.0,R,12.5,N,A*0A", true, 0, 45.0, 'R', 12.5 * knot},
    sentenceCase{"$IIMWV,270.5,T,7.2,M,A*3D", true, 0, 270.5, 'T', 7.2},
    sentenceCase{"$IIMWV,010.0,R,36.0,K,A*0C", true, 0, 10.0, 'R', 10.0},
    sentenceCase{"$IIMWV,045.0,R,12.5,N,V*1D", false, 0, 0, 'T', 0},                  // status V: data not valid
    sentenceCase{"$WIMWD,315.0,T,310.0,M,19.4,N,10.0,M*52", true, 0, 315.0, 'T', 10.0},
    sentenceCase{"$WIMWD,090.0,T,,M,20.0,N,,M*61", true, 0, 90.0, 'T', 20.0 * knot},
    sentenceCase{"$SDDBT,12.3,f,3.75,M,2.05,F*30", true, 3.75, 0, 'T', 0},
    sentenceCase{"$SDDBT,32.8,f,,M,,F*3F", true, 32.8 * 0.3048, 0, 'T', 0},
    sentenceCase{"$SDDPT,15.20,-1.50,100*55", true, 15.20, 0, 'T', 0},
    sentenceCase{"$SDDPT,7.5,*7B", true, 7.5, 0, 'T', 0},
    sentenceCase{"$SDDBT*45", false, 0, 0, 'T', 0},
    sentenceCase{"$GPZDA,120000.00,17,12,2026,00,00*66", false, 0, 0, 'T', 0}));   // recognised, not decoded here

// The second DPT field is kept as a signed offset of -1.50, while the row above expects depth
// 15.20 for the same line, so the offset is not applied to the depth.
TEST(NmeaSentences, DptOffsetSign)
{
    std::vector<char> bytes;
    auto f = classify("$SDDPT,15.20,-1.50,100*55", bytes);
    std::unique_ptr<nmeaMsg_t> m(nmeaMsg_t::create(*f));
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->transducerOffset, -1.50);
}

// The frame letter decides which pair of fields carries the horizontal position: 'H' fills forward
// and starboard, and 'N' fills north and east. The LBP row expects 'N'. An empty accuracy field
// gives hasAccuracy false and accuracy 0.
TEST(NmeaSentences, AcousticPositions)
{
    std::vector<char> bytes;
    struct {
        const char* line;
        int type;
        char frame;
        double tod, a, b, depth, accuracy;
        bool hasAccuracy;
        const char* target;
    } cases[] = {
        // 12:34:56.50 = 45296.5 s; head-up: x starboard -12.30, y forward 45.60
        {"$PSIMSSB,123456.50,B01,A,,C,H,M,-12.30,45.60,101.50,0.80,N,,*44", 24, 'H', 45296.5, 45.60, -12.30, 101.50, 0.80, true, "B01"},
        // north-up: x east 3.00, y north -4.00
        {"$PSIMSSB,000001.00,B02,A,,C,N,F,3.00,-4.00,55.00,,N,,*6A", 24, 'N', 1.0, -4.00, 3.00, 55.00, 0, false, "B02"},
        // 23:59:59.90 = 86399.9 s
        {"$PSIMLBP,235959.90,T12,A,,U,-150.25,2200.75,980.00,1.20*0E", 23, 'N', 86399.9, -150.25, 2200.75, 980.00, 1.20, true, "T12"},
    };
    for (const auto& c : cases) {
        // The same byte vector serves every case and is replaced by each line.
        auto f = classify(c.line, bytes);
        std::unique_ptr<nmeaMsg_t> m(nmeaMsg_t::create(*f));
        ASSERT_TRUE(m) << c.line;
        EXPECT_EQ(m->type, c.type);
        EXPECT_EQ(m->frame, c.frame);
        EXPECT_EQ(m->target, c.target);
        EXPECT_TRUE(m->hasTime);
        EXPECT_NEAR(m->secondsOfDay, c.tod, 1e-9);
        EXPECT_DOUBLE_EQ(c.frame == 'H' ? m->forward : m->north, c.a);
        EXPECT_DOUBLE_EQ(c.frame == 'H' ? m->starboard : m->east, c.b);
        EXPECT_DOUBLE_EQ(m->depth, c.depth);
        EXPECT_EQ(m->hasAccuracy, c.hasAccuracy);
        EXPECT_DOUBLE_EQ(m->accuracy, c.accuracy);
    }
    // This line has status V and an error field. Its checksum is good, so the recogniser calls it
    // valid, yet the decoder refuses it.
    auto invalid = classify("$PSIMSSB,123456.50,B01,V,E1,C,H,M,-12.30,45.60,101.50,0.80,N,,*27", bytes);
    EXPECT_TRUE(invalid->isValid());
    EXPECT_EQ(nmeaMsg_t::create(*invalid), nullptr);
}

TEST(NmeaFormats, EveryPrefixOfASentenceIsSafe)
{
    // Cut a sentence at every length: no prefix may be read past its end.
    const std::string line = "$PSIMSSB,123456.50,B01,A,,C,H,M,-12.30,45.60,101.50,0.80,N,,*44\r\n";
    std::vector<char> bytes;
    for (size_t n = 0; n < line.size(); ++n) {
        auto f = classify(line.substr(0, n), bytes);
        std::unique_ptr<nmeaMsg_t> m(nmeaMsg_t::create(*f));
        // The loop stops before the whole line. n equal to size minus 2 ends at "*44", and n equal
        // to size minus 1 adds the CR; only those two prefixes must decode. So a sentence needs no
        // line ending, while every shorter cut, including cuts inside the checksum, is refused.
        EXPECT_EQ(m != nullptr, n >= line.size() - 2) << n;
    }
}
}
