/*
 * Checks that the console's blended message classes and the engine's codec agree byte for byte.
 * Hand-written golden messages must decode and re-encode unchanged, and messages built on the
 * console must reproduce them. Every message id must round-trip both ways between the engine's and
 * the console's codecs. Any truncated body or single damaged byte must decode to no message, and a
 * failed decode into an existing message must leave it untouched. Senders must produce empty bytes
 * when a collection exceeds 255 entries.
 */
#include <vorn-message-blended1/blendedMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <gtest/gtest.h>

#include "engineSamples.h"
#include "goldenFixture.h"

#include <memory>
#include <set>

namespace cq = vorn_common_qt;

namespace {
using bytes_t = std::vector<uint8_t>;
using consolePtr = std::unique_ptr<cq::msg_t>;

// The two helpers copy between the engine's byte vectors and Qt's QByteArray, so both codecs can
// be fed the same bytes; the size is cast to qsizetype for the QByteArray constructor.
QByteArray toQ(const bytes_t& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }
bytes_t fromQ(const QByteArray& q) { return bytes_t(q.begin(), q.end()); }

// Returns null when decodeBlendedMessage yields no message; the malformed-input test relies on
// this to compare against nullptr. The unique_ptr takes ownership of the decoded object.
consolePtr consoleDecode(const bytes_t& bytes)
{
    cq::msgDecoder_t dec(toQ(bytes));
    return consolePtr(cq::decodeBlendedMessage(dec));
}

// The engine-side counterpart of consoleDecode, reading from the raw buffer and size.
std::unique_ptr<vorn::msg_t> engineDecode(const bytes_t& bytes)
{
    vorn::msg_decoder_t dec(bytes.data(), bytes.size());
    return std::unique_ptr<vorn::msg_t>(vorn::blended::decodeMessage(dec));
}

cq::blendedPositionTargetConfig_t target(const char* name, double lat, double lon, float acc)
{
    cq::blendedPositionTargetConfig_t t;
    t.name = name;
    t.latitude = lat;
    t.longitude = lon;
    t.accuracy = acc;
    return t;
}

// Builds an M, lets the lambda set its fields, and returns it through the base msg_t pointer, so
// messages of different types can share one vector.
template <class M, class F>
consolePtr make(F fill)
{
    auto m = std::make_unique<M>();
    fill(*m);
    return m;
}

// One console message of every id, with values that are not the defaults.
std::vector<consolePtr> consoleMessages()
{
    // Thirty messages, one per id, which the console-to-engine test counts. The status entry
    // covers a used input with weight, an input parameter, a delta, a rejected input and a
    // solution parameter.
    std::vector<consolePtr> all;
    all.push_back(make<cq::blendedQueryMsg_t>([](auto& m) { m.queryId = 2; }));
    all.push_back(make<cq::blendedUpdateRateMsg_t>([](auto& m) { m.rate = 5.0; }));
    all.push_back(make<cq::blendedStatusMsg_t>([](auto& m) {
        m.status.time = 99.5;
        auto& pos = m.status.solutions[cq::blendedSolutionPosition];
        pos.setInputUsed(cq::blendedInputId_t(2, "T1"), 0.75f);
        pos.setInputParameter(cq::blendedInputId_t(2, "T1"), cq::blendedParamPositionX, 10.5);
        pos.setParamDelta(cq::blendedInputId_t(2, "T1"), cq::blendedParamAlongShipDiff, -0.5);
        pos.setInputRejected(cq::blendedInputId_t(1));
        pos.parameters[cq::blendedParamPositionY] = 3.0;
    }));
    all.push_back(make<cq::blendedRollMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 0.01f; }));
    all.push_back(make<cq::blendedPitchMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = -0.02f; }));
    all.push_back(make<cq::blendedHeaveMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 0.3f; }));
    all.push_back(make<cq::blendedHeadingMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 3.1f; }));
    all.push_back(make<cq::blendedCourseMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 3.2f; }));
    all.push_back(make<cq::blendedSpeedMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 7.5f; }));
    all.push_back(make<cq::blendedPositionMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.latitude = 0.4; m.longitude = -1.6; }));
    all.push_back(make<cq::blendedHdopMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 1.1f; }));
    all.push_back(make<cq::blendedFixModeMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.mode = 5; }));
    all.push_back(make<cq::blendedHeightMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.value = 31.25; }));
    all.push_back(make<cq::blendedRangeBearingMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.target = "r"; m.range = 5; m.bearing = 1; }));
    all.push_back(make<cq::blendedVesselOffsetsMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.target = "v"; m.starboardOffset = 1; m.forwardOffset = 2; }));
    all.push_back(make<cq::blendedCardinalOffsetsMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.target = "c"; m.northOffset = 3; m.eastOffset = 4; }));
    all.push_back(make<cq::blendedTargetAccuracyMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.target = "a"; m.accuracy = 0.5; }));
    all.push_back(make<cq::blendedTargetDepthMsg_t>([](auto& m) { m.time = 1; m.port = 2; m.target = "d"; m.depth = 40; }));
    all.push_back(make<cq::blendedInputForbidMsg_t>([](auto& m) {
        m.solution = cq::blendedSolutionHeading;
        m.inputs = {cq::blendedInputId_t(4), cq::blendedInputId_t(4, "x")};
    }));
    // A message with no fields still has to round-trip.
    all.push_back(make<cq::blendedResetSourcesMsg_t>([](auto&) {}));
    all.push_back(make<cq::blendedRemoveSourceMsg_t>([](auto& m) { m.kind = cq::blendedSourceHeading; m.sourceId = 70000; }));
    all.push_back(make<cq::blendedCreateAttitudeSourceMsg_t>([](auto& m) { m.config.port = 1; m.config.pitchCorrection = 0.2; }));
    all.push_back(make<cq::blendedAttitudeSourceConfigMsg_t>([](auto& m) { m.sourceId = 3; m.config.rollCorrection = -0.2; }));
    all.push_back(make<cq::blendedCreateHeadingSourceMsg_t>([](auto& m) { m.config.port = 6; m.config.nominalAccuracy = 0.5; }));
    all.push_back(make<cq::blendedHeadingSourceConfigMsg_t>([](auto& m) { m.sourceId = 4; m.config.correction = 0.1; }));
    all.push_back(make<cq::blendedCreatePositionSourceMsg_t>([](auto& m) {
        auto* gps = new cq::blendedGpsSourceConfig_t;
        gps->port = 8;
        gps->lowQualityAccuracy = 12.5f;
        m.setConfig(gps);
        m.targets = {target("a", 0.1, 0.2, 1.0f), target("b", 0.3, 0.4, 2.0f)};
    }));
    all.push_back(make<cq::blendedPositionSourceConfigMsg_t>([](auto& m) {
        auto* lbl = new cq::blendedLblSourceConfig_t;
        lbl->target = target("x", 0.5, 0.6, 0.7f);
        m.sourceId = 11;
        m.setConfig(lbl);
    }));
    all.push_back(make<cq::blendedCreatePositionTargetMsg_t>([](auto& m) { m.sourceId = 2; m.config = target("n", 1, 2, 3); }));
    all.push_back(make<cq::blendedPositionTargetConfigMsg_t>([](auto& m) { m.sourceId = 2; m.targetId = 5; m.config = target("m", 1, 2, 3); }));
    all.push_back(make<cq::blendedRemovePositionTargetMsg_t>([](auto& m) { m.sourceId = 2; m.targetId = 5; }));
    return all;
}
}

