// The blended engine device at handler level: the plug-in as the engine
// loads it, driven through the device interface with no sockets.
#include "blendedDeviceFixture.h"
#include "kindTable.h"

#include <lxconfig4/LXConfig.h>

#include <vorn/deviceFactory.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

using namespace blendedTest;

TEST_F(BlendedDevice, LoadsWithItsDeviceInformationAndStartsEmpty)
{
    // Compares the loaded kind against the shared kind table, then checks that it is the very
    // singleton the blended library exposes.
    expectMatchesKindTable(dev().deviceInfo());
    EXPECT_EQ(&dev().deviceInfo(), deviceInfoBlended_t::instance());
    EXPECT_TRUE(dev().get_switch(device_t::switch_port_device));
    EXPECT_TRUE(dev().get_switch(device_t::switch_data_consumer));
    EXPECT_FALSE(dev().get_switch(device_t::switch_own_status));
    ownedList_t out;
    // After init and a decode of three bytes, nothing is sent and the own-status switch is set.
    // Neither a save nor the missing-device alarm is pending.
    dev().init(out.list);
    const uint8_t bytes[] = {'$', 'G', 'P'};
    dev().decode(1.0, 3, bytes, out.list);
    EXPECT_TRUE(out.list.empty());
    EXPECT_TRUE(dev().get_switch(device_t::switch_own_status));
    EXPECT_FALSE(dev().require_save());
    EXPECT_FALSE(dev().device_alarm(deviceInfoBlended_t::alarmSourceWithoutDevice));
}

TEST(BlendedPlugin, FactoryGivesOneDeviceInformation)
{
    vorn::pluginLoader_t loader;
    std::string error;
    // The plug-in directory comes from DRAVEL_PLUGIN_DIR and falls back to the current directory.
    const char* dir = std::getenv("DRAVEL_PLUGIN_DIR");
    vorn::plugin_t* plugin = loader.load(std::string(dir ? dir : ".") + "/libblended_driver.so", &error);
    ASSERT_TRUE(plugin) << error;
    // Two calls return the same object, and the loader maps the blended type back to this plug-in.
    EXPECT_EQ(&plugin->factory().deviceInfo(), &plugin->factory().deviceInfo());
    EXPECT_EQ(plugin->factory().deviceInfo().typeName, "blended");
    EXPECT_EQ(loader.pluginForType("blended"), plugin);
}

TEST_F(BlendedDevice, QueryAnswersInTheOrderTheConsoleRebuildsFrom)
{
    // The trailing comments give the ids the device hands out. Sources and targets share one
    // counter and take ids in creation order.
    createAttitude(attitudeOn(2));                                               // id 0
    createPosition(positionOn<usblSourceConfig_t>(5), {target("A", 0, 0, 1), target("B", 0, 0, 1)});   // 1, 2, 3
    createHeading(headingOn(3));                                                 // 4
    createAttitude(attitudeOn(2, 0.5));                                          // 5
    createPosition(positionOn<gpsSourceConfig_t>(1), {target("C", 0, 0, 1)});   // 6, 7
    forbid(solutionHeave, {inputId_t(2)});

    queryMsg_t q;
    ownedList_t out;
    send(q, out);
    // Reset 20 and rate 2 come first. Sources follow, grouped by kind and in id order within a
    // kind: attitudes 0 and 5 (23, 23), heading 4 (25), the USBL 1 (27) with its targets 2 and 3
    // (29, 29), then the GPS 6 (27) with its target 7 (29). The eight forbidden sets (19) come
    // last, one per solution.
    const std::vector<uint32_t> expected = {20, 2, 23, 23, 25, 27, 29, 29, 27, 29, 19, 19, 19, 19, 19, 19, 19, 19};
    EXPECT_EQ(ids(out), expected);
    std::vector<uint32_t> sourceIds;
    for (const msg_t* m : out.list) {
        if (auto* a = dynamic_cast<const attitudeSourceConfigMsg_t*>(m)) sourceIds.push_back(a->sourceId);
        if (auto* hd = dynamic_cast<const headingSourceConfigMsg_t*>(m)) sourceIds.push_back(hd->sourceId);
        if (auto* p = dynamic_cast<const positionSourceConfigMsg_t*>(m)) sourceIds.push_back(p->sourceId);
        if (auto* t = dynamic_cast<const positionTargetConfigMsg_t*>(m)) sourceIds.push_back(t->targetId);
    }
    EXPECT_EQ(sourceIds, (std::vector<uint32_t>{0, 5, 4, 1, 2, 3, 6, 7}));
    // The forbidden sets arrive in solution order, so the list can be indexed by solution number.
    auto forbids = out.all<inputForbidMsg_t>();
    for (unsigned s = 0; s < 8; ++s)
        EXPECT_EQ(forbids[s]->solution, s);
    EXPECT_EQ(forbids[solutionHeave]->inputs, (std::set<inputId_t>{inputId_t(2)}));

    // The narrower queries, and one the device does not know.
    for (auto [id, answer] : std::vector<std::pair<uint8_t, std::vector<uint32_t>>>{
             {2, {2}}, {19, {19, 19, 19, 19, 19, 19, 19, 19}}, {5, {}}, {1, {}}}) {
        ownedList_t o;
        q.queryId = id;
        send(q, o);
        EXPECT_EQ(ids(o), answer) << int(id);
    }
}

