#include <blended_protocol/deviceInfoBlended.h>
#include <blended_protocol/messages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>
#include <vorn/strings.h>

#include <gtest/gtest.h>

#include "goldenFixture.h"
#include "kindTable.h"

#include <functional>
#include <memory>

using namespace vorn;
using namespace vorn::blended;

namespace {
using bytes_t = std::vector<uint8_t>;
using msgPtr = std::unique_ptr<msg_t>;

positionTargetConfig_t target(const char* name, double lat, double lon, float acc)
{
    positionTargetConfig_t t;
    t.name = name;
    t.latitude = lat;
    t.longitude = lon;
    t.accuracy = acc;
    return t;
}

template <class M, class F>
msgPtr make(F fill)
{
    auto m = std::make_unique<M>();
    fill(*m);
    return m;
}

// The messages of messages.hex, built from the values its comments give.
std::map<std::string, std::function<msgPtr()>> goldenBuilders()
{
    return {
        {"query", [] { return make<queryMsg_t>([](auto& m) { m.queryId = 19; }); }},
        {"updateRate", [] { return make<updateRateMsg_t>([](auto& m) { m.rate = 2.0; }); }},
        {"status", [] { return make<statusMsg_t>([](auto& m) {
             m.status.time = 1.5;
             auto& s = m.status.solutions[solutionHeading];
             inputState_t in;
             in.status = inputUsed;
             in.details.setDetail(0);
             in.details.setDetail(9);
             in.weight = 0.5f;
             in.values[paramHeading] = 0.5;
             s.inputs[inputId_t(4)] = in;
             s.parameters[paramHeading] = 0.25;
         }); }},
        {"roll", [] { return make<rollMsg_t>([](auto& m) { m.time = 1.5; m.port = 7; m.value = 0.25f; }); }},
        {"position", [] { return make<positionMsg_t>([](auto& m) { m.time = 2.0; m.port = 1; m.latitude = 0.5; m.longitude = -1.0; }); }},
        {"fixMode", [] { return make<fixModeMsg_t>([](auto& m) { m.time = 1.5; m.port = 2; m.mode = 4; }); }},
        {"height", [] { return make<heightMsg_t>([](auto& m) { m.time = 1.5; m.port = 2; m.value = 10.0; }); }},
        {"rangeBearing", [] { return make<rangeBearingMsg_t>([](auto& m) {
             m.time = 2.0; m.port = 9; m.target = "T1"; m.range = 100.0; m.bearing = 0.5; }); }},
        {"targetDepth", [] { return make<targetDepthMsg_t>([](auto& m) { m.time = 1.5; m.port = 9; m.target = "AB"; m.depth = 10.0; }); }},
        {"inputForbid", [] { return make<inputForbidMsg_t>([](auto& m) {
             m.solution = solutionPosition;
             m.inputs = {inputId_t(3, "X"), inputId_t(1, "Z"), inputId_t(3)};
         }); }},
        {"inputForbidEmpty", [] { return make<inputForbidMsg_t>([](auto& m) { m.solution = solutionHeave; }); }},
        {"resetSources", [] { return make<resetSourcesMsg_t>([](auto&) {}); }},
        {"removeSource", [] { return make<removeSourceMsg_t>([](auto& m) { m.kind = sourcePosition; m.sourceId = 258; }); }},
        {"attitudeSourceConfig", [] { return make<attitudeSourceConfigMsg_t>([](auto& m) {
             m.sourceId = 1; m.config.port = 5; m.config.pitchCorrection = 0.5; m.config.rollCorrection = -1.0; }); }},
        {"createHeadingSource", [] { return make<createHeadingSourceMsg_t>([](auto& m) { m.config.correction = 0.25; }); }},
        {"createPositionSource", [] { return make<createPositionSourceMsg_t>([](auto& m) {
             auto* c = new rangeBearingSourceConfig_t;
             c->port = 3; c->xOffset = 1.0; c->yOffset = -1.0; c->zOffset = 0.5;
             m.setConfig(c);
             m.targets = {target("T", 0.5, -1.0, 2.0f)};
         }); }},
        {"createUsblSource", [] { return make<createPositionSourceMsg_t>([](auto& m) { m.setConfig(new usblSourceConfig_t); }); }},
        {"gpsSourceConfig", [] { return make<positionSourceConfigMsg_t>([](auto& m) {
             auto* c = new gpsSourceConfig_t;
             c->port = 3;
             m.setConfig(c);
         }); }},
        {"lblSourceConfig", [] { return make<positionSourceConfigMsg_t>([](auto& m) {
             auto* c = new lblSourceConfig_t;
             c->port = 4;
             c->target = target("L1", 0.5, 1.0, 0.5f);
             m.sourceId = 2;
             m.setConfig(c);
         }); }},
        {"positionTargetConfig", [] { return make<positionTargetConfigMsg_t>([](auto& m) {
             m.sourceId = 1; m.targetId = 2; m.config = target("T", 0.5, -1.0, 2.0f); }); }},
        {"removePositionTarget", [] { return make<removePositionTargetMsg_t>([](auto& m) { m.sourceId = 1; m.targetId = 2; }); }},
    };
}

msgPtr decode(const bytes_t& bytes)
{
    msg_decoder_t dec(bytes.data(), bytes.size());
    return msgPtr(decodeMessage(dec));
}
}

