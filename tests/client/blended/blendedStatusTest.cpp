/*
 * Tests the blended status types and the forbid table. Input ids order by port and then name;
 * statuses, solutions and detail flags have display texts, with a fallback for unknown values; and
 * solution states record and look up per-input values without inserting entries. On the table,
 * toggling a forbid only sends a request for the whole new set, and the local set changes only
 * when the engine's report arrives. A report announces additions, then removals, then the whole
 * set. Saving writes a fixed text form, and loading empties the table and then requests all eight
 * solutions' sets.
 */
#include "blendTestSupport.h"

#include <vorn-message-blended1/blendedMessages.h>

#include <vorn-common-qt1/displayStrings.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QFile>

using namespace blendtest;

namespace {
struct forbidEvent {
    // Kept as an int so expected events can be written with plain solution numbers.
    int solution;
    blendedInputId_t id;
    bool forbidden;
    bool operator==(const forbidEvent&) const = default;
};

// Everything the table announces, in order; a whole-set signal shows as port 254.
struct forbidSpy {
    std::vector<forbidEvent> events;
    // Both overloads of forbiddenChanged are recorded. The whole-set signal becomes a pseudo-id on
    // port 254 whose name is the set size in decimal, so one vector shows the full order of
    // announcements.
    explicit forbidSpy(blendedInputForbid_t* t)
    {
        QObject::connect(t, qOverload<blendedSolutionId_t, const blendedInputId_t&, bool>(&blendedInputForbid_t::forbiddenChanged),
                         [this](blendedSolutionId_t s, const blendedInputId_t& id, bool f) { events.push_back({s, id, f}); });
        QObject::connect(t, qOverload<blendedSolutionId_t, const blendedInputIdSet_t&>(&blendedInputForbid_t::forbiddenChanged),
                         [this](blendedSolutionId_t s, const blendedInputIdSet_t& set) {
                             events.push_back({s, blendedInputId_t(254, QByteArray::number(qulonglong(set.size()))), true});
                         });
    }
};

// The bytes of a forbid request, for comparison with what the table sent.
QByteArray forbidMessage(unsigned solution, std::initializer_list<blendedInputId_t> ids)
{
    blendedInputForbidMsg_t m;
    m.solution = blendedSolutionId_t(solution);
    m.inputs = ids;
    return m.toBytes();
}
}

// Ids sort by port first, so (4,"Z") comes before bare 5; at the same port the unnamed id comes
// first. A default id equals port 255 with an empty name.
TEST(BlendedStatus, InputIdsOrderByPortThenName)
{
    const blendedInputId_t bare(5), named(5, "A"), lower(4, "Z");
    EXPECT_NE(bare, named);
    EXPECT_LT(bare, named);
    EXPECT_LT(lower, bare);
    EXPECT_LT(lower, named);
    EXPECT_FALSE(named < bare);
    EXPECT_EQ(blendedInputId_t(), blendedInputId_t(255, QByteArray()));
    const blendedInputIdSet_t set{named, bare, lower};
    EXPECT_EQ(std::vector<blendedInputId_t>(set.begin(), set.end()), (std::vector<blendedInputId_t>{lower, bare, named}));
}

TEST(BlendedStatus, TextsOfStatusesAndDetails)
{
    EXPECT_EQ(toString(blendedInputNoData), "No data");
    EXPECT_EQ(toString(blendedInputRejected), "Rejected");
    EXPECT_EQ(toString(blendedInputForbidden), "Forbidden");
    EXPECT_EQ(toString(blendedInputUsed), "Used");
    // Status 4 and solution 8 both fall outside the known values and render as the unknown text.
    EXPECT_EQ(toString(blendedInputStatus_t(4)), UnknownString);
    EXPECT_EQ(blendedSolutionIdString(blendedSolutionHeight), "ellipsoidal_height");
    EXPECT_EQ(blendedSolutionIdString(blendedSolutionId_t(8)), UnknownString.toUtf8());

    blendedInputDetails_t d;
    // 0x801 sets bits 0 and 11, which render as the two texts below; the high bits set alongside
    // them add nothing.
    d.setFlags(0x801 | 0xfffff000u);   // bits above 11 have no text
    EXPECT_EQ(d.strings(), (QStringList{"No position data", "Using fallback measurement accuracy"}));
    d.clearAll();
    d.setDetail(blendedInputDetails_t::calibrating);
    d.setDetail(blendedInputDetails_t::noHdopData);
    d.clearDetail(blendedInputDetails_t::noHdopData);
    EXPECT_TRUE(d.testDetail(blendedInputDetails_t::calibrating));
    EXPECT_EQ(d.flags(), 0x200u);
    EXPECT_EQ(d.strings(), QStringList{"Calibrating"});
}