TEST_F(BlendedDevice, EmptyDeviceQueryStillSendsResetRateAndForbiddenSets)
{
    ownedList_t out;
    // Called on the device directly rather than through the console. An empty device still answers
    // with its reset, the default rate 1.0 and eight empty forbidden sets.
    dev().query(out.list);
    EXPECT_EQ(ids(out), (std::vector<uint32_t>{20, 2, 19, 19, 19, 19, 19, 19, 19, 19}));
    ASSERT_TRUE(out.first<updateRateMsg_t>());
    EXPECT_EQ(out.first<updateRateMsg_t>()->rate, 1.0);
    for (const msg_t* m : out.list)
        EXPECT_EQ(m->third(), 255u);
}

TEST_F(BlendedDevice, UpdateRateIsStoredOnlyWhenTheConsoleCanRunIt)
{
    ownedList_t out;
    updateRateMsg_t m;
    m.rate = 2.5;
    send(m, out);
    // A valid rate is echoed and stored, and storing it asks for a save.
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{2}));
    EXPECT_EQ(out.first<updateRateMsg_t>()->rate, 2.5);
    EXPECT_TRUE(dev().require_save());

    // A rate that is not a number above 0 is refused; the echo carries the rate in force.
    LXConfig cfg;
    // Saving first clears the pending save, so the loop can show that refused rates ask for none.
    dev().settings_save_general(cfg, "x_");
    // Zero, a negative, NaN and infinity are all refused. Each still gets an echo, holding the 2.5
    // in force rather than the refused value.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        ownedList_t echo;
        m.rate = bad;
        send(m, echo);
        ASSERT_EQ(ids(echo), (std::vector<uint32_t>{2})) << bad;
        EXPECT_EQ(echo.first<updateRateMsg_t>()->rate, 2.5) << bad;
        EXPECT_FALSE(dev().require_save()) << bad;
    }
}

namespace {
// Each helper returns a new message with only the fields its request uses. The step loop takes
// ownership through a unique_ptr.
msg_t* attitudeChange(uint32_t id, const attitudeSourceConfig_t& c)
{
    auto* m = new attitudeSourceConfigMsg_t;
    m->sourceId = id;
    m->config = c;
    return m;
}
msg_t* headingChange(uint32_t id, const headingSourceConfig_t& c)
{
    auto* m = new headingSourceConfigMsg_t;
    m->sourceId = id;
    m->config = c;
    return m;
}
msg_t* positionChange(uint32_t id, positionSourceConfig_t* c)
{
    auto* m = new positionSourceConfigMsg_t;
    m->sourceId = id;
    m->setConfig(c);
    return m;
}
msg_t* targetCreate(uint32_t source, const positionTargetConfig_t& c)
{
    auto* m = new createPositionTargetMsg_t;
    m->sourceId = source;
    m->config = c;
    return m;
}
msg_t* targetChange(uint32_t source, uint32_t id, const positionTargetConfig_t& c)
{
    auto* m = new positionTargetConfigMsg_t;
    m->sourceId = source;
    m->targetId = id;
    m->config = c;
    return m;
}
msg_t* targetRemove(uint32_t source, uint32_t id)
{
    auto* m = new removePositionTargetMsg_t;
    m->sourceId = source;
    m->targetId = id;
    return m;
}
msg_t* sourceRemove(sourceType_t kind, uint32_t id)
{
    auto* m = new removeSourceMsg_t;
    m->kind = kind;
    m->sourceId = id;
    return m;
}
}