TEST(BlendedMessages, EncodeToTheHandWrittenBytes)
{
    const auto golden = loadGoldenMessages();
    const auto builders = goldenBuilders();
    ASSERT_EQ(golden.size(), builders.size());
    for (const auto& [name, build] : builders) {
        ASSERT_TRUE(golden.count(name)) << name;
        EXPECT_EQ(encodeMessage(*build()), golden.at(name)) << name;
    }
}

TEST(BlendedMessages, HandWrittenBytesDecodeBackToTheSameMessage)
{
    for (const auto& [name, bytes] : loadGoldenMessages()) {
        msgPtr m = decode(bytes);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(encodeMessage(*m), bytes) << name;
    }
    // A few fields read directly, so that a symmetric mistake in both directions shows.
    const auto golden = loadGoldenMessages();
    auto forbid = decode(golden.at("inputForbid"));
    auto* f = dynamic_cast<inputForbidMsg_t*>(forbid.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->solution, solutionPosition);
    EXPECT_EQ(std::vector<inputId_t>(f->inputs.begin(), f->inputs.end()),
              (std::vector<inputId_t>{inputId_t(1, "Z"), inputId_t(3), inputId_t(3, "X")}));
    auto lbl = decode(golden.at("lblSourceConfig"));
    auto* l = dynamic_cast<positionSourceConfigMsg_t*>(lbl.get());
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->config(), nullptr);
    EXPECT_EQ(l->config()->positionSourceType(), positionSourceLbl);
    EXPECT_EQ(static_cast<lblSourceConfig_t*>(l->config())->target.name, "L1");
    auto usbl = decode(golden.at("createUsblSource"));
    auto* u = dynamic_cast<createPositionSourceMsg_t*>(usbl.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->config()->positionSourceType(), positionSourceUsbl);
    EXPECT_TRUE(u->targets.empty());
    auto status = decode(golden.at("status"));
    auto* s = dynamic_cast<statusMsg_t*>(status.get());
    ASSERT_NE(s, nullptr);
    double v = 0;
    EXPECT_TRUE(s->status.solutions[solutionHeading].getParameter(paramHeading, v));
    EXPECT_EQ(v, 0.25);
    EXPECT_FALSE(s->status.solutions[solutionRoll].getParameter(paramRoll, v));
    EXPECT_EQ(s->status.solutions[solutionHeading].inputs.at(inputId_t(4)).details.strings(),
              (std::vector<std::string>{"No position data", "Calibrating"}));
}