// Every golden entry must decode and re-encode to exactly its bytes; three entries are then
// checked field by field, so decoding cannot merely pass bytes through.
TEST(BlendedConsoleMessages, HandWrittenBytesDecodeAndEncodeAgain)
{
    for (const auto& [name, bytes] : loadGoldenMessages()) {
        consolePtr m = consoleDecode(bytes);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(fromQ(m->toBytes()), bytes) << name;
    }
    const auto golden = loadGoldenMessages();
    auto rb = consoleDecode(golden.at("rangeBearing"));
    auto* r = dynamic_cast<cq::blendedRangeBearingMsg_t*>(rb.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->time, 2.0);
    EXPECT_EQ(r->port, 9);
    EXPECT_EQ(r->target, QByteArray("T1"));
    EXPECT_EQ(r->range, 100.0);
    EXPECT_EQ(r->bearing, 0.5);
    auto att = consoleDecode(golden.at("attitudeSourceConfig"));
    auto* a = dynamic_cast<cq::blendedAttitudeSourceConfigMsg_t*>(att.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->config.pitchCorrection, 0.5);
    EXPECT_EQ(a->config.rollCorrection, -1.0);
    auto st = consoleDecode(golden.at("status"));
    auto* s = dynamic_cast<cq::blendedStatusMsg_t*>(st.get());
    ASSERT_NE(s, nullptr);
    // at() throws when input 4 is missing, which gtest reports as a failure rather than reading a
    // default entry.
    const auto& in = s->status.solutions[cq::blendedSolutionHeading].inputs.at(cq::blendedInputId_t(4));
    EXPECT_EQ(in.status, cq::blendedInputUsed);
    EXPECT_EQ(in.weight, 0.5f);
    // The two detail flags set in the golden status come back as their display texts, in this
    // order.
    EXPECT_EQ(in.details.strings(), (QStringList{"No position data", "Calibrating"}));
}