TEST_F(BlendedDevice, SourceRequestsAreAnsweredWithTheAuthoritativeState)
{
    ownedList_t created;
    createAttitude(attitudeOn(2, 0.1, 0.2), &created);
    createHeading(headingOn(3), &created);
    createPosition(positionOn<usblSourceConfig_t>(5), {target("A", 0.1, 0.2, 1), target("B", 0, 0, 2), target("C", 0, 0, 3)},
                   &created);
    // One 27 and three 29s for the USBL source, on four consecutive ids.
    EXPECT_EQ(ids(created), (std::vector<uint32_t>{23, 25, 27, 29, 29, 29}));
    EXPECT_EQ(created.all<attitudeSourceConfigMsg_t>()[0]->sourceId, 0u);
    EXPECT_EQ(created.all<attitudeSourceConfigMsg_t>()[0]->config, attitudeOn(2, 0.1, 0.2));
    EXPECT_EQ(created.all<headingSourceConfigMsg_t>()[0]->sourceId, 1u);
    EXPECT_EQ(created.all<positionSourceConfigMsg_t>()[0]->sourceId, 2u);
    auto targets = created.all<positionTargetConfigMsg_t>();
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(targets[i]->sourceId, 2u);
        EXPECT_EQ(targets[i]->targetId, 3 + i);
    }
    EXPECT_EQ(targets[0]->config, target("A", 0.1, 0.2, 1));
    EXPECT_TRUE(dev().require_save());

    struct step_t {
        const char* what;
        std::function<msg_t*()> make;
        std::vector<uint32_t> answer;
    };
    // Each step is answered with an echo of the new state when it changed something, and with
    // nothing when the request is unchanged, unknown or refused. After creation the ids are
    // attitude 0, heading 1 and USBL 2 with targets 3 to 5. So the unknown attitude id 1 is the
    // heading, B (4) is renamed B2, and C (5) is removed. Creating a target on 0 fails because 0
    // is not a position source.
    const std::vector<step_t> steps = {
        {"attitude unchanged", [] { return attitudeChange(0, attitudeOn(2, 0.1, 0.2)); }, {}},
        {"attitude changed", [] { return attitudeChange(0, attitudeOn(2, 0.3, 0.2)); }, {23}},
        {"attitude unknown id", [] { return attitudeChange(1, attitudeOn(2)); }, {}},
        {"heading changed", [] { return headingChange(1, headingOn(3, 2.0)); }, {25}},
        {"position of another type", [] { return positionChange(2, positionOn<lblSourceConfig_t>(5)); }, {}},
        {"position unchanged", [] { return positionChange(2, positionOn<usblSourceConfig_t>(5)); }, {}},
        {"position factor changed", [] {
             // Only the slant range factor differs from the stored USBL config, so this change
             // alone produces the 27 echo.
             auto* c = positionOn<usblSourceConfig_t>(5);
             c->slantRangeAccuracyFactor = 0.05;
             return positionChange(2, c);
         }, {27}},
        {"target created", [] { return targetCreate(2, target("D", 0, 0, 4)); }, {29}},
        {"target on unknown source", [] { return targetCreate(0, target("D", 0, 0, 4)); }, {}},
        {"target changed", [] { return targetChange(2, 4, target("B2", 0, 0, 2)); }, {29}},
        {"target unchanged", [] { return targetChange(2, 4, target("B2", 0, 0, 2)); }, {}},
        {"target removed", [] { return targetRemove(2, 5); }, {30}},
        {"target removed twice", [] { return targetRemove(2, 5); }, {}},
        {"forbidden set", [] {
             // Forbids one named input from the speed solution. The answer is that solution's
             // updated set.
             auto* m = new inputForbidMsg_t;
             m->solution = solutionSpeed;
             m->inputs = {inputId_t(5, "A")};
             return m;
         }, {19}},
        {"heading removed", [] { return sourceRemove(sourceHeading, 1); }, {21}},
        {"heading removed twice", [] { return sourceRemove(sourceHeading, 1); }, {}},
        {"attitude id as position", [] { return sourceRemove(sourcePosition, 0); }, {}},
        {"status", [] { return new statusMsg_t; }, {}},
        {"source input id from the console", [] { return new hdopMsg_t; }, {}},
    };
    for (const step_t& s : steps) {
        std::unique_ptr<msg_t> m(s.make());
        ownedList_t out;
        send(*m, out);
        EXPECT_EQ(ids(out), s.answer) << s.what;
        // Where the answer has the request's own message id, its encoded bytes must equal the
        // request's, so the echo is the state the request stored.
        if (!out.list.empty() && out.list.front()->id() == m->id()) {
            EXPECT_EQ(encodeMessage(*out.list.front()), encodeMessage(*m)) << s.what << ": the request's state";
        }
    }

    // The engine's state is what the query reports.
    ownedList_t state;
    dev().query(state.list);
    // After the steps come reset and rate, then attitude 0 (23), and no heading because it was
    // removed. Then the USBL (27) with targets A, B2 and D (three 29s), and the eight forbidden
    // sets.
    EXPECT_EQ(ids(state), (std::vector<uint32_t>{20, 2, 23, 27, 29, 29, 29, 19, 19, 19, 19, 19, 19, 19, 19}));
    EXPECT_EQ(state.first<attitudeSourceConfigMsg_t>()->config.pitchCorrection, 0.3);
    auto* usbl = dynamic_cast<const usblSourceConfig_t*>(state.first<positionSourceConfigMsg_t>()->config());
    ASSERT_TRUE(usbl);
    EXPECT_EQ(usbl->slantRangeAccuracyFactor, 0.05);
    std::vector<std::string> names;
    for (auto* t : state.all<positionTargetConfigMsg_t>())
        names.push_back(t->config.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B2", "D"}));
    EXPECT_EQ(state.all<inputForbidMsg_t>()[solutionSpeed]->inputs, (std::set<inputId_t>{inputId_t(5, "A")}));
}

