// The AIS device messages of both sides against the same hand-written bytes.
#include <vorn-message-ais1/aisMessages.h>

#include <ais_protocol/aisMessages.h>

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <gtest/gtest.h>

#include "goldenFixture.h"

#include <functional>
#include <memory>

namespace cq = vorn_common_qt;

namespace {
using bytes_t = std::vector<uint8_t>;

// Reads the fixture file on the first call only and keeps it for all later calls; each entry maps
// a fixture line name to its bytes.
const std::map<std::string, bytes_t>& golden()
{
    static const auto messages = loadGoldenMessages("ais/messages.hex");
    return messages;
}

// Turns the console's QByteArray into a byte vector, so it compares directly with the fixture and
// with the engine's encodeMessage output.
bytes_t consoleBytes(const cq::msg_t& m)
{
    const QByteArray q = m.toBytes();
    return bytes_t(q.begin(), q.end());
}

// Copies exactly size() bytes, so zero bytes inside a message are kept.
QByteArray toQ(const bytes_t& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

// One message of each fixture line, as the console and as the engine build it.
struct pair_t {
    // Factories rather than objects, so each test gets fresh messages it can decode into or
    // compare without touching the other test's copies.
    std::function<std::unique_ptr<cq::msg_t>()> console;
    std::function<std::unique_ptr<vorn::msg_t>()> engine;
};

// Fills the same values as engineReport under the console's field names; across the fixture lines
// only mmsi, time and flags vary.
cq::aisMmsiMsg_t consoleReport(uint32_t mmsi, double time, uint8_t flags)
{
    cq::aisMmsiMsg_t m;
    m.mmsi = mmsi;
    m.time = time;
    m.flags = flags;
    m.vesselName = "AB";
    m.callSign = "WDA9674";
    m.latitude = 0.5;
    m.longitude = -1.0;
    m.dimensionToBow = 90;
    m.dimensionToStern = 80;
    m.dimensionToPort = 10;
    m.dimensionToStbd = 12;
    return m;
}

// Mirror of consoleReport with the engine's field names (name, bow, stern, port, starboard).
vorn::ais_mmsi_t engineReport(uint32_t mmsi, double time, uint8_t flags)
{
    vorn::ais_mmsi_t m;
    m.mmsi = mmsi;
    m.time = time;
    m.flags = flags;
    m.name = "AB";
    m.callSign = "WDA9674";
    m.latitude = 0.5;
    m.longitude = -1.0;
    m.bow = 90;
    m.stern = 80;
    m.port = 10;
    m.starboard = 12;
    return m;
}

// One sentence text shared by both sides' vdm messages, so they must encode it to the same fixture
// bytes.
const char* const sentence = "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26";

// Each key must be a fixture line name: golden().at() throws on a missing name, and the first test
// also checks the counts are equal.
std::map<std::string, pair_t> pairs()
{
    std::map<std::string, pair_t> p;
    p["query"] = {[] { return std::make_unique<cq::aisQueryMsg_t>(); }, [] { return std::make_unique<vorn::ais_query_t>(); }};
    p["config"] = {[] { return std::make_unique<cq::aisConfigMsg_t>(cq::aisConfig_t{120.0, 5000.5}); },
                   [] {
                       auto m = std::make_unique<vorn::ais_config_t>();
                       m->maxAge = 120.0;
                       m->maxRange = 5000.5;
                       return m;
                   }};
    // Default-constructed configurations on the two sides must already agree byte for byte.
    p["configDefault"] = {[] { return std::make_unique<cq::aisConfigMsg_t>(); }, [] { return std::make_unique<vorn::ais_config_t>(); }};
    p["vdm"] = {[] {
                    auto m = std::make_unique<cq::aisVdmMsg_t>();
                    m->sentence = sentence;
                    return m;
                },
                [] {
                    auto m = std::make_unique<vorn::ais_vdm_t>();
                    m->sentence = sentence;
                    return m;
                }};
    p["mmsiNamePosition"] = {[] { return std::make_unique<cq::aisMmsiMsg_t>(consoleReport(477553000, 1.5, 0x0d)); },
                             [] { return std::make_unique<vorn::ais_mmsi_t>(engineReport(477553000, 1.5, 0x0d)); }};
    p["mmsiAll"] = {[] { return std::make_unique<cq::aisMmsiMsg_t>(consoleReport(477553000, 1.5, 0xff)); },
                    [] { return std::make_unique<vorn::ais_mmsi_t>(engineReport(477553000, 1.5, 0xff)); }};
    p["mmsiNone"] = {[] { return std::make_unique<cq::aisMmsiMsg_t>(consoleReport(244670316, 2.0, 0)); },
                     [] { return std::make_unique<vorn::ais_mmsi_t>(engineReport(244670316, 2.0, 0)); }};
    // The console takes the MMSI through its constructor, the engine through the field.
    p["purge"] = {[] { return std::make_unique<cq::aisPurgeMmsiMsg_t>(244670316); },
                  [] {
                      auto m = std::make_unique<vorn::ais_purge_mmsi_t>();
                      m->mmsi = 244670316;
                      return m;
                  }};
    return p;
}
}

TEST(AisMessages, BothSidesWriteTheFixtureBytes)
{
    const auto all = pairs();
    // Equal sizes, together with at() on every pair name, make the pairs and the fixture lines
    // match one to one.
    ASSERT_EQ(all.size(), golden().size());
    for (const auto& [name, pair] : all) {
        SCOPED_TRACE(name);
        EXPECT_EQ(consoleBytes(*pair.console()), golden().at(name));
        EXPECT_EQ(vorn::encodeMessage(*pair.engine()), golden().at(name));
    }
}

// Each side reads the fixture back into a message that writes the same bytes.
TEST(AisMessages, BothSidesReadTheFixtureBytes)
{
    for (const auto& [name, pair] : pairs()) {
        SCOPED_TRACE(name);
        const bytes_t& bytes = golden().at(name);
        auto c = pair.console();
        auto e = pair.engine();
        cq::msgDecoder_t cd(toQ(bytes));
        // Start from other values so a field that is not read shows.
        auto blankConsole = [&]() -> std::unique_ptr<cq::msg_t> {
            // Chooses the blank by the message id, in the order query 1, config 2, vdm 3, mmsi 4;
            // anything else is taken as the purge message.
            switch (c->id()) {
            case 1: return std::make_unique<cq::aisQueryMsg_t>();
            // A config of {1, 1} differs from both fixture configs, so a value the decoder skips
            // would show up in the re-encoded bytes.
            case 2: return std::make_unique<cq::aisConfigMsg_t>(cq::aisConfig_t{1, 1});
            case 3: return std::make_unique<cq::aisVdmMsg_t>();
            case 4: return std::make_unique<cq::aisMmsiMsg_t>();
            default: return std::make_unique<cq::aisPurgeMmsiMsg_t>();
            }
        }();
        ASSERT_TRUE(cd.decode(*blankConsole));
        // atEnd proves the decoder consumed the whole message and left no trailing bytes unread.
        EXPECT_TRUE(cd.atEnd());
        EXPECT_EQ(consoleBytes(*blankConsole), bytes);
        vorn::msg_decoder_t ed(bytes.data(), bytes.size());
        std::unique_ptr<vorn::msg_t> blankEngine;
        switch (e->id()) {
        case 1: blankEngine = std::make_unique<vorn::ais_query_t>(); break;
        case 2: blankEngine = std::make_unique<vorn::ais_config_t>(); break;
        case 3: blankEngine = std::make_unique<vorn::ais_vdm_t>(); break;
        case 4: blankEngine = std::make_unique<vorn::ais_mmsi_t>(); break;
        default: blankEngine = std::make_unique<vorn::ais_purge_mmsi_t>(); break;
        }
        ASSERT_TRUE(ed.decode(*blankEngine));
        EXPECT_TRUE(ed.atEnd());
        EXPECT_EQ(vorn::encodeMessage(*blankEngine), bytes);
    }
}

// A report cut anywhere inside the fields its flags announce decodes to
// nothing and leaves the message as it was.
TEST(AisMessages, ShortReportChangesNothing)
{
    // The line built with flags 0xff; every cut from a whole header up to one byte short of the
    // full message is tried.
    const bytes_t& full = golden().at("mmsiAll");
    for (size_t cut = vorn::codec::headerSize; cut < full.size(); ++cut) {
        const bytes_t part(full.begin(), full.begin() + cut);
        cq::aisMmsiMsg_t c;
        c.mmsi = 7;
        cq::msgDecoder_t cd(toQ(part));
        EXPECT_FALSE(cd.decode(c)) << cut;
        // mmsi still 7 and flags still 0 show that a failed decode writes no field, not even those
        // that came before the cut.
        EXPECT_EQ(c.mmsi, 7u);
        EXPECT_EQ(c.flags, 0u);
        vorn::ais_mmsi_t e;
        e.mmsi = 7;
        vorn::msg_decoder_t ed(part.data(), part.size());
        EXPECT_FALSE(ed.decode(e)) << cut;
        EXPECT_EQ(e.mmsi, 7u);
    }
}
