/*
 * Checks the blended engine's message protocol against golden bytes written by hand. Each builder
 * from goldenBuilders must encode to its golden entry, and each golden entry must decode through
 * decodeMessage and encode back unchanged. The tests also check the decoder's refusals: cut input,
 * out-of-range bytes, unknown ids and a wrong category byte. They check that the encoder refuses
 * collections above 255 entries and a message with no configuration, that owned configurations are
 * cloned on copy, and the value helpers inputId_t, inputState_t, inputDetails_t and the solution
 * name tables. A null msgPtr from decode marks a refused buffer.
 */
#include <blended_protocol/deviceInfoBlended.h>
#include <blended_protocol/messages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>
#include <vorn/strings.h>

#include <gtest/gtest.h>

#include "engineSamples.h"
#include "goldenFixture.h"
#include "kindTable.h"

#include <functional>
#include <memory>

using namespace vorn;
using namespace vorn::blended;

namespace {
using namespace engineSamples;

// Decodes a whole buffer with decodeMessage and takes ownership of the result in a msgPtr; the
// tests compare the result with nullptr to detect a buffer the decoder refused.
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
    // Equal sizes plus the per-builder count check make the two name sets identical, so a golden
    // entry without a builder, or a builder without a golden entry, fails here.
    ASSERT_EQ(golden.size(), builders.size());
    for (const auto& [name, build] : builders) {
        ASSERT_TRUE(golden.count(name)) << name;
        // The encoder is compared with bytes written by hand, not with the decoder's output, so it
        // is checked on its own.
        EXPECT_EQ(encodeMessage(*build()), golden.at(name)) << name;
    }
}

TEST(BlendedMessages, HandWrittenBytesDecodeBackToTheSameMessage)
{
    for (const auto& [name, bytes] : loadGoldenMessages()) {
        msgPtr m = decode(bytes);
        ASSERT_TRUE(m) << name;
        // Re-encoding the decoded message must give back exactly the input, which catches a field
        // the decoder drops or resets to its default.
        EXPECT_EQ(encodeMessage(*m), bytes) << name;
    }
    // A few fields read directly, so that a symmetric mistake in both directions shows.
    const auto golden = loadGoldenMessages();
    auto forbid = decode(golden.at("inputForbid"));
    auto* f = dynamic_cast<inputForbidMsg_t*>(forbid.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->solution, solutionPosition);
    // The set is copied into a vector so that its order is checked too: inputs sort by port and
    // then by name, and an unnamed id comes before a named one on the same port.
    EXPECT_EQ(std::vector<inputId_t>(f->inputs.begin(), f->inputs.end()),
              (std::vector<inputId_t>{inputId_t(1, "Z"), inputId_t(3), inputId_t(3, "X")}));
    auto lbl = decode(golden.at("lblSourceConfig"));
    auto* l = dynamic_cast<positionSourceConfigMsg_t*>(lbl.get());
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->config(), nullptr);
    EXPECT_EQ(l->config()->positionSourceType(), positionSourceLbl);
    // The static_cast relies on the positionSourceType check on the line above.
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
    // getParameter reports whether the solution holds the parameter, so the false result for roll
    // shows that a missing parameter is not read as zero.
    EXPECT_FALSE(s->status.solutions[solutionRoll].getParameter(paramRoll, v));
    // strings() turns the detail flags of input 4 into their texts, in the order listed here.
    EXPECT_EQ(s->status.solutions[solutionHeading].inputs.at(inputId_t(4)).details.strings(),
              (std::vector<std::string>{"No position data", "Calibrating"}));
}

// Every message, built with values that are not its defaults, survives a
// trip through its bytes.
TEST(BlendedMessages, EveryMessageRoundTrips)
{
    const std::vector<msgPtr> all = allMessages();
    std::set<uint32_t> ids;
    for (const auto& m : all) {
        // Collecting the ids lets the final count of 30 catch a sample list that repeats a message
        // type or leaves one out.
        ids.insert(m->id());
        const bytes_t bytes = encodeMessage(*m);
        // An empty encoding is how the encoder refuses a message, so it is checked before
        // decoding.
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
        // Every proper prefix of every golden message, down to zero bytes, must be refused; n
        // stops below bytes.size(), so the full message is not decoded here.
        for (size_t n = 0; n < bytes.size(); ++n)
            EXPECT_EQ(decode(bytes_t(bytes.begin(), bytes.begin() + n)), nullptr) << name << " cut to " << n;
    }
    // Decoding a short body into an existing message leaves it as it was.
    const auto golden = loadGoldenMessages();
    auto msg = goldenBuilders().at("lblSourceConfig")();
    const bytes_t before = encodeMessage(*msg);
    const bytes_t& other = golden.at("gpsSourceConfig");
    // The gpsSourceConfig bytes less their last byte are decoded into an LBL message of another
    // source type, so any partial write would show in its re-encoding.
    msg_decoder_t dec(other.data(), other.size() - 1);
    EXPECT_FALSE(dec.decode(*msg));
    EXPECT_EQ(encodeMessage(*msg), before);
}