// setParamDelta on an input with no state is dropped, and findInputState never creates one. A
// failed getDelta leaves its output untouched, so v keeps -0.1. Forbidding a used input sets its
// weight to 0 and removes it from inputsUsed, and reset clears both inputs and parameters.
TEST(BlendedStatus, SolutionStateRecordsAndLookups)
{
    blendedSolutionState_t s;
    const blendedInputId_t a(1), b(2, "T");
    s.setParamDelta(a, blendedParamRoll, 1.0);   // no state for a yet: nothing happens
    EXPECT_TRUE(s.inputs.empty());
    EXPECT_EQ(s.findInputState(a), nullptr);
    EXPECT_TRUE(s.inputs.empty());   // looking up never inserts

    s.setInputParameter(a, blendedParamRoll, 0.5);
    s.setInputUsed(a, 0.25f);
    s.setParamDelta(a, blendedParamRoll, -0.1);
    s.setInputRejected(b);
    s.setInputDetails(b, [] { blendedInputDetails_t d; d.setFlags(3); return d; }());
    s.setParameter(blendedParamRoll, 0.6);
    EXPECT_EQ(s.inputsUsed(), 1u);
    const blendedInputState_t* in = s.findInputState(a);
    ASSERT_NE(in, nullptr);
    double v = 9.0;
    EXPECT_TRUE(in->getValue(blendedParamRoll, v));
    EXPECT_EQ(v, 0.5);
    EXPECT_TRUE(in->getDelta(blendedParamRoll, v));
    EXPECT_EQ(v, -0.1);
    EXPECT_FALSE(in->getDelta(blendedParamPitch, v));
    EXPECT_EQ(v, -0.1);
    EXPECT_EQ(s.findInputState(b)->status, blendedInputRejected);
    EXPECT_EQ(s.findInputState(b)->details.flags(), 3u);
    s.setInputForbidden(a);
    EXPECT_EQ(s.findInputState(a)->weight, 0.0f);
    EXPECT_EQ(s.inputsUsed(), 0u);
    s.reset();
    EXPECT_TRUE(s.inputs.empty());
    EXPECT_FALSE(s.getParameter(blendedParamRoll, v));
}

// clear resets only the timestamp; the value and input id survive.
TEST(BlendedInputValue, ClearForgetsOnlyTheTime)
{
    blendedInputValue_t v;
    EXPECT_EQ(v.inputId(), blendedInputId_t());
    v.setInputId(blendedInputId_t(3, "B"));
    v.set(1.5, 100.0);   // value first
    EXPECT_EQ(v.value(), 1.5);
    EXPECT_EQ(v.tstamp(), 100.0);
    v.clear();
    EXPECT_EQ(v.tstamp(), 0.0);
    EXPECT_EQ(v.value(), 1.5);
    EXPECT_EQ(v.inputId(), blendedInputId_t(3, "B"));
}

// A toggle that would not change the set, or names solution 8, sends nothing. Otherwise the
// message carries the whole set computed from the current local table: adding (4,"T1") to {3}
// sends {3, (4,"T1")}. Removing 3 sends {}, not {(4,"T1")}, because the first request has not been
// applied locally.
TEST(BlendedInputForbid, TogglesSendOnlyChangesAndTheTableWaitsForTheEngine)
{
    forbidTable_t t;
    sentMessages_t sent(&t);
    t.forbid(blendedSolutionPosition, {blendedInputId_t(3)});

    t.setForbidden(blendedSolutionPosition, blendedInputId_t(3), true);    // already forbidden
    t.setForbidden(blendedSolutionPosition, blendedInputId_t(4), false);   // not forbidden
    t.setForbidden(blendedSolutionId_t(8), blendedInputId_t(4), true);    // no such solution
    EXPECT_TRUE(sent.bytes.empty());

    t.setForbidden(blendedSolutionPosition, blendedInputId_t(4, "T1"), true);
    t.setForbidden(blendedSolutionPosition, blendedInputId_t(3), false);
    EXPECT_EQ(sent.bytes, (std::vector<QByteArray>{forbidMessage(6, {blendedInputId_t(3), blendedInputId_t(4, "T1")}),
                                                  forbidMessage(6, {})}));
    // Nothing changed locally: the engine's report does that.
    EXPECT_TRUE(t.forbidden(blendedSolutionPosition, blendedInputId_t(3)));
    EXPECT_FALSE(t.forbidden(blendedSolutionPosition, blendedInputId_t(4, "T1")));
    EXPECT_FALSE(t.forbidden(blendedSolutionId_t(8), blendedInputId_t(3)));

    sent.bytes.clear();
    // The whole-set overload sends whatever it is given, even for solution 9, which the toggle
    // overload would ignore.
    t.setForbidden(blendedSolutionId_t(9), blendedInputIdSet_t{});   // a whole set goes out as given
    EXPECT_EQ(sent.bytes.size(), 1u);
}