TEST_F(BlendedDevice, ResetEmptiesEverythingAndRestartsTheIds)
{
    createAttitude(attitudeOn(2));
    createPosition(positionOn<gpsSourceConfig_t>(255), {target("A", 0, 0, 1)});
    forbid(solutionRoll, {inputId_t(2)});
    // The GPS on port 255 raises the missing-device alarm before the reset.
    EXPECT_TRUE(dev().device_alarm(deviceInfoBlended_t::alarmSourceWithoutDevice));

    ownedList_t out;
    send(resetSourcesMsg_t(), out);
    // Reset answers with its own echo only, and clears the alarm along with every source and
    // forbidden input.
    EXPECT_EQ(ids(out), (std::vector<uint32_t>{20}));
    EXPECT_FALSE(dev().device_alarm(deviceInfoBlended_t::alarmSourceWithoutDevice));
    ownedList_t state;
    dev().query(state.list);
    EXPECT_EQ(ids(state), (std::vector<uint32_t>{20, 2, 19, 19, 19, 19, 19, 19, 19, 19}));
    EXPECT_TRUE(state.all<inputForbidMsg_t>()[solutionRoll]->inputs.empty());

    ownedList_t again;
    createHeading(headingOn(3), &again);
    // The id counter restarts, so the first source after a reset is 0 again.
    EXPECT_EQ(again.first<headingSourceConfigMsg_t>()->sourceId, 0u);
}

TEST_F(BlendedDevice, SourceOnItsOwnPortIsRefused)
{
    // The blended results carry the device's own port: such a source would
    // blend the device's output back into itself.
    ownedList_t out;
    createAttitude(attitudeOn(ownPort), &out);
    createHeading(headingOn(ownPort), &out);
    createPosition(positionOn<gpsSourceConfig_t>(ownPort), {target("A", 0, 0, 1)}, &out);
    EXPECT_TRUE(out.list.empty());
    // Refused creations answer nothing and leave no save pending.
    EXPECT_FALSE(dev().require_save());

    createAttitude(attitudeOn(2));
    createPosition(positionOn<gpsSourceConfig_t>(1));
    // Changes that would move existing sources onto port 9 are refused the same way.
    attitudeSourceConfigMsg_t a;
    a.sourceId = 0;
    a.config = attitudeOn(ownPort);
    send(a, out);
    positionSourceConfigMsg_t p;
    p.sourceId = 1;
    p.setConfig(positionOn<gpsSourceConfig_t>(ownPort));
    send(p, out);
    EXPECT_TRUE(out.list.empty());

    ownedList_t state;
    dev().query(state.list);
    // The query shows that both sources kept their original ports, 2 and 1.
    EXPECT_EQ(state.first<attitudeSourceConfigMsg_t>()->config.port, 2);
    EXPECT_EQ(state.first<positionSourceConfigMsg_t>()->config()->port, 1);
}

// Data items of other devices become the blended input messages.
struct forwardCase_t {
    const char* what;
    std::function<data_item_t*()> make;
    uint32_t message;   // 0: not forwarded
};

