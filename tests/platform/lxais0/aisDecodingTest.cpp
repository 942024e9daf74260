// The AIS sentence layer and message decoding against gpsdecode's reading of
// a public corpus, and the bounds of every payload read.
#include <lxais0/message.h>
#include <lxais0/positionReportA.h>
#include <lxais0/shipVoyageData.h>
#include <lxnmea4/decoder.h>
#include <lxnmea4/encapsulated.h>
#include <lxnmea4/validator.h>
#include <lxnmea4/vdm_group.h>

#include <gtest/gtest.h>

#include "aisSentences.h"
#include "degrees.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {
// Metres per second in one knot: 1852 m per nautical mile over 3600 s, about 0.5144; gpsdecode's
// knots are scaled by it before the comparison.
constexpr double knot = 1852.0 / 3600.0;

// The sentence layer as the console model runs it: validate, decode, group,
// unpack; one message per completed group.
struct pipeline_t {
    lxnmea::validator_t validator;
    lxnmea::decoder_t decoder;
    // Keeps fragments of multi-sentence messages between calls to feed, which is why the order and
    // timing of fragments matter below.
    lxnmea::vdm_group_t group;
    std::vector<lxais::message_t> messages;

    // A line that fails any stage is dropped without a message; time lets the group expire old
    // fragments and defaults to 0 where age does not matter.
    void feed(const std::string& line, double time = 0)
    {
        if (!validator.validate(line) || !decoder.decode(line))
            return;
        group.add_message(decoder.sentence(), time);
        // A fragment that only starts or continues a group yields nothing yet.
        if (!group.group_complete())
            return;
        lxnmea::encapsulated_t e;
        // Fill bits are the padding at the end of the last fragment, dropped when the six-bit
        // payload is unpacked.
        if (!e.initNMEA(group.encapsulated_ais(), group.fill_bits()))
            return;
        lxais::message_t m;
        // Only messages that init accepts are kept, so the counts compared below are decoded
        // messages, not input lines.
        if (m.init(e.data(), e.bitCount()))
            messages.push_back(m);
    }
};

// A missing file gives an empty list, which then fails the count check instead of passing with no
// comparisons.
std::vector<std::string> lines(const std::string& name)
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/ais/" + name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// Absent or non-numeric fields become NaN, which equals nothing, so a field gpsdecode did not
// print fails the check instead of matching 0.
double number(const QJsonValue& v) { return v.toDouble(std::nan("")); }
}

struct gpsdecodeCase {
    const char* fixture;   // <fixture>.nmea and its reading <fixture>-gpsdecode.json
    // Checked before comparing so an empty or cut reading cannot pass by comparing nothing.
    size_t messages;
};
class AisAgreesWithGpsdecode : public ::testing::TestWithParam<gpsdecodeCase> {};