TEST(BlendedInputForbid, ReportsAnnounceAddedThenRemovedThenTheSet)
{
    forbidTable_t t;
    forbidSpy spy(&t);
    t.forbid(blendedSolutionHeading, {blendedInputId_t(2), blendedInputId_t(5)});
    // Going from {2,5} to {1,5,7} announces the additions 1 and 7, then the removal 2, then the
    // set of size 3; 5 is unchanged and not announced.
    t.forbid(blendedSolutionHeading, {blendedInputId_t(1), blendedInputId_t(5), blendedInputId_t(7)});
    const std::vector<forbidEvent> expected{
        {3, blendedInputId_t(2), true}, {3, blendedInputId_t(5), true}, {3, blendedInputId_t(254, "2"), true},
        {3, blendedInputId_t(1), true}, {3, blendedInputId_t(7), true}, {3, blendedInputId_t(2), false},
        {3, blendedInputId_t(254, "3"), true}};
    EXPECT_EQ(spy.events, expected);

    spy.events.clear();
    // The same set in a different order is no change, and a report for solution 8 is ignored:
    // neither emits anything.
    t.forbid(blendedSolutionHeading, {blendedInputId_t(7), blendedInputId_t(5), blendedInputId_t(1)});   // the same set again
    t.updateForbidden(blendedSolutionId_t(8), {blendedInputId_t(1)});
    EXPECT_TRUE(spy.events.empty());
    EXPECT_TRUE(t.forbidden(blendedSolutionHeading, blendedInputId_t(7)));
}

// The stored form, written by hand: tests/data/blended/forbid.ini.
TEST(BlendedInputForbid, SavesByHandWrittenKeysAndLoadSendsEverySet)
{
    forbidTable_t t;
    t.forbid(blendedSolutionRoll, {blendedInputId_t(9)});
    t.forbid(blendedSolutionPosition, {blendedInputId_t(4, "Beacon 2"), blendedInputId_t(3), blendedInputId_t(4, "A")});
    lxconfig::config_t cfg;
    // Keys are written under the given prefix, and the resulting text must match the hand-written
    // fixture exactly.
    t.save(cfg, "blended_forbid_");
    QFile fixture(QStringLiteral(DRAVEL_TEST_DATA "/blended/forbid.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(cfg.toText()), fixture.readAll());

    forbidTable_t loaded;
    // A pre-existing entry shows that load clears what was there, announcing solution 1's removal
    // and then an empty set.
    loaded.forbid(blendedSolutionPitch, {blendedInputId_t(1)});
    forbidSpy spy(&loaded);
    sentMessages_t sent(&loaded);
    loaded.load(cfg, "blended_forbid_");
    // Loading empties the table at once (announcing the removal) ...
    EXPECT_EQ(spy.events, (std::vector<forbidEvent>{{1, blendedInputId_t(1), false}, {1, blendedInputId_t(254, "0"), true}}));
    EXPECT_FALSE(loaded.forbidden(blendedSolutionRoll, blendedInputId_t(9)));
    // ... and asks the engine for all eight sets.
    std::vector<QByteArray> expected;
    // One request per solution 0 to 7, in order. Solution 0 carries {9}, and solution 6 carries
    // its ids in set order: bare 3, then (4,"A"), then (4,"Beacon 2"). The others are empty.
    for (unsigned s = 0; s < 8; ++s)
        expected.push_back(s == 0 ? forbidMessage(0, {blendedInputId_t(9)})
                           : s == 6 ? forbidMessage(6, {blendedInputId_t(3), blendedInputId_t(4, "A"), blendedInputId_t(4, "Beacon 2")})
                                    : forbidMessage(s, {}));
    EXPECT_EQ(sent.bytes, expected);
}

TEST(BlendedInputForbid, EmptyOrDamagedStoreStillSendsEightSets)
{
    forbidTable_t t;
    sentMessages_t sent(&t);
    lxconfig::config_t empty;
    t.load(empty, "p_");
    std::vector<QByteArray> expected;
    for (unsigned s = 0; s < 8; ++s)
        expected.push_back(forbidMessage(s, {}));
    EXPECT_EQ(sent.bytes, expected);

    // A port that does not read is left out; a gap ends the list; 260 keeps its low byte.
    lxconfig::config_t damaged;
    damaged.fromText("p_heave_0=x\np_heave_1=260\np_heave_1_target=T\np_heave_3=7\n");
    sent.bytes.clear();
    t.load(damaged, "p_");
    ASSERT_EQ(sent.bytes.size(), 8u);
    // Heave is solution 2 here. Key 0 does not read and is skipped; key 1 gives 260 mod 256 = 4
    // with target T. Key 3 is never read because key 2 is missing.
    EXPECT_EQ(sent.bytes[2], forbidMessage(2, {blendedInputId_t(4, "T")}));
}