// Prints the case's description in failure output.
void PrintTo(const forwardCase_t& c, std::ostream* os) { *os << c.what; }

class BlendedForwarding : public BlendedDevice, public ::testing::WithParamInterface<forwardCase_t> {};

template <class I>
I* item(uint8_t port, std::function<void(I&)> fill = {})
{
    auto* i = new I;
    i->time = 1234.5;
    i->setPort(port);
    if (fill)
        fill(*i);
    return i;
}

TEST_P(BlendedForwarding, ItemBecomesTheRightMessageWithItsPortAndTime)
{
    // Ports 1 and 2 each get two sources, so the assertion on a single message also shows that an
    // item on such a port is forwarded only once.
    createAttitude(attitudeOn(2));
    createAttitude(attitudeOn(2, 0.1));   // a second source on the same port
    createHeading(headingOn(3));
    createPosition(positionOn<gpsSourceConfig_t>(1));
    createPosition(positionOn<gpsSourceConfig_t>(1));
    createPosition(positionOn<rangeBearingSourceConfig_t>(4), {target("R1", 0, 0, 1)});
    createPosition(positionOn<usblSourceConfig_t>(5), {target("U1", 0, 0, 1)});
    auto* lbl = positionOn<lblSourceConfig_t>(6);
    // The LBL's own transponder L1 is kept apart from its target list entry L2, and the cases show
    // the two are forwarded differently.
    lbl->target = target("L1", 0, 0, 1);
    createPosition(lbl, {target("L2", 0, 0, 1)});

    std::unique_ptr<data_item_t> in(GetParam().make());
    ownedList_t out;
    data(*in, out);
    if (!GetParam().message) {
        EXPECT_TRUE(out.list.empty());
        return;
    }
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{GetParam().message}));
    const msg_t& m = *out.list.front();
    EXPECT_EQ(m.category(), uint32_t(msg_category_device));
    // Forwarded inputs are device-category messages and carry 255 in third().
    EXPECT_EQ(m.third(), 255u);
    // Time and port sit at the front of every input body.
    msg_encoder_t enc;
    m.encodeContents(enc);
    // Encoding the body and decoding it again reads back the leading time and port.
    msg_decoder_t body(enc.bytes());
    double time = 0;
    uint8_t port = 0;
    body >> time >> port;
    ASSERT_TRUE(body.ok());
    EXPECT_EQ(time, 1234.5);
    EXPECT_EQ(port, in->port());
}

// Items with their flags set, and target items with a name.
template <class I>
I* valid(uint8_t port)
{
    // Each requires-expression is checked per item type, so only the validity flags a type
    // actually has are set, and the other branches are discarded.
    return item<I>(port, [](I& i) {
        if constexpr (requires { i.valid; })
            i.valid = true;
        if constexpr (requires { i.latitudeValid; })
            i.latitudeValid = i.longitudeValid = true;
        if constexpr (requires { i.ellipsoidalValid; })
            i.ellipsoidalValid = true;
    });
}
template <class I>
I* named(uint8_t port, const char* target)
{
    return item<I>(port, [&](I& i) { i.target = target; });
}

