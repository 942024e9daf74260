// The console's AIS model on a controller: targets from engine sentences,
// the reports it sends back, purge under an injected clock, the range filter,
// exclusion, configuration and the texts.
#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/aisTexts.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include "aisSentences.h"
#include "degrees.h"

#include <QCoreApplication>

#include <fstream>
#include <numbers>

using namespace vorn_common_qt;

namespace {
// The controller port the model is added at; every engine message is delivered to it.
constexpr unsigned port = 3;

// Reads one file of the AIS test data directory line by line; a file that cannot be opened gives
// an empty vector.
std::vector<std::string> corpus(const std::string& name = "corpus.nmea")
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/ais/" + name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Scales degrees by 600000 and rounds, e.g. 27.5 becomes 16500000, the integer form
// aisPositionReport takes.
int32_t minutes(double degrees) { return int32_t(std::lround(degrees * 600000)); }

class AisModel : public ::testing::Test {
protected:
    // The application object is created once per process and never deleted; argc and argv are
    // static because it keeps them beyond SetUp.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "aisClientTest";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        // Every data time the model reads comes from now, so a test moves the clock by changing
        // that field.
        setDataClock([this] { return now; });
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(m); });
        // The kind registered, the controller builds the model.
        deviceInfoAis_t::registerKind();
        // Without the registration above, addDevice builds no AIS model and the cast gives null,
        // which the assertion catches.
        model = qobject_cast<remoteAisDevice_t*>(controller.addDevice(port, "COM3", deviceInfoAis_t::instance()));
        ASSERT_NE(model, nullptr);
        QObject::connect(model, &remoteAisDevice_t::newMmsi, [this](const aisMmsi_t* t) { created.push_back(t->mmsi()); });
        QObject::connect(model, &remoteAisDevice_t::mmsiDestroyed, [this](unsigned m) { destroyed.push_back(m); });
    }
    // Clears the clock so no later test calls a lambda that holds this fixture's pointer.
    void TearDown() override { setDataClock({}); }

    // Encodes the message and delivers it as if from the engine at the port; a refused delivery
    // fails the test.
    void engineSends(const msg_t& m) { ASSERT_TRUE(controller.deliverDeviceMessage(port, m.toBytes())); }
    void sentence(const std::string& s)
    {
        aisVdmMsg_t m;
        m.sentence = s;
        engineSends(m);
    }
    void configure(double maxAge, double maxRange) { engineSends(aisConfigMsg_t(aisConfig_t{maxAge, maxRange})); }
    // The messages 4 and 5 sent since the last call.
    template <class M>
    std::vector<M> sentOf()
    {
        // Scans every captured message since SetUp or the test's last sent.clear(), keeps those
        // whose id is M::msgId and requires each to decode without error.
        std::vector<M> out;
        for (const QByteArray& b : sent) {
            msgDecoder_t dec(b);
            if (dec.id() == M::msgId) {
                M m(dec);
                EXPECT_TRUE(dec.ok());
                out.push_back(m);
            }
        }
        return out;
    }

    // The clock starts at 1000 s so that adding ages and subtracting them stays positive.
    double now = 1000.0;
    remoteController_t controller;
    remoteAisDevice_t* model = nullptr;
    std::vector<QByteArray> sent;
    std::vector<unsigned> created, destroyed;
};
}

