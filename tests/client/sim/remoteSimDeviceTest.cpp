// The simulator's console model: its messages against hand-written bytes,
// the mirror that follows only the engine, and the settings round trip.
#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <vorn-message-sim1/simMessages.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include "goldenFixture.h"

#include <numbers>

using namespace vorn_common_qt;

namespace {
using bytes_t = std::vector<uint8_t>;

// Parses the fixture file on the first call only and keeps the map for every later test in the
// process. Callers look names up with at(), so a name the file lacks throws instead of comparing
// against an empty message.
const std::map<std::string, bytes_t>& golden()
{
    static const auto messages = loadGoldenMessages("sim/messages.hex");
    return messages;
}
// Copies one fixture into a QByteArray so it can be compared with what the controller sends and
// delivered back to it unchanged.
QByteArray goldenQ(const std::string& name)
{
    const bytes_t& b = golden().at(name);
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

// The configuration of the "config" fixture line.
simConfig_t fixtureConfig()
{
    simConfig_t c;
    c.startLatitude = 0.5;
    c.startLongitude = -1.0;
    c.mode = simModeVessel;
    // These six values must match the vessel part encoded in the config fixture. The third and
    // fifth are the ones SettingsRoundTrip reads back as maxHeadingChange and speedChangeInterval.
    c.vesselMode = {0.25f, 5, 0.034906585f, 1.03f, 7, 0.05f};
    c.statsMin = 0.1;
    c.statsMax = 0.5;
    c.targets.push_back({3, 0.5, -1.0, "T3"});
    return c;
}

class SimModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connected before the device exists, so every message the model emits is captured in
        // order into sent.
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(m); });
        // The kind must be registered before addDevice so the controller builds a sim model. If it
        // built any other type, qobject_cast gives null and the assertion ends the test.
        deviceInfoSim_t::registerKind();
        model = qobject_cast<remoteSimDevice_t*>(controller.addDevice(4, "sim", deviceInfoSim_t::instance()));
        ASSERT_NE(model, nullptr);
    }
    remoteController_t controller;
    remoteSimDevice_t* model = nullptr;
    std::vector<QByteArray> sent;
};
}

TEST_F(SimModel, SendsTheFixtureBytes)
{
    // Three requests and two configurations give exactly five messages, compared in the order they
    // were made.
    model->queryConfig();
    model->changeHeading(-0.25);
    model->changeSpeed(0.5);
    EXPECT_TRUE(model->setConfig(fixtureConfig()));
    simConfig_t noTargets = fixtureConfig();
    noTargets.targets.clear();
    model->setConfig(noTargets);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], goldenQ("query"));
    EXPECT_EQ(sent[1], goldenQ("headingChange"));
    EXPECT_EQ(sent[2], goldenQ("speedChange"));
    EXPECT_EQ(sent[3], goldenQ("config"));
    EXPECT_EQ(sent[4], goldenQ("configNoTargets"));
    EXPECT_FALSE(model->configValid()) << "sending changes no mirror";
    EXPECT_EQ(model->config(), simConfig_t());
}

TEST_F(SimModel, MirrorFollowsTheEngine)
{
    int updates = 0;
    QObject::connect(model, &remoteSimDevice_t::configUpdated, [&] { ++updates; });
    // Port 4 routes the bytes to this model, and each accepted config fires configUpdated once, so
    // two deliveries give two updates.
    controller.deliverDeviceMessage(4, goldenQ("config"));
    EXPECT_TRUE(model->configValid());
    EXPECT_EQ(model->config(), fixtureConfig());
    controller.deliverDeviceMessage(4, goldenQ("configNoTargets"));
    EXPECT_TRUE(model->config().targets.empty()) << "a count of 0 empties the list";
    EXPECT_EQ(updates, 2);

    // Other ids, and bodies that end early, change nothing.
    controller.deliverDeviceMessage(4, goldenQ("headingChange"));
    // Chopping 1 to 19 bytes off the full config ends the body early at many points. None may be
    // taken, so the mirror keeps the empty-target state of the second delivery and no update
    // fires.
    for (int cut = 1; cut < 20; ++cut) {
        QByteArray b = goldenQ("config");
        b.chop(cut);
        controller.deliverDeviceMessage(4, b);
    }
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(model->config().targets.empty());
    EXPECT_EQ(model->config().mode, simModeVessel);
}