// Attitude items are taken only from the attitude port and heading only from the heading port.
// Course, speed, position and height need their validity flags; latitude alone or heightValid
// alone is not enough. Target items need a configured name on a port whose source kind accepts
// that item. The LBL forwards its transponder but not its list target, and an item with no
// matching source gives nothing.
INSTANTIATE_TEST_SUITE_P(, BlendedForwarding, ::testing::Values(
    forwardCase_t{"roll", [] { return item<data_roll_t>(2); }, 4},
    forwardCase_t{"pitch", [] { return item<data_pitch_t>(2); }, 5},
    forwardCase_t{"heave", [] { return item<data_heave_t>(2); }, 6},
    forwardCase_t{"heading", [] { return item<data_heading_t>(3); }, 7},
    forwardCase_t{"heading of the attitude port", [] { return item<data_heading_t>(2); }, 0},
    forwardCase_t{"roll of the heading port", [] { return item<data_roll_t>(3); }, 0},
    forwardCase_t{"course", [] { return valid<data_cog_t>(1); }, 8},
    forwardCase_t{"course not valid", [] { return item<data_cog_t>(1); }, 0},
    forwardCase_t{"speed", [] { return valid<data_sog_t>(1); }, 9},
    forwardCase_t{"speed not valid", [] { return item<data_sog_t>(1); }, 0},
    forwardCase_t{"position", [] { return valid<data_pos_t>(1); }, 10},
    forwardCase_t{"position, latitude only", [] {
        return item<data_pos_t>(1, [](auto& i) { i.latitudeValid = true; });
    }, 0},
    forwardCase_t{"position of an unconfigured port", [] { return valid<data_pos_t>(7); }, 0},
    forwardCase_t{"hdop", [] { return valid<data_h_dop_t>(1); }, 11},
    forwardCase_t{"fix mode", [] { return item<data_fix_mode_t>(1); }, 12},
    forwardCase_t{"height", [] { return valid<data_height_t>(1); }, 13},
    forwardCase_t{"height above the geoid only", [] {
        return item<data_height_t>(1, [](auto& i) { i.heightValid = true; });
    }, 0},
    forwardCase_t{"range/bearing of a target", [] { return named<data_range_bearing_t>(4, "R1"); }, 14},
    forwardCase_t{"range/bearing of another name", [] { return named<data_range_bearing_t>(4, "R2"); }, 0},
    forwardCase_t{"range/bearing of a GPS port", [] { return named<data_range_bearing_t>(1, "R1"); }, 0},
    forwardCase_t{"offsets from a range/bearing sensor", [] { return named<data_pos_offset_vessel_t>(4, "R1"); }, 0},
    forwardCase_t{"USBL range/bearing", [] { return named<data_range_bearing_t>(5, "U1"); }, 14},
    forwardCase_t{"USBL vessel offsets", [] { return named<data_pos_offset_vessel_t>(5, "U1"); }, 15},
    forwardCase_t{"USBL cardinal offsets", [] { return named<data_pos_offset_cardinal_t>(5, "U1"); }, 16},
    forwardCase_t{"USBL accuracy", [] { return named<data_pos_target_accuracy_t>(5, "U1"); }, 17},
    forwardCase_t{"USBL depth", [] { return named<data_pos_target_depth_t>(5, "U1"); }, 18},
    forwardCase_t{"USBL depth of an unknown target", [] { return named<data_pos_target_depth_t>(5, "X"); }, 0},
    forwardCase_t{"LBL transponder", [] { return named<data_pos_target_depth_t>(6, "L1"); }, 18},
    forwardCase_t{"LBL target list name", [] { return named<data_range_bearing_t>(6, "L2"); }, 0},
    forwardCase_t{"depth sounder item", [] { return item<data_depth_t>(1); }, 0}),
    [](const ::testing::TestParamInfo<forwardCase_t>& info) {
        // gtest test names may contain only letters, digits and underscores, so the description is
        // reduced to its letters and digits.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST_F(BlendedDevice, ForwardedValuesAreTheItemsUnchanged)
{
    createAttitude(attitudeOn(2));
    createPosition(positionOn<gpsSourceConfig_t>(1));
    createPosition(positionOn<usblSourceConfig_t>(5), {target("U1", 0, 0, 1)});
    ownedList_t out;
    data_roll_t roll;
    roll.setPort(2);
    roll.time = 10.0;
    roll.value = -0.125f;
    data(roll, out);
    data_pos_t pos;
    pos.setPort(1);
    pos.time = 11.0;
    pos.latitudeValid = pos.longitudeValid = true;
    pos.latitude = 0.5;
    pos.longitude = -1.25;
    data(pos, out);
    data_height_t height;
    height.setPort(1);
    height.ellipsoidalValid = true;
    height.height = 3.0;
    height.ellipsoidalHeight = 35.5;
    data(height, out);
    data_fix_mode_t fix;
    fix.setPort(1);
    fix.mode = 4;
    data(fix, out);
    data_pos_offset_cardinal_t offsets;
    offsets.setPort(5);
    offsets.target = "U1";
    offsets.northOffset = 12.5;
    offsets.eastOffset = -3.25;
    data(offsets, out);

    // One message per item, in the order the items were fed.
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{4, 10, 13, 12, 16}));
    EXPECT_EQ(out.first<rollMsg_t>()->value, -0.125f);
    EXPECT_EQ(out.first<rollMsg_t>()->time, 10.0);
    EXPECT_EQ(out.first<positionMsg_t>()->latitude, 0.5);
    EXPECT_EQ(out.first<positionMsg_t>()->longitude, -1.25);
    // The height message takes the ellipsoidal height 35.5, not the 3.0 above the geoid.
    EXPECT_EQ(out.first<heightMsg_t>()->value, 35.5);
    EXPECT_EQ(out.first<fixModeMsg_t>()->mode, 4);
    EXPECT_EQ(out.first<cardinalOffsetsMsg_t>()->target, "U1");
    EXPECT_EQ(out.first<cardinalOffsetsMsg_t>()->northOffset, 12.5);
    EXPECT_EQ(out.first<cardinalOffsetsMsg_t>()->eastOffset, -3.25);
    // The offsets keep port 5, the port of the USBL they came from.
    EXPECT_EQ(out.first<cardinalOffsetsMsg_t>()->port, 5);
}