// Expected values: gpsdecode -j < tests/data/ais/corpus.nmea (tests/data/ais/corpus-gpsdecode.json)
TEST_F(AisModel, CorpusMakesTargetsAndReportsTheirData)
{
    const auto lines = corpus();
    sentence(lines[2]);   // first half of the type 5 of 369190000
    EXPECT_TRUE(created.empty()) << "a first fragment alone creates nothing";
    EXPECT_TRUE(sent.empty());
    for (size_t i = 3; i < lines.size(); ++i)
        sentence(lines[i]);
    sentence(lines[0]);
    sentence(lines[1]);
    EXPECT_EQ(model->allMmsi().size(), 15u);

    const aisMmsi_t* t5 = model->mmsi(369190000);
    ASSERT_NE(t5, nullptr);
    EXPECT_EQ(t5->callSign().value, "WDA9674");
    EXPECT_EQ(t5->vesselName().value, "MT.MITCHELL");
    EXPECT_EQ(int(t5->shipType().value), 99);
    EXPECT_EQ(t5->dimensionToBow().value, 90u);
    EXPECT_EQ(t5->dimensionToStbd().value, 10u);
    // This target has only static data, so its position stays invalid.
    EXPECT_FALSE(t5->position().valid);

    const aisMmsi_t* t1 = model->mmsi(477553000);
    ASSERT_NE(t1, nullptr);
    // A tolerance of 0.6e-6 degrees allows for rounding of the position between the sentence and
    // the model.
    EXPECT_NEAR(t1->position().value.latitude / deg, 47.582833, 0.6e-6);
    EXPECT_NEAR(t1->position().value.longitude / deg, -122.345833, 0.6e-6);
    EXPECT_NEAR(t1->courseOverGround().value / deg, 51.0, 1e-4);
    EXPECT_NEAR(t1->heading().value / deg, 181.0, 1e-4);
    EXPECT_EQ(t1->navigationStatus().value, lxais::positionReportA_t::moored);
    EXPECT_TRUE(t1->speedOverGround().valid);
    EXPECT_FLOAT_EQ(t1->speedOverGround().value, 0.0f);

    const aisMmsi_t* na = model->mmsi(211000001);   // every "not available" code
    ASSERT_NE(na, nullptr);
    EXPECT_FALSE(na->position().valid || na->speedOverGround().valid || na->courseOverGround().valid
                 || na->heading().valid);
    EXPECT_TRUE(na->navigationStatus().valid && na->hasRaim().valid);
    // A type 5 message with only '@' text and zero dimensions leaves those fields invalid, while
    // the ship type still counts as valid.
    const aisMmsi_t* empty5 = model->mmsi(211000003);   // all '@' and zero dimensions
    ASSERT_NE(empty5, nullptr);
    EXPECT_FALSE(empty5->vesselName().valid || empty5->callSign().valid || empty5->dimensionToBow().valid);
    EXPECT_TRUE(empty5->shipType().valid);
    // Characters such as & and < > reach the name unchanged.
    EXPECT_EQ(model->mmsi(211000004)->vesselName().value, "A&B <C>");

    // Reports: the position only for type 1-3, text and non-zero dimensions for type 5.
    std::map<uint32_t, aisMmsiMsg_t> reports;
    // Keyed by MMSI, so a later report of the same target replaces an earlier one.
    for (const auto& r : sentOf<aisMmsiMsg_t>())
        reports[r.mmsi] = r;
    EXPECT_EQ(reports.count(211000001), 0u) << "nothing to report";
    EXPECT_EQ(reports.count(211000003), 0u) << "dimensions of 0 are not sent";
    ASSERT_EQ(reports.count(477553000), 1u);
    // A position report carries flags 0x0c and the data time of the injected clock, still 1000
    // here.
    EXPECT_EQ(reports[477553000].flags, 0x0c);
    EXPECT_EQ(reports[477553000].time, now);
    EXPECT_NEAR(reports[477553000].latitude / deg, 47.582833, 0.6e-6);
    ASSERT_EQ(reports.count(369190000), 1u);
    // Static data reports carry flags 0xf3, the same for the short-name target 211000004 below.
    EXPECT_EQ(reports[369190000].flags, 0xf3);
    EXPECT_EQ(reports[369190000].callSign, "WDA9674");
    EXPECT_EQ(reports[369190000].dimensionToStern, 90u);
    ASSERT_EQ(reports.count(211000004), 1u);
    EXPECT_EQ(reports[211000004].flags, 0xf3);
    // The dimension 511 is reported as it came, not treated as missing.
    EXPECT_EQ(reports[211000004].dimensionToBow, 511u);
}