// Each message here is built by hand and must encode to the golden bytes, so field order and
// layout are fixed by those files rather than by the decoder.
TEST(BlendedConsoleMessages, ConsoleBuiltMessagesMatchTheHandWrittenBytes)
{
    const auto golden = loadGoldenMessages();
    cq::blendedInputForbidMsg_t forbid;
    forbid.solution = cq::blendedSolutionPosition;
    // The inputs are inserted out of order, but the set sorts them by port and then name: (1,"Z"),
    // then bare 3, then (3,"X"). The golden bytes must carry that order.
    forbid.inputs = {cq::blendedInputId_t(3, "X"), cq::blendedInputId_t(1, "Z"), cq::blendedInputId_t(3)};
    EXPECT_EQ(fromQ(forbid.toBytes()), golden.at("inputForbid"));

    cq::blendedCreatePositionSourceMsg_t create;
    auto* rb = new cq::blendedRangeBearingSourceConfig_t;
    rb->port = 3;
    rb->xOffset = 1.0;
    rb->yOffset = -1.0;
    rb->zOffset = 0.5;
    create.setConfig(rb);
    create.targets = {target("T", 0.5, -1.0, 2.0f)};
    EXPECT_EQ(fromQ(create.toBytes()), golden.at("createPositionSource"));

    cq::blendedPositionSourceConfigMsg_t lbl;
    auto* l = new cq::blendedLblSourceConfig_t;
    l->port = 4;
    l->target = target("L1", 0.5, 1.0, 0.5f);
    lbl.sourceId = 2;
    lbl.setConfig(l);
    EXPECT_EQ(fromQ(lbl.toBytes()), golden.at("lblSourceConfig"));

    cq::blendedStatusMsg_t status;
    status.status.time = 1.5;
    auto& h = status.status.solutions[cq::blendedSolutionHeading];
    h.setInputUsed(cq::blendedInputId_t(4), 0.5f);
    cq::blendedInputDetails_t d;
    d.setDetail(cq::blendedInputDetails_t::noPositionData);
    d.setDetail(cq::blendedInputDetails_t::calibrating);
    h.setInputDetails(cq::blendedInputId_t(4), d);
    h.setInputParameter(cq::blendedInputId_t(4), cq::blendedParamHeading, 0.5);
    // A solution-level parameter, distinct from the per-input parameter set just above; the golden
    // status carries both.
    h.parameters[cq::blendedParamHeading] = 0.25;
    EXPECT_EQ(fromQ(status.toBytes()), golden.at("status"));

    cq::blendedFixModeMsg_t fix;
    fix.time = 1.5;
    fix.port = 2;
    fix.mode = 4;
    EXPECT_EQ(fromQ(fix.toBytes()), golden.at("fixMode"));
}