TEST(BlendedMessages, ValuesOutsideTheirRangeDropTheMessage)
{
    const auto golden = loadGoldenMessages();
    struct badByte { const char* name; size_t offset; uint8_t value; };
    // Each case writes one out-of-range byte at a fixed offset of a golden message, and the
    // decoder must then refuse the whole message.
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
    // This is the same byte as the lblSourceConfig case above, set to another value outside its
    // range.
    b[16] = 7;
    msg_decoder_t dec(b.data(), b.size());
    // The failed decode must neither free nor replace the USBL configuration that held already
    // owns.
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
    // Writing 20 into b[4] makes the category byte at offset 0 the only field out of place for the
    // last check.
    b[4] = 20;
    b[0] = 2;
    EXPECT_EQ(decode(b), nullptr);
}

TEST(BlendedMessages, SendersRefuseCollectionsOfMoreThan255)
{
    // Names are i as text, so the i % 256 port may repeat without making duplicate set entries: i
    // = 256 gives port 0 with the name "256", which is distinct from port 0 with the name "0".
    auto forbidWith = [](size_t n) {
        inputForbidMsg_t m;
        for (size_t i = 0; i < n; ++i)
            m.inputs.insert(inputId_t(uint8_t(i % 256), std::to_string(i)));
        return encodeMessage(m);
    };
    // 255 entries are still sent and 256 are refused, so the limit is what fits in a count of one
    // byte.
    EXPECT_FALSE(forbidWith(255).empty());
    EXPECT_TRUE(forbidWith(256).empty());

    createPositionSourceMsg_t create;
    create.setConfig(new rangeBearingSourceConfig_t);
    create.targets.resize(256);
    EXPECT_TRUE(encodeMessage(create).empty());
    create.targets.resize(255);
    EXPECT_FALSE(encodeMessage(create).empty());

    statusMsg_t status;
    // All 256 entries go into one solution's input map, which tests the same limit inside a status
    // message.
    for (int i = 0; i < 256; ++i)
        status.status.solutions[solutionSpeed].inputs[inputId_t(1, std::to_string(i))] = {};
    EXPECT_TRUE(encodeMessage(status).empty());

    createPositionSourceMsg_t noConfig;   // nothing to send without a configuration
    EXPECT_TRUE(encodeMessage(noConfig).empty());
}

TEST(BlendedMessages, OwnedConfigurationsAreClonedOnCopy)
{
    positionSourceConfigMsg_t a;
    // Copying a message that holds no configuration leaves the copy with none.
    positionSourceConfigMsg_t empty(a);
    EXPECT_EQ(empty.config(), nullptr);
    auto* gps = new gpsSourceConfig_t;
    gps->highQualityAccuracy = 2.5f;
    a.setConfig(gps);
    a.setConfig(new gpsSourceConfig_t(*gps));   // replaces (and frees) the held one
    positionSourceConfigMsg_t b(a);
    ASSERT_NE(b.config(), nullptr);
    // Different pointers with equal contents show that the copy constructor clones the
    // configuration rather than sharing it.
    EXPECT_NE(b.config(), a.config());
    EXPECT_EQ(*static_cast<gpsSourceConfig_t*>(b.config()), *static_cast<gpsSourceConfig_t*>(a.config()));
    createPositionSourceMsg_t c, d;
    c.setConfig(new lblSourceConfig_t);
    c.targets.resize(2);
    // Copy assignment must also clone: d gets its own LBL configuration and both targets.
    d = c;
    EXPECT_NE(d.config(), c.config());
    EXPECT_EQ(d.config()->positionSourceType(), positionSourceLbl);
    EXPECT_EQ(d.targets.size(), 2u);
}

TEST(BlendedValues, InputIdsOrderByPortThenName)
{
    EXPECT_NE(inputId_t(3), inputId_t(3, "A"));
    // An unnamed id sorts before any named id on the same port, and ports compare before names.
    EXPECT_TRUE(inputId_t(3) < inputId_t(3, "A"));
    EXPECT_TRUE(inputId_t(2, "Z") < inputId_t(3));
    EXPECT_TRUE(inputId_t(3, "A") < inputId_t(3, "B"));
    EXPECT_FALSE(inputId_t(3, "B") < inputId_t(3, "B"));
    // A default-constructed id has port 255.
    EXPECT_EQ(inputId_t().port, 255);

    inputState_t s;
    s.deltas[paramPositionX] = -2.0;
    double v = 7;
    EXPECT_FALSE(s.getValue(paramPositionX, v));
    // getValue returns false and leaves v at 7, because setting a delta does not create a value.
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(s.getDelta(paramPositionX, v));
    EXPECT_EQ(v, -2.0);

    inputDetails_t d;
    d.setDetail(11);
    d.setDetail(20);   // no text
    // Flags 11 and 4 have texts and flag 20 has none, so strings() gives two entries.
    d.setDetail(4);
    EXPECT_EQ(d.strings(), (std::vector<std::string>{"Failed to convert lat/lon to X/Y", "Using fallback measurement accuracy"}));
    d.clearDetail(11);
    EXPECT_TRUE(d.testDetail(20));
    // After flag 11 is cleared, the mask is (1 << 20) | (1 << 4) = 1048576 + 16 = 1048592.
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
    // instance() gives the same object on each call.
    EXPECT_EQ(info, deviceInfoBlended_t::instance());
    expectMatchesKindTable(*info);
    ASSERT_EQ(info->alarms.size(), 8u);
    EXPECT_EQ(info->alarms[deviceInfoBlended_t::alarmSourceWithoutDevice].text,
              "One or more sources has no device configured");
}