// Expected values: gpsdecode -j < tests/data/ais/corpus.nmea > tests/data/ais/corpus-gpsdecode.json
//                  gpsdecode -j < tests/data/ais/type5-short.nmea > tests/data/ais/type5-short-gpsdecode.json
TEST_P(AisAgreesWithGpsdecode, OnEveryMessage)
{
    const std::string name = GetParam().fixture;
    pipeline_t p;
    for (const auto& line : lines(name + ".nmea"))
        p.feed(line);
    QFile f(QString::fromStdString(std::string(DRAVEL_TEST_DATA) + "/ais/" + name + "-gpsdecode.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<QJsonObject> expected;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            expected.push_back(QJsonDocument::fromJson(line).object());
    ASSERT_EQ(expected.size(), GetParam().messages);
    ASSERT_EQ(p.messages.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i) {
        const QJsonObject& g = expected[i];
        const lxais::message_t& m = p.messages[i];
        SCOPED_TRACE("message " + std::to_string(i) + ", MMSI " + std::to_string(m.mmsi()));
        EXPECT_EQ(int(m.type()), g["type"].toInt());
        EXPECT_EQ(double(m.mmsi()), number(g["mmsi"]));
        // Type 5 is read as voyage data; every other message in these fixtures must read as a
        // class A position report.
        if (m.type() == 5) {
            const lxais::shipVoyageData_t s(m);
            ASSERT_TRUE(s.valid());
            EXPECT_EQ(s.callSign, g["callsign"].toString().toStdString());
            // gpsdecode prints an empty text for an unset field, so empty means not valid.
            EXPECT_EQ(s.callSignValid, !g["callsign"].toString().isEmpty());
            EXPECT_EQ(s.vesselName, g["shipname"].toString().toStdString());
            EXPECT_EQ(s.vesselNameValid, !g["shipname"].toString().isEmpty());
            EXPECT_EQ(int(s.shipType), g["shiptype"].toInt());
            EXPECT_EQ(int(s.dimensionToBow), g["to_bow"].toInt());
            EXPECT_EQ(int(s.dimensionToStern), g["to_stern"].toInt());
            EXPECT_EQ(int(s.dimensionToPort), g["to_port"].toInt());
            EXPECT_EQ(int(s.dimensionToStbd), g["to_starboard"].toInt());
            EXPECT_EQ(s.destination, g["destination"].toString().toStdString());
            EXPECT_EQ(double(s.imoNumber), number(g["imo"]));
            continue;
        }
        const lxais::positionReportA_t r(m);
        ASSERT_TRUE(r.valid());
        EXPECT_EQ(int(r.status), g["status"].toInt());
        EXPECT_EQ(r.raimInUse, g["raim"].toBool());
        const double lat = number(g["lat"]), lon = number(g["lon"]);
        // 91 and 181 are the AIS values for latitude and longitude not available, which gpsdecode
        // prints as they are.
        EXPECT_EQ(r.latitudeValid, lat != 91.0);
        EXPECT_EQ(r.longitudeValid, lon != 181.0);
        // gpsd prints six decimals.
        if (r.latitudeValid) {
            // The report holds radians; dividing by deg gives the degrees gpsdecode prints, and
            // 0.6e-6 allows the half unit of the sixth decimal.
            EXPECT_NEAR(r.latitude / deg, lat, 0.6e-6);
        }
        if (r.longitudeValid) {
            EXPECT_NEAR(r.longitude / deg, lon, 0.6e-6);
        }
        const QJsonValue speed = g["speed"];
        // gpsdecode gives a text for the special speeds: "fast" maps to speedAtLeast and any other
        // text to speedNotAvailable.
        if (speed.isString()) {
            EXPECT_EQ(r.speedState, speed.toString() == "fast" ? lxais::positionReportA_t::speedAtLeast
                                                               : lxais::positionReportA_t::speedNotAvailable);
        } else {
            EXPECT_EQ(r.speedState, lxais::positionReportA_t::speedValid);
            // For example 10 knots becomes 10 × 0.5144 = 5.144 m/s.
            EXPECT_NEAR(r.speed, speed.toDouble() * knot, 1e-9);
        }
        const double course = number(g["course"]);
        // 360 is the AIS value for course not available, and 511 below the one for heading not
        // available.
        EXPECT_EQ(r.courseValid, course != 360.0);
        if (r.courseValid) {
            EXPECT_NEAR(r.course / deg, course, 1e-9);
        }
        const int heading = g["heading"].toInt();
        EXPECT_EQ(r.headingValid, heading != 511);
        if (r.headingValid) {
            EXPECT_NEAR(r.heading / deg, heading, 1e-9);
        }
    }
}
// The corpus's type 5 are 424 bits; many transponders send 420 or 422.
INSTANTIATE_TEST_SUITE_P(, AisAgreesWithGpsdecode, ::testing::Values(
    gpsdecodeCase{"corpus", 15}, gpsdecodeCase{"type5-short", 2}),
    [](const ::testing::TestParamInfo<gpsdecodeCase>& info) {
        // Test names may hold only letters, digits and underscores, so type5-short becomes
        // type5_short.
        std::string name = info.param.fixture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

struct rejectCase {
    const char* what;
    std::vector<std::string> lines;
};
class AisRejects : public ::testing::TestWithParam<rejectCase> {};

// Each case holds sentences that pass the checksum yet must decode nothing.
TEST_P(AisRejects, DecodesNothing)
{
    pipeline_t p;
    for (const auto& line : GetParam().lines)
        p.feed(line);
    EXPECT_TRUE(p.messages.empty()) << GetParam().what;
}

// The type 5 of MMSI 369190000 from corpus.nmea, cut and reordered.
const std::string t5a = "55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53";
// t5a is 56 characters (336 bits) and t5b 15 (90 bits); less the 2 fill bits on the last fragment
// that makes the 424-bit message.
const std::string t5b = "1@0000000000000";
// The fill-bit cases: fill is allowed only on the last fragment and only 0 to 5, and 5 fill bits
// on one character leave a single bit. 169 payload characters give 1014 bits.
INSTANTIATE_TEST_SUITE_P(, AisRejects, ::testing::Values(
    rejectCase{"second fragment before the first",
               {aisSentence("AIVDM,2,2,3,B," + t5b + ",2"), aisSentence("AIVDM,2,1,3,B," + t5a + ",0")}},
    rejectCase{"second fragment of another id",
               {aisSentence("AIVDM,2,1,3,B," + t5a + ",0"), aisSentence("AIVDM,2,2,4,B," + t5b + ",2")}},
    rejectCase{"missing middle fragment",
               {aisSentence("AIVDM,3,1,3,B," + t5a + ",0"), aisSentence("AIVDM,3,3,3,B," + t5b + ",2")}},
    rejectCase{"fragment count changes", {aisSentence("AIVDM,2,1,3,B," + t5a + ",0"), aisSentence("AIVDM,3,2,3,B," + t5b + ",2")}},
    rejectCase{"fill bits on a first fragment", {aisSentence("AIVDM,2,1,3,B," + t5a + ",2"), aisSentence("AIVDM,2,2,3,B," + t5b + ",2")}},
    rejectCase{"fill-bit count 6", {aisSentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,6")}},
    rejectCase{"fill bits empty", {aisSentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,")}},
    rejectCase{"fill bits eat a one-character payload", {aisSentence("AIVDM,1,1,,B,1,5")}},
    rejectCase{"payload character outside the armour", {aisSentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKX,0")}},
    rejectCase{"empty payload", {aisSentence("AIVDM,1,1,,B,,0")}},
    rejectCase{"fragment number 0", {aisSentence("AIVDM,1,0,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0")}},
    rejectCase{"one field too many", {aisSentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0,0")}},
    rejectCase{"not a VDM sentence", {aisSentence("AIVDO,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0")}},
    rejectCase{"wrong checksum", {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5D"}},
    rejectCase{"payload longer than any AIS message", {aisSentence("AIVDM,1,1,,B," + std::string(169, '1') + ",0")}}));

// Short reports are valid messages whose type records refuse to read them.
TEST(AisDecoding, TypeRecordsRefuseMessagesShorterThanTheirType)
{
    lxnmea::encapsulated_t e;
    ASSERT_TRUE(e.initNMEA("177KQJ5000G?tO`K>RA1wUbN0TK", 2));   // 166 bits of a 168-bit report
    lxais::message_t m(e.data(), e.bitCount());
    ASSERT_TRUE(m.valid());
    EXPECT_EQ(m.mmsi(), 477553000u);
    const lxais::positionReportA_t r(m);
    EXPECT_FALSE(r.valid());
    EXPECT_FALSE(r.latitudeValid || r.longitudeValid || r.courseValid || r.headingValid);
    uint32_t v = 7;
    // Reading 8 bits from bit 160 runs past the end of this message, so the call fails and v keeps
    // its 7.
    EXPECT_FALSE(m.getUnsigned(160, 8, v));
    EXPECT_EQ(v, 7u);
    std::string text = "kept";
    EXPECT_FALSE(m.getText(130, 7, text));
    EXPECT_EQ(text, "kept");
    // 37 bits end one bit before the MMSI field (bits 8 to 37) is complete, and such a message is
    // not valid.
    EXPECT_FALSE(lxais::message_t(e.data(), 37).valid());
    EXPECT_FALSE(lxais::shipVoyageData_t(m).valid()) << "a type 1 is no voyage data";

    // A type 5 is read as long as it holds the fields the console shows (up to
    // the starboard dimension, bit 270); the destination keeps the whole
    // characters that are there.
    ASSERT_TRUE(e.initNMEA(t5a + t5b.substr(0, 14), 2));   // 418 of the 424 bits
    // The 418 bits are 70 characters less 2 fill bits.
    const lxais::shipVoyageData_t cut(lxais::message_t(e.data(), e.bitCount()));
    EXPECT_TRUE(cut.valid());
    EXPECT_EQ(cut.vesselName, "MT.MITCHELL");
    EXPECT_EQ(cut.dimensionToStbd, 10u);
    EXPECT_EQ(cut.destination, "SEATTLE");
    ASSERT_TRUE(e.initNMEA(t5a.substr(0, 45), 0));   // 270 bits: the dimensions end here
    const lxais::shipVoyageData_t dimensionsOnly(lxais::message_t(e.data(), e.bitCount()));
    EXPECT_TRUE(dimensionsOnly.valid());
    EXPECT_EQ(dimensionsOnly.callSign, "WDA9674");
    EXPECT_EQ(dimensionsOnly.dimensionToStbd, 10u);
    // No destination bits are left, so only that field is marked not valid while the record stays
    // valid.
    EXPECT_FALSE(dimensionsOnly.destinationValid);
    ASSERT_TRUE(e.initNMEA(t5a.substr(0, 45), 1));   // 269 bits: the starboard dimension is cut
    const lxais::shipVoyageData_t s(lxais::message_t(e.data(), e.bitCount()));
    // One bit short of the starboard dimension makes the whole record not valid, and none of its
    // text fields are then marked valid.
    EXPECT_FALSE(s.valid());
    EXPECT_FALSE(s.callSignValid || s.vesselNameValid);
}

TEST(AisDecoding, UnfinishedGroupsExpireAndStayBounded)
{
    pipeline_t p;
    p.feed(aisSentence("AIVDM,2,1,3,B," + t5a + ",0"), 100.0);
    // 10.5 s apart the fragments do not join, while 1 s apart below they do, so the group's age
    // limit lies between the two.
    p.feed(aisSentence("AIVDM,2,2,3,B," + t5b + ",2"), 110.5);
    EXPECT_TRUE(p.messages.empty()) << "the first fragment was older than the group age";
    // The same id and channel start a new group after the expired one.
    p.feed(aisSentence("AIVDM,2,1,3,B," + t5a + ",0"), 200.0);
    p.feed(aisSentence("AIVDM,2,2,3,B," + t5b + ",2"), 201.0);
    EXPECT_EQ(p.messages.size(), 1u);

    // 40 first fragments, ten ids on each of four channels, all at 300 s; none is completed, and
    // exactly maxPending stay pending.
    for (int id = 0; id < 10; ++id)
        for (char channel : {'A', 'B', '1', '2'})
            p.feed(aisSentence("AIVDM,2,1," + std::to_string(id) + "," + channel + "," + t5a + ",0"), 300.0);
    EXPECT_EQ(p.group.pendingCount(), lxnmea::vdm_group_t::maxPending);
    // 11 s later every pending fragment is older than the age limit found above, and none are
    // left.
    p.feed(aisSentence("AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0"), 311.0);
    EXPECT_EQ(p.group.pendingCount(), 0u);
}