// Every message, built with values that are not its defaults, survives a
// trip through its bytes.
TEST(BlendedMessages, EveryMessageRoundTrips)
{
    std::vector<msgPtr> all;
    for (const auto& [name, build] : goldenBuilders())
        all.push_back(build());
    all.push_back(make<pitchMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = -0.125f; }));
    all.push_back(make<heaveMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = 1.5f; }));
    all.push_back(make<headingMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = 6.0f; }));
    all.push_back(make<courseMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = 1.0f; }));
    all.push_back(make<speedMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = 4.5f; }));
    all.push_back(make<hdopMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.value = 0.9f; }));
    all.push_back(make<vesselOffsetsMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.target = "a"; m.starboardOffset = 1; m.forwardOffset = 2; }));
    all.push_back(make<cardinalOffsetsMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.target = "b"; m.northOffset = 3; m.eastOffset = 4; }));
    all.push_back(make<targetAccuracyMsg_t>([](auto& m) { m.time = 3; m.port = 1; m.target = "c"; m.accuracy = 0.7; }));
    all.push_back(make<createAttitudeSourceMsg_t>([](auto& m) { m.config.port = 2; m.config.rollCorrection = 0.1; }));
    all.push_back(make<headingSourceConfigMsg_t>([](auto& m) { m.sourceId = 9; m.config.nominalAccuracy = 0.3; }));
    all.push_back(make<createPositionTargetMsg_t>([](auto& m) { m.sourceId = 4; m.config = target("n", 0.1, 0.2, 0.3f); }));
    std::set<uint32_t> ids;
    for (const auto& m : all) {
        ids.insert(m->id());
        const bytes_t bytes = encodeMessage(*m);
        ASSERT_FALSE(bytes.empty()) << m->id();
        msgPtr back = decode(bytes);
        ASSERT_TRUE(back) << m->id();
        EXPECT_EQ(back->id(), m->id());
        EXPECT_EQ(encodeMessage(*back), bytes) << m->id();
    }
    EXPECT_EQ(ids.size(), 30u);
}

TEST(BlendedMessages, ShortBodiesHaveNoEffect)
{
    for (const auto& [name, bytes] : loadGoldenMessages()) {
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(decode(bytes_t(bytes.begin(), bytes.begin() + n)), nullptr) << name << " cut to " << n;
    }
    // Decoding a short body into an existing message leaves it as it was.
    const auto golden = loadGoldenMessages();
    auto msg = goldenBuilders().at("lblSourceConfig")();
    const bytes_t before = encodeMessage(*msg);
    const bytes_t& other = golden.at("gpsSourceConfig");
    msg_decoder_t dec(other.data(), other.size() - 1);
    EXPECT_FALSE(dec.decode(*msg));
    EXPECT_EQ(encodeMessage(*msg), before);
}

TEST(BlendedMessages, ValuesOutsideTheirRangeDropTheMessage)
{
    const auto golden = loadGoldenMessages();
    struct badByte { const char* name; size_t offset; uint8_t value; };
    const badByte cases[] = {
        {"createPositionSource", 12, 4},     // position source type 4 has no record
        {"createPositionSource", 12, 200},
        {"lblSourceConfig", 16, 4},
        {"gpsSourceConfig", 16, 255},
        {"inputForbid", 12, 8},               // solution ids are 0 to 7
        {"removeSource", 12, 3},              // source kinds are 0 to 2
    };
    for (const auto& c : cases) {
        bytes_t b = golden.at(c.name);
        b[c.offset] = c.value;
        EXPECT_EQ(decode(b), nullptr) << c.name << " byte " << c.offset;
    }
    // A receiver that decodes into its own message keeps its configuration.
    positionSourceConfigMsg_t held;
    held.setConfig(new usblSourceConfig_t);
    bytes_t b = golden.at("lblSourceConfig");
    b[16] = 7;
    msg_decoder_t dec(b.data(), b.size());
    EXPECT_FALSE(dec.decode(held));
    ASSERT_NE(held.config(), nullptr);
    EXPECT_EQ(held.config()->positionSourceType(), positionSourceUsbl);
}

TEST(BlendedMessages, UnknownIdsAndCategoriesAreNotDecoded)
{
    bytes_t b = loadGoldenMessages().at("resetSources");
    for (uint8_t id : {0, 31, 200}) {
        b[4] = id;
        EXPECT_EQ(decode(b), nullptr) << int(id);
    }
    b[4] = 20;
    b[0] = 2;
    EXPECT_EQ(decode(b), nullptr);
}