// Static data of 420 and 422 bits, as many transponders send it, names the
// vessel and gives its outline like the full 424 bits.
// Expected values: gpsdecode -j < tests/data/ais/type5-short.nmea (tests/data/ais/type5-short-gpsdecode.json)
TEST_F(AisModel, ShortStaticDataNamesTheVessel)
{
    for (const std::string& line : corpus("type5-short.nmea"))
        sentence(line);
    struct expected_t { unsigned mmsi; const char *callSign, *name; int type; unsigned bow, stern, port, stbd; };
    for (const expected_t& e : {expected_t{235098420, "2FRD7", "NORTHERN SURVEYOR", 90, 62, 18, 9, 11},
                                expected_t{257422000, "LAXY", "POLAR STAR", 52, 30, 12, 6, 6}}) {
        SCOPED_TRACE(e.mmsi);
        const aisMmsi_t* t = model->mmsi(e.mmsi);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->callSign().value, e.callSign);
        EXPECT_EQ(t->vesselName().value, e.name);
        EXPECT_EQ(int(t->shipType().value), e.type);
        EXPECT_EQ(t->dimensionToBow().value, e.bow);
        EXPECT_EQ(t->dimensionToStern().value, e.stern);
        EXPECT_EQ(t->dimensionToPort().value, e.port);
        EXPECT_EQ(t->dimensionToStbd().value, e.stbd);
    }
    // One report per vessel, in the order the sentences were fed, so the first belongs to the
    // first vessel of the file.
    const auto reports = sentOf<aisMmsiMsg_t>();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].flags, 0xf3);
    EXPECT_EQ(reports[0].vesselName, "NORTHERN SURVEYOR");
}

TEST_F(AisModel, PurgeFollowsTheClockOnceConfigured)
{
    // One report reused for every step, so only the clock and the configuration change between
    // them.
    const std::string report = aisPositionReport(211000010, minutes(27.5), minutes(-91.5));
    sentence(report);
    now += 500;
    // 500 s have passed, yet without a configuration the purge destroys nothing.
    model->purge();
    EXPECT_TRUE(destroyed.empty()) << "no configuration yet: the purge is idle";

    // Maximum age 10 s and range 0, so only age can remove the target.
    configure(10, 0);
    EXPECT_TRUE(model->configValid());
    sentence(report);
    const aisMmsi_t* t = model->mmsi(211000010);
    int positionSignals = 0;
    QObject::connect(t, &aisMmsi_t::positionChanged, [&] { ++positionSignals; });
    now += 8;
    // The identical position emits no positionChanged, but still refreshes both the target's
    // update time and the position's time to now.
    sentence(report);   // the same position again
    EXPECT_EQ(positionSignals, 0);
    EXPECT_EQ(t->lastUpdateTime(), now);
    EXPECT_EQ(t->position().time, now);
    now += 9;
    model->purge();
    EXPECT_TRUE(destroyed.empty()) << "refreshed 9 s ago";
    // 9 + 1.5 = 10.5 s since the last sentence, beyond the 10 s age, so this purge removes the
    // target.
    now += 1.5;
    // Cleared so that only the purge's own messages are counted below.
    sent.clear();
    model->purge();
    EXPECT_EQ(destroyed, std::vector<unsigned>{211000010});
    EXPECT_EQ(model->mmsi(211000010), nullptr);
    EXPECT_TRUE(model->allMmsi().isEmpty());
    // The engine is told through one purge message carrying the MMSI.
    const auto purges = sentOf<aisPurgeMmsiMsg_t>();
    ASSERT_EQ(purges.size(), 1u);
    EXPECT_EQ(purges[0].mmsi, 211000010u);

    // An age the engine reports that is not a positive number purges nothing.
    sentence(report);
    // A NaN age turns purging off: even 1e6 s later the recreated target stays.
    configure(std::nan(""), 0);
    now += 1e6;
    model->purge();
    EXPECT_NE(model->mmsi(211000010), nullptr);
}