TEST_F(SimModel, TooManyTargetsAreRefused)
{
    simConfig_t c;
    // A list of 256 targets overflows the single count byte, so setConfig returns false before
    // sending anything. 255 is the largest count accepted.
    c.targets.resize(256);
    EXPECT_FALSE(model->setConfig(c));
    EXPECT_TRUE(sent.empty()) << "a count that does not fit its byte is not sent";
    c.targets.resize(255);
    EXPECT_TRUE(model->setConfig(c));
    ASSERT_EQ(sent.size(), 1u);
    // Decoding the sent bytes with the console's own decoder checks that all 255 targets really
    // travel, not just that setConfig returned true.
    msgDecoder_t dec(sent[0]);
    const simConfigMsg_t back(dec);
    ASSERT_TRUE(dec.ok());
    EXPECT_EQ(back.config.targets.size(), 255u);
}

// A description is bounded in bytes of its UTF-8 text, as in the engine: a
// longer one travels cut at the last whole character within 30 bytes, and a
// message carrying a longer one is refused.
struct descriptionCase {
    friend void PrintTo(const descriptionCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    QString given;
    QString travels;
};
class SimDescription : public SimModel, public ::testing::WithParamInterface<descriptionCase> {};

TEST_P(SimDescription, IsBoundedInBytesOfWholeCharacters)
{
    const descriptionCase& c = GetParam();
    simConfig_t config;
    config.targets.push_back({1, 0.5, -1.0, c.given});
    ASSERT_TRUE(model->setConfig(config));
    // The second message is the same config with an empty description, so it ends in a zero u32
    // count and no text. Dropping those last four bytes leaves everything before the description.
    config.targets[0].description.clear();
    ASSERT_TRUE(model->setConfig(config));
    ASSERT_EQ(sent.size(), 2u);
    // The body ends with the description: u32 byte count, then the bytes.
    auto withDescription = [&](const QByteArray& utf8) {
        QByteArray b = sent[1];
        b.chop(4);
        const quint32 n = quint32(utf8.size());
        // The count is written low byte first. For eacute16 the text that travels is 15 é of two
        // bytes each, so n is 30 and the bytes are 30, 0, 0, 0.
        const char count[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
        return b + QByteArray(count, 4) + utf8;
    };
    // The message built from the given text must equal that prefix plus the cut text, so the model
    // cuts before encoding.
    EXPECT_EQ(sent[0], withDescription(c.travels.toUtf8()));

    // From the engine: up to 30 bytes taken whole, a longer one refused.
    ASSERT_TRUE(controller.deliverDeviceMessage(4, withDescription(c.given.toUtf8())));
    EXPECT_EQ(model->configValid(), c.given == c.travels);
    if (model->configValid()) {
        EXPECT_EQ(model->config().targets[0].description, c.given);
    }
}

// In ascii29eacute, the 29 x plus the two-byte é make 31 bytes. Keeping 30 would split the é, so
// the cut falls after the 29 x and only they travel.
INSTANTIATE_TEST_SUITE_P(, SimDescription, ::testing::Values(
    descriptionCase{"ascii30", QString(30, 'x'), QString(30, 'x')},
    descriptionCase{"ascii31", QString(31, 'x'), QString(30, 'x')},
    descriptionCase{"eacute15", QString(15, QChar(0xe9)), QString(15, QChar(0xe9))},   // 30 bytes
    descriptionCase{"eacute16", QString(16, QChar(0xe9)), QString(15, QChar(0xe9))},   // 32 bytes
    descriptionCase{"ascii29eacute", QString(29, 'x') + QChar(0xe9), QString(29, 'x')}),   // never half a character
    [](const ::testing::TestParamInfo<descriptionCase>& info) { return std::string(info.param.name); });

TEST(SimConfig, SettingsRoundTrip)
{
    for (simMode_t mode : {simModeRandom, simModeVessel}) {
        simConfig_t c = fixtureConfig();
        c.mode = mode;
        c.startLatitude = 0.4799655442984406;   // 27.5 degrees
        // A second target with long fractional coordinates and an empty description checks that
        // targets keep their order and that an empty text comes back empty.
        c.targets.push_back({9, -0.1234567890123, 2.9876543210987, ""});
        lxconfig::config_t cfg;
        c.save(cfg, "sim_");
        simConfig_t back;
        back.load(cfg, "sim_");
        EXPECT_EQ(back.mode, mode);
        EXPECT_EQ(back.targets.size(), 2u);
        EXPECT_NEAR(back.startLatitude, c.startLatitude, 1e-12) << "radians keep their precision";
        EXPECT_NEAR(back.targets[1].longitude, 2.9876543210987, 1e-12);
        // A float field, so the tolerance is float-sized rather than the 1e-12 used for the double
        // radians.
        EXPECT_NEAR(back.vesselMode.maxHeadingChange, 0.034906585f, 1e-7);
        EXPECT_EQ(back.vesselMode.speedChangeInterval, 7u);
        EXPECT_EQ(back.targets[0].description, "T3");
    }
}

TEST(SimConfig, SettingsKeysAndPartialTargets)
{
    lxconfig::config_t cfg;
    // Targets 0 and 2 are given but 1 is not, and most vessel keys are absent.
    cfg.fromText("s_mode=vessel\ns_vessel_mode_speed_change_interval=9\n"
                 "s_range_bearing_target_0_target_number=4\ns_range_bearing_target_0_latitude=0.1\n"
                 "s_range_bearing_target_0_longitude=0.2\n"
                 "s_range_bearing_target_2_target_number=5\ns_range_bearing_target_2_latitude=0.1\n"
                 "s_range_bearing_target_2_longitude=0.2\ns_range_bearing_target_2_description=late\n");
    simConfig_t c;
    c.load(cfg, "s_");
    EXPECT_EQ(c.mode, simModeVessel);
    EXPECT_EQ(c.vesselMode.speedChangeInterval, 9u);
    EXPECT_EQ(c.vesselMode.headingChangeInterval, 5u) << "missing keys keep the defaults";
    ASSERT_EQ(c.targets.size(), 1u) << "target 1 is missing, so target 2 is not read";
    EXPECT_EQ(c.targets[0].targetNumber, 4u);
    // Target 0 has no description key, so its description stays empty.
    EXPECT_TRUE(c.targets[0].description.isEmpty());

    cfg.setValue("s_mode", std::string("fast"));
    c.load(cfg, "s_");
    EXPECT_EQ(c.mode, simModeVessel) << "an unknown mode text leaves the mode";

    // Saving writes every field: the full vessel block even where values came from defaults, and
    // all four keys of the one target, including its empty description.
    lxconfig::config_t out;
    c.save(out, "s_");
    EXPECT_EQ(out.keys(), (std::vector<std::string>{
        "s_latitude", "s_longitude", "s_mode", "s_vessel_mode_initial_heading",
        "s_vessel_mode_heading_change_interval", "s_vessel_mode_max_heading_change", "s_vessel_mode_initial_speed",
        "s_vessel_mode_speed_change_interval", "s_vessel_mode_max_speed_change", "s_pr_stats_min", "s_pr_stats_max",
        "s_range_bearing_target_0_target_number", "s_range_bearing_target_0_latitude",
        "s_range_bearing_target_0_longitude", "s_range_bearing_target_0_description"}));
}

TEST(SimConfig, ModeTexts)
{
    EXPECT_EQ(toString(simModeRandom), "Random");
    EXPECT_EQ(toString(simModeVessel), "Vessel");
    // An out-of-range mode displays as Unknown, yet its settings text falls back to random.
    EXPECT_EQ(toString(simMode_t(7)), "Unknown");
    EXPECT_EQ(toConfigString(simMode_t(7)), "random");
    const deviceInfoSim_t& info = deviceInfoSim_t::instance();
    EXPECT_EQ(info.typeName, "sim");
    EXPECT_EQ(info.capabilities, 0x6AFEu);
    EXPECT_EQ(info.qualityNames.size(), 8);
    // This test has no fixture, so it registers the kind itself before looking it up by type name
    // in the shared device list.
    deviceInfoSim_t::registerKind();
    const deviceInfo_t* known = allDeviceInfo_t::instance().findByNewType("sim");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->displayName, "Simulator");
}