TEST(BlendedMessages, SendersRefuseCollectionsOfMoreThan255)
{
    auto forbidWith = [](size_t n) {
        inputForbidMsg_t m;
        for (size_t i = 0; i < n; ++i)
            m.inputs.insert(inputId_t(uint8_t(i % 256), std::to_string(i)));
        return encodeMessage(m);
    };
    EXPECT_FALSE(forbidWith(255).empty());
    EXPECT_TRUE(forbidWith(256).empty());

    createPositionSourceMsg_t create;
    create.setConfig(new rangeBearingSourceConfig_t);
    create.targets.resize(256);
    EXPECT_TRUE(encodeMessage(create).empty());
    create.targets.resize(255);
    EXPECT_FALSE(encodeMessage(create).empty());

    statusMsg_t status;
    for (int i = 0; i < 256; ++i)
        status.status.solutions[solutionSpeed].inputs[inputId_t(1, std::to_string(i))] = {};
    EXPECT_TRUE(encodeMessage(status).empty());

    createPositionSourceMsg_t noConfig;   // nothing to send without a configuration
    EXPECT_TRUE(encodeMessage(noConfig).empty());
}

TEST(BlendedMessages, OwnedConfigurationsAreClonedOnCopy)
{
    positionSourceConfigMsg_t a;
    positionSourceConfigMsg_t empty(a);
    EXPECT_EQ(empty.config(), nullptr);
    auto* gps = new gpsSourceConfig_t;
    gps->highQualityAccuracy = 2.5f;
    a.setConfig(gps);
    a.setConfig(new gpsSourceConfig_t(*gps));   // replaces (and frees) the held one
    positionSourceConfigMsg_t b(a);
    ASSERT_NE(b.config(), nullptr);
    EXPECT_NE(b.config(), a.config());
    EXPECT_EQ(*static_cast<gpsSourceConfig_t*>(b.config()), *static_cast<gpsSourceConfig_t*>(a.config()));
    createPositionSourceMsg_t c, d;
    c.setConfig(new lblSourceConfig_t);
    c.targets.resize(2);
    d = c;
    EXPECT_NE(d.config(), c.config());
    EXPECT_EQ(d.config()->positionSourceType(), positionSourceLbl);
    EXPECT_EQ(d.targets.size(), 2u);
}

TEST(BlendedValues, InputIdsOrderByPortThenName)
{
    EXPECT_NE(inputId_t(3), inputId_t(3, "A"));
    EXPECT_TRUE(inputId_t(3) < inputId_t(3, "A"));
    EXPECT_TRUE(inputId_t(2, "Z") < inputId_t(3));
    EXPECT_TRUE(inputId_t(3, "A") < inputId_t(3, "B"));
    EXPECT_FALSE(inputId_t(3, "B") < inputId_t(3, "B"));
    EXPECT_EQ(inputId_t().port, 255);

    inputState_t s;
    s.deltas[paramPositionX] = -2.0;
    double v = 7;
    EXPECT_FALSE(s.getValue(paramPositionX, v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(s.getDelta(paramPositionX, v));
    EXPECT_EQ(v, -2.0);

    inputDetails_t d;
    d.setDetail(11);
    d.setDetail(20);   // no text
    d.setDetail(4);
    EXPECT_EQ(d.strings(), (std::vector<std::string>{"Failed to convert lat/lon to X/Y", "Using fallback measurement accuracy"}));
    d.clearDetail(11);
    EXPECT_TRUE(d.testDetail(20));
    EXPECT_EQ(d.flags(), (1u << 20) | (1u << 4));
    d.clearAll();
    EXPECT_EQ(d.flags(), 0u);
}

TEST(BlendedValues, SolutionNames)
{
    struct nameCase { unsigned id; const char* display; const char* config; };
    const nameCase cases[] = {
        {0, "Roll", "roll"}, {1, "Pitch", "pitch"}, {2, "Heave", "heave"}, {3, "Heading", "heading"},
        {4, "Course", "course"}, {5, "Speed", "speed"}, {6, "Position", "position"},
        {7, "Height", "ellipsoidal_height"}, {8, Unknown_str, Unknown_str}, {255, Unknown_str, Unknown_str},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toString(solutionId_t(c.id)), c.display);
        EXPECT_EQ(toConfigString(solutionId_t(c.id)), c.config);
    }
}

TEST(BlendedKind, DeviceInformationMatchesTheKindTable)
{
    const deviceInfoBlended_t* info = deviceInfoBlended_t::instance();
    EXPECT_EQ(info, deviceInfoBlended_t::instance());
    expectMatchesKindTable(*info);
    ASSERT_EQ(info->alarms.size(), 8u);
    EXPECT_EQ(info->alarms[deviceInfoBlended_t::alarmSourceWithoutDevice].text,
              "One or more sources has no device configured");
}