// Distances: GeodSolve -i -p 3 <<< "27.5 -91.5 27.5 -91.49"  -> 988.121 m (inside 1000 m)
//            GeodSolve -i -p 3 <<< "27.5 -91.5 27.5 -91.48"  -> 1976.243 m (outside)
TEST_F(AisModel, RangeFilterDropsFarTargetsAndTargetsWithoutPosition)
{
    sentence(aisPositionReport(211000021, minutes(27.5), minutes(-91.49)));
    sentence(aisPositionReport(211000022, minutes(27.5), minutes(-91.48)));
    // A latitude of 91 and longitude of 181 are outside the valid range, so this target has no
    // position.
    sentence(aisPositionReport(211000023, minutes(91), minutes(181)));   // no position
    EXPECT_EQ(model->allMmsi().size(), 3u);

    // With a 1000 m range the first target is inside and the second outside, per the distances
    // above.
    configure(60, 1000);
    // Filtering needs both a range and a filter position, so the three targets stay until the
    // position is set.
    EXPECT_FALSE(model->rangeFilteringEnabled()) << "no filter position yet";
    EXPECT_EQ(model->allMmsi().size(), 3u) << "without a filter position nothing is filtered";
    sent.clear();
    // Setting the position filters at once: the far target and the one without a position are
    // destroyed, each with a purge message.
    model->setFilterPosition(position_t(27.5 * deg, -91.5 * deg));
    EXPECT_TRUE(model->rangeFilteringEnabled());
    EXPECT_EQ(model->allMmsi(), QSet<unsigned>{211000021});
    EXPECT_EQ(destroyed.size(), 2u);
    EXPECT_EQ(sentOf<aisPurgeMmsiMsg_t>().size(), 2u);

    // Static data of an unseen MMSI creates nothing while the filter runs.
    const auto lines = corpus();
    sent.clear();
    sentence(lines[2]);
    sentence(lines[3]);
    EXPECT_EQ(model->mmsi(369190000), nullptr);
    EXPECT_TRUE(sent.empty());

    // A report without a position destroys the target; one far away does too.
    sentence(aisPositionReport(211000021, minutes(91), minutes(-91.49)));
    EXPECT_EQ(model->mmsi(211000021), nullptr);
    sentence(aisPositionReport(211000022, minutes(27.5), minutes(-91.48)));
    EXPECT_EQ(model->mmsi(211000022), nullptr);
    // The same MMSI back inside 1000 m is created again, so filtering only acts on the current
    // report.
    sentence(aisPositionReport(211000022, minutes(27.5), minutes(-91.49)));
    EXPECT_NE(model->mmsi(211000022), nullptr);

    // A maximum range of 0 ignores the filter position.
    configure(60, 0);
    sentence(aisPositionReport(211000023, minutes(91), minutes(181)));
    sentence(aisPositionReport(211000024, minutes(10), minutes(10)));
    EXPECT_NE(model->mmsi(211000023), nullptr);
    EXPECT_NE(model->mmsi(211000024), nullptr);
}

TEST_F(AisModel, ExclusionDropsTheTargetAndLaterSentences)
{
    std::vector<std::pair<unsigned, bool>> changes;
    QObject::connect(model, &remoteAisDevice_t::mmsiExclusionChanged,
                     [&](unsigned m, bool e) { changes.emplace_back(m, e); });
    const std::string report = aisPositionReport(211000030, minutes(27.5), minutes(-91.5));
    sentence(report);
    model->setMmsiExcluded(211000030, true);
    // Repeating an exclusion and lifting one that was never set change nothing, so only the first
    // call is signalled.
    model->setMmsiExcluded(211000030, true);
    model->setMmsiExcluded(211000031, false);
    EXPECT_EQ(changes, (std::vector<std::pair<unsigned, bool>>{{211000030, true}}));
    EXPECT_EQ(destroyed, std::vector<unsigned>{211000030});
    EXPECT_EQ(model->excludedMmsi(), QSet<unsigned>{211000030});
    // Sentences of an excluded MMSI are dropped and create no target.
    sentence(report);
    EXPECT_EQ(model->mmsi(211000030), nullptr);
    model->setMmsiExcluded(211000030, false);
    sentence(report);
    EXPECT_NE(model->mmsi(211000030), nullptr);
    // The target is created once before the exclusion and once after it is lifted.
    EXPECT_EQ(created, (std::vector<unsigned>{211000030, 211000030}));
}

TEST_F(AisModel, ConfigurationChangesOnlyWithTheEngineAnswer)
{
    int updates = 0;
    QObject::connect(model, &remoteAisDevice_t::configUpdated, [&] { ++updates; });
    // Both calls only send messages; the model's configuration waits for the engine's answer.
    model->queryConfig();
    model->setConfig(aisConfig_t{30, 500});
    EXPECT_EQ(model->config(), aisConfig_t{});
    EXPECT_FALSE(model->configValid());
    ASSERT_EQ(sent.size(), 2u);
    const auto queries = sentOf<aisQueryMsg_t>();
    ASSERT_EQ(queries.size(), 1u);
    // The query names message id 2, the configuration message.
    EXPECT_EQ(queries[0].queried, 2u);
    const auto configs = sentOf<aisConfigMsg_t>();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].config, (aisConfig_t{30, 500}));

    // The engine's answer is what updates the model and emits configUpdated exactly once.
    configure(30, 500);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(model->config(), (aisConfig_t{30, 500}));
    // A short body changes nothing.
    QByteArray cut = aisConfigMsg_t(aisConfig_t{1, 1}).toBytes();
    cut.chop(1);
    controller.deliverDeviceMessage(port, cut);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(model->config(), (aisConfig_t{30, 500}));
}