// Every engine sample must decode on the console with the same id and re-encode to identical
// bytes. The set collapses duplicate ids, so 30 means the samples cover 30 distinct ids.
TEST(BlendedConsoleMessages, EngineToConsoleRoundTripsEveryMessage)
{
    std::set<uint32_t> ids;
    for (const auto& m : engineSamples::allMessages()) {
        const bytes_t bytes = vorn::encodeMessage(*m);
        consolePtr c = consoleDecode(bytes);
        ASSERT_TRUE(c) << m->id();
        EXPECT_EQ(c->id(), m->id());
        EXPECT_EQ(fromQ(c->toBytes()), bytes) << m->id();
        ids.insert(m->id());
    }
    EXPECT_EQ(ids.size(), 30u);
}

// Console messages go to the engine and back: the engine must re-encode identical bytes, and a
// second console decode must re-encode the same bytes as the original.
TEST(BlendedConsoleMessages, ConsoleToEngineRoundTripsEveryMessage)
{
    std::set<uint32_t> ids;
    for (const auto& c : consoleMessages()) {
        const bytes_t bytes = fromQ(c->toBytes());
        // Empty bytes are how a sender refuses a message (see the 255 test), so an empty result
        // here would mean a sample the encoder rejected.
        ASSERT_FALSE(bytes.empty()) << c->id();
        auto e = engineDecode(bytes);
        ASSERT_TRUE(e) << c->id();
        EXPECT_EQ(vorn::encodeMessage(*e), bytes) << c->id();
        consolePtr back = consoleDecode(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toBytes(), c->toBytes());
        ids.insert(c->id());
    }
    EXPECT_EQ(ids.size(), 30u);
}

// Every strict prefix, from 0 bytes up to one short of the full length, must yield no message.
TEST(BlendedConsoleMessages, ShortAndMalformedBodiesHaveNoEffect)
{
    const auto golden = loadGoldenMessages();
    for (const auto& [name, bytes] : golden)
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(consoleDecode(bytes_t(bytes.begin(), bytes.begin() + n)), nullptr) << name << " cut to " << n;
    struct badByte { const char* name; size_t offset; uint8_t value; };
    // Each case overwrites one byte at a fixed offset with a value the decoder must reject.
    const badByte cases[] = {
        {"createPositionSource", 12, 4}, {"lblSourceConfig", 16, 9}, {"inputForbid", 12, 8}, {"removeSource", 12, 3},
    };
    for (const auto& c : cases) {
        bytes_t b = golden.at(c.name);
        b[c.offset] = c.value;
        EXPECT_EQ(consoleDecode(b), nullptr) << c.name;
    }
    // The message starts out holding a GPS config. After the damaged decode fails, that config and
    // the empty target list must still be there, so a failed decode must not half-fill its output.
    cq::blendedCreatePositionSourceMsg_t held;
    held.setConfig(new cq::blendedGpsSourceConfig_t);
    bytes_t b = golden.at("createPositionSource");
    b[12] = 4;
    cq::msgDecoder_t dec(toQ(b));
    EXPECT_FALSE(dec.decode(held));
    ASSERT_NE(held.config(), nullptr);
    EXPECT_EQ(held.config()->positionSourceType(), cq::blendedPositionSourceGps);
    EXPECT_TRUE(held.targets.empty());
}

// 256 entries make toBytes return empty bytes; removing one entry, leaving 255, lets the message
// encode. The status check applies the same limit to the parameters of a single solution.
TEST(BlendedConsoleMessages, SendersRefuseCollectionsOfMoreThan255)
{
    cq::blendedInputForbidMsg_t forbid;
    for (int i = 0; i < 256; ++i)
        forbid.inputs.insert(cq::blendedInputId_t(1, QByteArray::number(i)));
    EXPECT_TRUE(forbid.toBytes().isEmpty());
    forbid.inputs.erase(forbid.inputs.begin());
    EXPECT_FALSE(forbid.toBytes().isEmpty());
    cq::blendedStatusMsg_t status;
    for (int i = 0; i < 256; ++i)
        status.status.solutions[cq::blendedSolutionRoll].parameters[cq::blendedParamId_t(i)] = i;
    EXPECT_TRUE(status.toBytes().isEmpty());
}