TEST_F(BlendedDevice, ResultsBecomeItemsOfItsOwnPortAndAreCached)
{
    // The console's port byte means nothing: any value gives the same items.
    auto result = [](auto m, double time) { m.time = time; m.port = 77; return m; };
    auto roll = result(rollMsg_t(), 1.0);
    roll.value = 0.25f;
    auto pitch = result(pitchMsg_t(), 2.0);
    pitch.value = -0.5f;
    auto heave = result(heaveMsg_t(), 3.0);
    heave.value = 1.5f;
    auto heading = result(headingMsg_t(), 4.0);
    heading.value = 3.0f;
    auto course = result(courseMsg_t(), 5.0);
    course.value = 2.0f;
    auto speed = result(speedMsg_t(), 6.0);
    speed.value = 4.5f;
    auto position = result(positionMsg_t(), 7.0);
    position.latitude = 0.5;
    position.longitude = -1.5;
    auto height = result(heightMsg_t(), 8.0);
    height.value = 42.25;

    ownedList_t out;
    for (const msg_t* m : std::initializer_list<const msg_t*>{&roll, &pitch, &heave, &heading, &course, &speed, &position, &height})
        send(*m, out);
    // Each result becomes the matching data item in send order. Here 31, 32, 33, 35, 1, 16, 10 and
    // 9 are the item ids for roll, pitch, heave, heading, course, speed, position and height.
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{31, 32, 33, 35, 1, 16, 10, 9}));
    // Times 1 to 8 were given in send order, so each item's time is the next one.
    double t = 1.0;
    for (const msg_t* m : out.list) {
        EXPECT_EQ(m->category(), uint32_t(msg_category_data));
        auto* i = dynamic_cast<const data_item_t*>(m);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->port(), ownPort);
        EXPECT_EQ(i->time, t++);
    }
    EXPECT_EQ(out.first<data_roll_t>()->value, 0.25f);
    EXPECT_EQ(out.first<data_pitch_t>()->value, -0.5f);
    EXPECT_EQ(out.first<data_heave_t>()->value, 1.5f);
    EXPECT_EQ(out.first<data_heading_t>()->value, 3.0f);
    EXPECT_TRUE(out.first<data_cog_t>()->valid);
    EXPECT_EQ(out.first<data_cog_t>()->value, 2.0f);
    EXPECT_TRUE(out.first<data_sog_t>()->valid);
    EXPECT_EQ(out.first<data_sog_t>()->value, 4.5f);
    const auto* pos = out.first<data_pos_t>();
    EXPECT_TRUE(pos->latitudeValid && pos->longitudeValid);
    EXPECT_EQ(pos->latitude, 0.5);
    EXPECT_EQ(pos->longitude, -1.5);
    const auto* h8 = out.first<data_height_t>();
    EXPECT_TRUE(h8->ellipsoidalValid);
    // A height result fills only the ellipsoidal height; the geoid height stays invalid.
    EXPECT_FALSE(h8->heightValid);
    EXPECT_EQ(h8->ellipsoidalHeight, 42.25);

    const data_cache_t& cache = dev().dataCache();
    // The cache holds one item per type, so eight results give eight entries, and a newer height
    // replaces the older one.
    EXPECT_EQ(cache.size(), 8u);
    ASSERT_TRUE(cache.get<data_pos_t>());
    EXPECT_EQ(cache.get<data_pos_t>()->latitude, 0.5);
    EXPECT_EQ(cache.get<data_pos_t>()->port(), ownPort);
    height.value = 43.0;
    send(height, out);
    EXPECT_EQ(cache.get<data_height_t>()->ellipsoidalHeight, 43.0) << "the newest result replaces the cached one";
    EXPECT_EQ(cache.size(), 8u);
}