TEST(AisConfig, SettingsKeepValuesThatCannotBeRead)
{
    lxconfig::config_t cfg;
    // The age is stored with two decimals, so 120.5 is written as "120.50".
    aisConfig_t{120.5, 2500}.setConfig(cfg, "ais_");
    std::string text;
    ASSERT_TRUE(cfg.getValue("ais_max_age", text));
    EXPECT_EQ(text, "120.50");
    aisConfig_t loaded;
    loaded.loadConfig(cfg, "ais_");
    EXPECT_EQ(loaded, (aisConfig_t{120.5, 2500}));

    // Empty, non-numeric, NaN, negative, zero and infinite ages are each rejected, keeping the
    // earlier 45.
    for (const char* bad : {"", "abc", "nan", "-5", "0", "inf"}) {
        cfg.setValue("ais_max_age", std::string(bad));
        aisConfig_t c{45, 10};
        c.loadConfig(cfg, "ais_");
        EXPECT_EQ(c.maximumAge, 45) << bad;
    }
    // With no keys at all, every field keeps its value.
    aisConfig_t missing{45, 10};
    missing.loadConfig(lxconfig::config_t(), "ais_");
    EXPECT_EQ(missing, (aisConfig_t{45, 10}));
}

// One code and the text expected for it.
struct textCase {
    unsigned code;
    const char* text;
};
class ShipTypeText : public ::testing::TestWithParam<textCase> {};
TEST_P(ShipTypeText, NamesTheCode) { EXPECT_EQ(toString(lxais::shipType_t(GetParam().code)), GetParam().text); }
// The codes sit at the edges of the ranges, such as 19 and 20, 39 and 40, 99 and 100, and 255 for
// the highest value.
INSTANTIATE_TEST_SUITE_P(, ShipTypeText, ::testing::Values(
    textCase{0, "No info (0)"}, textCase{19, "Reserved (19)"}, textCase{20, "Wing in ground (20)"},
    textCase{22, "Wing in ground, hazardous B (22)"}, textCase{29, "Wing in ground, reserved (29)"},
    textCase{32, "Towing, long or wide (32)"}, textCase{37, "Pleasure craft (37)"}, textCase{39, "Reserved (39)"},
    textCase{40, "High speed craft (40)"}, textCase{49, "High speed craft, no additional info (49)"},
    textCase{59, "RR Resolution No.18 (59)"}, textCase{64, "Passenger, hazardous D (64)"},
    textCase{71, "Cargo, hazardous A (71)"}, textCase{78, "Cargo, reserved (78)"},
    textCase{79, "Cargo, no additional info (79)"}, textCase{85, "Tanker, reserved (85)"}, textCase{90, "Other (90)"},
    textCase{99, "Other, no additional info (99)"}, textCase{100, "Unknown (100)"}, textCase{255, "Unknown (255)"}));

class NavigationStatusText : public ::testing::TestWithParam<textCase> {};
TEST_P(NavigationStatusText, NamesTheCode)
{
    EXPECT_EQ(toString(lxais::positionReportA_t::navigationStatusCode_t(GetParam().code)), GetParam().text);
}
// 15 has its own text; 16 lies past the named codes and gives Unknown.
INSTANTIATE_TEST_SUITE_P(, NavigationStatusText, ::testing::Values(
    textCase{0, "Under way using engine (0)"}, textCase{3, "Restricted manuverability (3)"},
    textCase{8, "Underway sailing (8)"}, textCase{9, "Reserved (9)"}, textCase{14, "Reserved (14)"},
    textCase{15, "Undefined (15)"}, textCase{16, "Unknown (16)"}));

TEST(AisDeviceInfo, KnownToTheConsoleOnceRegistered)
{
    deviceInfoAis_t::registerKind();
    // The kind is found by its type word only once registerKind has run.
    const deviceInfo_t* info = allDeviceInfo_t::instance().findByNewType("ais");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->displayName, "AIS");
    EXPECT_EQ(info->capabilities, 0x6000u);
    EXPECT_EQ(info->kindNumber, 4u);
    EXPECT_EQ(info->defaultBaud, 9600u);
}