TEST_F(BlendedDevice, StatusRaisesAndClearsTheSolutionAlarms)
{
    statusMsg_t full;
    auto& s = full.status.solutions;
    s[solutionRoll].parameters[paramRoll] = 0.1;
    s[solutionPitch].parameters[paramPitch] = 0.1;
    s[solutionHeave].parameters[paramHeave] = 0.1;
    s[solutionHeading].parameters[paramHeading] = 0.1;
    s[solutionSpeed].parameters[paramSpeed] = 0.1;
    s[solutionPosition].parameters[paramPositionX] = 0.1;
    s[solutionPosition].parameters[paramPositionY] = 0.1;
    s[solutionHeight].parameters[paramHeight] = 0.1;
    // Reads the first eight alarm flags by number.
    auto alarms = [&] {
        std::vector<bool> v;
        for (uint32_t a = 0; a < 8; ++a)
            v.push_back(dev().device_alarm(a));
        return v;
    };

    ownedList_t out;
    send(statusMsg_t(), out);
    // An empty status raises alarms 0 to 6 and leaves 7 down. A status carrying each solution's
    // own parameters clears all eight.
    EXPECT_EQ(alarms(), (std::vector<bool>{true, true, true, true, true, true, true, false}));
    send(full, out);
    EXPECT_EQ(alarms(), std::vector<bool>(8, false));

    // A parameter in the wrong solution does not count; course raises nothing.
    statusMsg_t partial = full;
    // Dropping position's Y, moving speed's parameter into course and giving roll only a pitch
    // parameter raise exactly alarms 0, 4 and 5. The others stay clear.
    partial.status.solutions[solutionPosition].parameters.erase(paramPositionY);
    partial.status.solutions[solutionSpeed].parameters.erase(paramSpeed);
    partial.status.solutions[solutionCourse].parameters[paramSpeed] = 1.0;
    partial.status.solutions[solutionRoll].parameters.erase(paramRoll);
    partial.status.solutions[solutionRoll].parameters[paramPitch] = 1.0;
    send(partial, out);
    EXPECT_EQ(alarms(), (std::vector<bool>{true, false, false, false, true, true, false, false}));
    // A status sends nothing back and asks for no save.
    EXPECT_TRUE(out.list.empty());
    EXPECT_FALSE(dev().require_save());
}

TEST_F(BlendedDevice, MissingDeviceAlarmFollowsTheSources)
{
    const uint32_t alarm = deviceInfoBlended_t::alarmSourceWithoutDevice;
    // Port 255 raises the alarm, and removing the only source clears it again.
    createPosition(positionOn<usblSourceConfig_t>(255));
    EXPECT_TRUE(dev().device_alarm(alarm));
    removeSourceMsg_t remove;
    remove.kind = sourcePosition;
    remove.sourceId = 0;
    send(remove);
    EXPECT_FALSE(dev().device_alarm(alarm));

    // The check looks only for port 255: a port without a suitable device is taken as it is.
    createAttitude(attitudeOn(1));
    createHeading(headingOn(3));
    createPosition(positionOn<gpsSourceConfig_t>(3), {target("A", 0, 0, 1)});
    EXPECT_FALSE(dev().device_alarm(alarm));

    LXConfig cfg;
    // Saving first clears the pending save, so the later check reflects only the port deletion.
    dev().settings_save_general(cfg, "p_");
    ownedList_t out;
    // Deleting port 3 moves the heading and GPS sources on it to port 255. Both are echoed, the
    // alarm goes up and a save is requested.
    dev().handle_port_delete(3, out.list);
    EXPECT_EQ(ids(out), (std::vector<uint32_t>{25, 27}));
    EXPECT_EQ(out.first<headingSourceConfigMsg_t>()->config.port, 255);
    EXPECT_EQ(out.first<positionSourceConfigMsg_t>()->config()->port, 255);
    EXPECT_TRUE(dev().device_alarm(alarm));
    EXPECT_TRUE(dev().require_save());

    ownedList_t changed;
    // A type change reported for the device on port 1 moves the attitude source on that port to
    // 255 and echoes only that source.
    dev().handle_dev_type(devices[0].get(), changed.list);
    EXPECT_EQ(ids(changed), (std::vector<uint32_t>{23}));
    EXPECT_EQ(changed.first<attitudeSourceConfigMsg_t>()->config.port, 255);

    // Target requests leave the alarm alone, whatever it says.
    dev().device_alarm_flag(alarm, false);
    createPositionTargetMsg_t t;
    t.sourceId = 3;
    t.config = target("B", 0, 0, 1);
    send(t);
    EXPECT_FALSE(dev().device_alarm(alarm));
}
