/*
 * Tests the console's mirrors of attitude and heading sources and the blenders that own them.
 * Readings are corrected once, when they arrive, and heading corrections wrap into the circle. A
 * source's own config changes only through updateConfig, the engine's report; setConfig just sends
 * a request. Blender lists likewise change only on createSource and removeSource by id, while
 * addSource and removeSource by pointer only send requests. The heading cases and attitude cases
 * then check how generate* weights, rejects, forbids and ignores inputs, including non-finite
 * ones.
 */
#include "blendTestSupport.h"

#include <vorn-message-blended1/blendedMessages.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

using namespace blendtest;

namespace {
// The using-declarations let the tests call the inherited constructor and updateConfig directly,
// standing in for the engine's report.
struct attitudeSource_t : blendedAttitudeSource_t {
    using blendedAttitudeSource_t::blendedAttitudeSource_t;
    using blendedAttitudeSource_t::updateConfig;
};
struct headingSource_t : blendedHeadingSource_t {
    using blendedHeadingSource_t::blendedHeadingSource_t;
    using blendedHeadingSource_t::updateConfig;
};

blendedAttitudeSourceConfig_t attitudeConfig(uint8_t port, double pitchCorrection, double rollCorrection)
{
    blendedAttitudeSourceConfig_t c;
    c.port = port;
    c.pitchCorrection = pitchCorrection;
    c.rollCorrection = rollCorrection;
    return c;
}

blendedHeadingSourceConfig_t headingConfig(uint8_t port, double accuracy, double correction = 0.0)
{
    blendedHeadingSourceConfig_t c;
    c.port = port;
    c.nominalAccuracy = accuracy;
    c.correction = correction;
    return c;
}
}

// Corrections are added to each reading as it arrives: roll 0.1 + (-0.05) = 0.05 and pitch -0.1 +
// 0.02 = -0.08. Each value is keyed by the port alone, with no target name.
TEST(BlendedAttitudeSource, CorrectionsApplyOnArrival)
{
    attitudeSource_t s(7, attitudeConfig(3, 0.02, -0.05));
    EXPECT_EQ(s.sourceId(), 7u);
    EXPECT_EQ(s.portId(), 3u);
    s.setRoll(0.1, now);
    s.setPitch(-0.1, now);
    s.setHeave(1.25, now);
    EXPECT_NEAR(s.rollValue().value(), 0.05, 1e-15);   // 0.1 - 0.05
    EXPECT_NEAR(s.pitchValue().value(), -0.08, 1e-15);
    EXPECT_EQ(s.heaveValue().value(), 1.25);          // heave has no correction
    EXPECT_EQ(s.rollValue().tstamp(), now);
    s.setRoll(3.0, now);                              // not wrapped
    EXPECT_NEAR(s.rollValue().value(), 2.95, 1e-15);
    for (const auto* v : {&s.rollValue(), &s.pitchValue(), &s.heaveValue()})
        EXPECT_EQ(v->inputId(), blendedInputId_t(3));
}

// The corrected heading is (value + correction) mod 2π. For example, 6.2 + 0.2 = 6.4 becomes 6.4 -
// 2π ≈ 0.1168, and 0.1 - 0.3 = -0.2 becomes 2π - 0.2 ≈ 6.0832. rawHeading keeps the reading as
// given, and the timestamp is 0 until the first reading.
TEST(BlendedHeadingSource, CorrectionWrapsIntoTheCircle)
{
    struct headingCase { double value, correction, corrected; };
    // python3 -c "from math import pi; print((6.2+0.2)%(2*pi), (0.1-0.3)%(2*pi))"
    for (const headingCase& c : {headingCase{6.2, 0.2, 0.11681469282041412}, headingCase{0.1, -0.3, 6.083185307179586},
                                 headingCase{1.0, 0.0, 1.0}}) {
        headingSource_t s(1, headingConfig(2, 1.0, c.correction));
        EXPECT_EQ(s.headingTimestamp(), 0.0);
        s.setHeading(c.value, now);
        EXPECT_NEAR(s.correctedHeading(), c.corrected, 1e-12) << c.value;
        EXPECT_EQ(s.rawHeading(), c.value);
        EXPECT_EQ(s.headingTimestamp(), now);
    }
}

// updateConfig only emits configUpdated when the config actually differs. Changing only a
// correction keeps the stored readings: they are not recomputed, because corrections apply on
// arrival. Changing the port clears every timestamp and re-keys the values to the new port, but
// the old numbers remain, as heave 0.2 shows.
TEST(BlendedSources, EngineReportsChangeTheMirror)
{
    attitudeSource_t a(1, attitudeConfig(3, 0.0, 0.0));
    headingSource_t h(2, headingConfig(3, 0.5));
    int attitudeUpdates = 0, headingUpdates = 0;
    QObject::connect(&a, &blendedAttitudeSource_t::configUpdated, [&] { ++attitudeUpdates; });
    QObject::connect(&h, &blendedHeadingSource_t::configUpdated, [&] { ++headingUpdates; });
    a.setRoll(0.1, now);
    a.setHeave(0.2, now);
    h.setHeading(0.3, now);

    a.updateConfig(attitudeConfig(3, 0.0, 0.0));   // identical: nothing
    h.updateConfig(headingConfig(3, 0.5));
    EXPECT_EQ(attitudeUpdates + headingUpdates, 0);

    a.updateConfig(attitudeConfig(3, 0.0, 0.2));   // a correction only: readings kept as they were
    h.updateConfig(headingConfig(3, 0.5, 0.2));
    EXPECT_EQ(attitudeUpdates, 1);
    EXPECT_EQ(headingUpdates, 1);
    EXPECT_EQ(a.rollValue().tstamp(), now);
    EXPECT_NEAR(a.rollValue().value(), 0.1, 1e-15);
    EXPECT_EQ(h.headingTimestamp(), now);
    EXPECT_NEAR(h.correctedHeading(), 0.3, 1e-15);

    a.updateConfig(attitudeConfig(4, 0.0, 0.2));   // a new port: readings forgotten, values re-keyed
    h.updateConfig(headingConfig(4, 0.5, 0.2));
    EXPECT_EQ(attitudeUpdates, 2);
    EXPECT_EQ(headingUpdates, 2);
    EXPECT_EQ(a.portId(), 4u);
    EXPECT_EQ(h.portId(), 4u);
    for (const auto* v : {&a.rollValue(), &a.pitchValue(), &a.heaveValue()}) {
        EXPECT_EQ(v->tstamp(), 0.0);
        EXPECT_EQ(v->inputId(), blendedInputId_t(4));
    }
    EXPECT_NEAR(a.heaveValue().value(), 0.2, 1e-15);
    EXPECT_EQ(h.headingTimestamp(), 0.0);
}

// setConfig sends one config message with the source id and the requested config, but the mirror's
// own config stays as it was until an engine report arrives.
TEST(BlendedSources, SetConfigOnlyAsksTheEngine)
{
    attitudeSource_t a(11, attitudeConfig(3, 0.0, 0.0));
    headingSource_t h(12, headingConfig(3, 0.5));
    sentMessages_t sentA(&a), sentH(&h);
    a.setConfig(attitudeConfig(5, 0.1, 0.2));
    h.setConfig(headingConfig(6, 0.7, 0.3));
    EXPECT_EQ(a.config(), attitudeConfig(3, 0.0, 0.0));
    EXPECT_EQ(h.config(), headingConfig(3, 0.5));
    blendedAttitudeSourceConfigMsg_t ma;
    ma.sourceId = 11;
    ma.config = attitudeConfig(5, 0.1, 0.2);
    blendedHeadingSourceConfigMsg_t mh;
    mh.sourceId = 12;
    mh.config = headingConfig(6, 0.7, 0.3);
    EXPECT_EQ(sentA.bytes, std::vector<QByteArray>{ma.toBytes()});
    EXPECT_EQ(sentH.bytes, std::vector<QByteArray>{mh.toBytes()});
}

// The blender is created on the heap so the test can delete it and watch the sources it removes on
// destruction.
TEST(BlendedBlenders, MirrorListFollowsTheEngine)
{
    auto* b = new attitudeMirror_t;
    sentMessages_t sent(b);
    std::vector<uint32_t> added, removed;
    QObject::connect(b, &attitudeBlender_t::sourceAdded, [&](blendedAttitudeSource_t* s) { added.push_back(s->sourceId()); });
    QObject::connect(b, &attitudeBlender_t::sourceRemoved, [&](uint32_t id) { removed.push_back(id); });

    // addSource only sends a create request; the list grows only through createSource, which also
    // emits sourceAdded.
    b->addSource(attitudeConfig(3, 0.0, 0.0));
    EXPECT_EQ(b->sourceCount(), 0u);   // only a request
    b->createSource(20, attitudeConfig(3, 0.0, 0.0));
    b->createSource(21, attitudeConfig(3, 0.0, 0.0));
    b->createSource(22, attitudeConfig(8, 0.0, 0.0));
    EXPECT_EQ(added, (std::vector<uint32_t>{20, 21, 22}));
    // Sources 20 and 21 both use port 3, and the lookup returns the one earlier in the list.
    // Lookups for an unknown port or id, a null source, or an index past the end give null or -1
    // rather than failing.
    EXPECT_EQ(b->sourceForPort(3)->sourceId(), 20u);   // the first in list order
    EXPECT_EQ(b->sourceForPort(9), nullptr);
    EXPECT_EQ(b->sourceForId(22)->portId(), 8u);
    EXPECT_EQ(b->sourceForId(23), nullptr);
    EXPECT_EQ(b->sourceIndex(b->sourceForId(21)), 1);
    EXPECT_EQ(b->sourceIndex(nullptr), -1);
    EXPECT_EQ(b->sourceAt(3), nullptr);
    EXPECT_EQ(b->sourceForId(21)->parent(), b);

    // removeSource with a pointer only sends a remove request, and a source's own setConfig
    // request goes out through the blender, so all three messages appear in the blender's sent
    // stream.
    b->removeSource(b->sourceForId(21));   // a request: the list stays
    b->sourceForId(22)->setConfig(attitudeConfig(9, 0.0, 0.0));   // a source's request leaves through the blender
    EXPECT_EQ(b->sourceCount(), 3u);
    blendedCreateAttitudeSourceMsg_t create;
    create.config = attitudeConfig(3, 0.0, 0.0);
    blendedRemoveSourceMsg_t remove;
    remove.kind = blendedSourceAttitude;
    remove.sourceId = 21;
    blendedAttitudeSourceConfigMsg_t config;
    config.sourceId = 22;
    config.config = attitudeConfig(9, 0.0, 0.0);
    EXPECT_EQ(sent.bytes, (std::vector<QByteArray>{create.toBytes(), remove.toBytes(), config.toBytes()}));

    // removeSource by id is the engine-side removal: an unknown id does nothing, and a known id
    // emits sourceRemoved and shifts later sources down one place.
    b->removeSource(uint32_t(99));
    EXPECT_TRUE(removed.empty());
    b->removeSource(uint32_t(21));
    EXPECT_EQ(removed, std::vector<uint32_t>{21});
    EXPECT_EQ(b->sourceAt(1)->sourceId(), 22u);
    delete b;   // the remaining sources go one by one, from the front
    EXPECT_EQ(removed, (std::vector<uint32_t>{21, 20, 22}));
}

// The heading blender sends the same kinds of requests. clearSources removes every source in list
// order, emitting sourceRemoved for ids 1 then 2, and ends with an empty list.
TEST(BlendedBlenders, HeadingRequestsAndReset)
{
    headingMirror_t b;
    sentMessages_t sent(&b);
    std::vector<uint32_t> removed;
    QObject::connect(&b, &headingBlender_t::sourceRemoved, [&](uint32_t id) { removed.push_back(id); });
    b.addSource(headingConfig(4, 0.9, 0.1));
    b.createSource(1, headingConfig(4, 0.9, 0.1));
    b.createSource(2, headingConfig(5, 0.9, 0.1));
    b.removeSource(b.sourceForId(2));
    b.sourceForId(1)->setConfig(headingConfig(4, 0.8, 0.1));
    blendedCreateHeadingSourceMsg_t create;
    create.config = headingConfig(4, 0.9, 0.1);
    blendedRemoveSourceMsg_t remove;
    remove.kind = blendedSourceHeading;
    remove.sourceId = 2;
    blendedHeadingSourceConfigMsg_t config;
    config.sourceId = 1;
    config.config = headingConfig(4, 0.8, 0.1);
    EXPECT_EQ(sent.bytes, (std::vector<QByteArray>{create.toBytes(), remove.toBytes(), config.toBytes()}));
    b.clearSources();
    EXPECT_EQ(removed, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(b.sourceCount(), 0u);
}

namespace {
// age is how many seconds before now the reading was taken; a negative age means the source never
// receives a heading.
struct headingReading { uint8_t port; double accuracy; double degrees; double age = 0.5; };
struct headingOutcome {
    uint8_t port;
    blendedInputStatus_t status;
    float weight = 0.0f;
    bool recorded = false;   // value and difference present
    double delta = 0.0;      // degrees
};
// heading is empty when the blend must produce no heading parameter at all.
struct headingCase {
    const char* name;
    std::vector<headingReading> readings;
    std::set<uint8_t> forbidden;
    std::optional<double> heading;   // degrees
    std::vector<headingOutcome> outcomes;
};

// Lets gtest print the case name instead of dumping the structure's bytes.
void PrintTo(const headingCase& c, std::ostream* os) { *os << c.name; }

class HeadingBlend : public ::testing::TestWithParam<headingCase> {};

TEST_P(HeadingBlend, WeightedByNominalAccuracy)
{
    const headingCase& c = GetParam();
    headingMirror_t b;
    uint32_t id = 0;
    // Source ids run from 1 in reading order, and each reading is converted from degrees to
    // radians.
    for (const headingReading& r : c.readings) {
        b.createSource(++id, headingConfig(r.port, r.accuracy));
        if (r.age >= 0)
            b.sourceForId(id)->setHeading(deg(r.degrees), now - r.age);
    }
    forbidTable_t forbid;
    blendedInputIdSet_t forbidden;
    for (uint8_t p : c.forbidden)
        forbidden.insert(blendedInputId_t(p));
    forbid.updateForbidden(blendedSolutionHeading, forbidden);

    const blendedSolutionState_t s = b.generateHeading(now, forbid);
    EXPECT_TRUE(allFinite(s));
    double h = 0.0;
    // The heading parameter must be present exactly when the case expects one.
    ASSERT_EQ(s.getParameter(blendedParamHeading, h), c.heading.has_value());
    if (c.heading) {
        EXPECT_TRUE(h >= 0.0 && h < 2 * pi);
        EXPECT_LT(offNorth(h - deg(*c.heading)), 1e-11) << h * 180 / pi;
    }
    // There must be exactly one input state per expected outcome, so no source is silently left
    // out of the status.
    ASSERT_EQ(s.inputs.size(), c.outcomes.size());
    for (const headingOutcome& o : c.outcomes) {
        SCOPED_TRACE(int(o.port));
        const blendedInputState_t* in = s.findInputState(blendedInputId_t(o.port));
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->status, o.status);
        EXPECT_FLOAT_EQ(in->weight, o.weight);
        double v = 0.0, d = 0.0;
        // A value and a difference are recorded together or not at all; the difference is in
        // degrees in the case and converted for the comparison.
        ASSERT_EQ(in->getValue(blendedParamHeading, v), o.recorded);
        ASSERT_EQ(in->getDelta(blendedParamHeading, d), o.recorded);
        if (o.recorded) {
            EXPECT_NEAR(d, deg(o.delta), 1e-11);
        }
    }
}


// Weights are proportional to nominal accuracy. For example, 1.0 and 0.5 give 2/3 and 1/3, and the
// heading is the direction of the weighted sum of unit vectors: 19.896°, not the plain mean of
// 20°. The delta is each reading minus the blend, wrapped into the circle, so 359° and 1° blend to
// 0° with deltas -1 and +1. Zero, negative or non-finite accuracies are rejected but still show a
// delta. Non-finite readings, or readings 3.5 s old, count as no data. When nothing is used, no
// values are recorded.
INSTANTIATE_TEST_SUITE_P(, HeadingBlend, ::testing::Values(
    // python3: atan2(2/3 sin 10 + 1/3 sin 40, 2/3 cos 10 + 1/3 cos 40) = 19.8960906389829 degrees
    headingCase{"VectorSumNotAverage", {{1, 1.0, 10}, {2, 0.5, 40}}, {}, 19.8960906389829,
                {{1, U, 2.0f / 3, true, -9.8960906389829}, {2, U, 1.0f / 3, true, 20.1039093610171}}},
    headingCase{"EitherSideOfNorth", {{1, 0.7, 359}, {2, 0.7, 1}}, {}, 0.0, {{1, U, 0.5f, true, -1}, {2, U, 0.5f, true, 1}}},
    headingCase{"ZeroAccuracyRejectedButShown", {{1, 0.0, 20}, {2, 0.3, 30}}, {}, 30.0,
                {{1, R, 0.0f, true, -10}, {2, U, 1.0f, true, 0}}},
    headingCase{"ForbiddenShowsItsDifference", {{1, 1.0, 20}, {2, 1.0, 170}}, {2}, 20.0,
                {{1, U, 1.0f, true, 0}, {2, F, 0.0f, true, 150}}},
    headingCase{"NoOutlierTest", {{1, 1.0, 0}, {2, 1.0, 90}}, {}, 45.0, {{1, U, 0.5f, true, -45}, {2, U, 0.5f, true, 45}}},
    headingCase{"AllStale", {{1, 1.0, 10, 3.5}, {2, 1.0, 10, -1}}, {}, std::nullopt, {{1, N}, {2, N}}},
    headingCase{"NothingUsedRecordsNothing", {{1, 0.0, 10}, {2, 1.0, 20}}, {2}, std::nullopt, {{1, R}, {2, F}}},
    headingCase{"NonFiniteReadingsAndAccuracies",
                {{1, 1.0, notANumber}, {2, 1.0, inf}, {3, notANumber, 50}, {4, inf, 60}, {5, -0.5, 70}, {6, 0.4, 80}}, {}, 80.0,
                {{1, N}, {2, N}, {3, R, 0.0f, true, -30}, {4, R, 0.0f, true, -20}, {5, R, 0.0f, true, -10}, {6, U, 1.0f, true, 0}}},
    // Accuracies whose sum overflows still share the weight evenly.
    headingCase{"HugeAccuracies", {{1, 1e308, 10}, {2, 1e308, 30}}, {}, 20.0, {{1, U, 0.5f, true, -10}, {2, U, 0.5f, true, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });
}

// Source 1 corrects roll 0.1 to 0.05, and with source 2's 0.15 the mean is 0.1. The pitches 0 and
// 2.2 lie 1.1 either side of their centre, more than π/3, so source 2 is rejected and no pitch is
// produced. The heaves 0 and 19.9 lie 9.95 either side, within 10, so both count, even the one a
// second old, giving 9.95.
TEST(AttitudeBlend, RollPitchAndHeaveWithTheirLimits)
{
    attitudeMirror_t b;
    b.createSource(1, attitudeConfig(1, 0.0, -0.05));
    b.createSource(2, attitudeConfig(2, 0.0, 0.0));
    auto* s1 = b.sourceForId(1);
    auto* s2 = b.sourceForId(2);
    s1->setRoll(0.1, now);    // corrected to 0.05
    s2->setRoll(0.15, now);
    s1->setPitch(0.0, now);   // 2.2 apart: each 1.1 from the centre, beyond pi/3
    s2->setPitch(2.2, now);
    s1->setHeave(0.0, now);   // 19.9 apart: each 9.95 from the centre, within 10
    s2->setHeave(19.9, now - 1.0);
    forbidTable_t forbid;

    double v = 0.0;
    const auto roll = b.generateRoll(now, forbid);
    ASSERT_TRUE(roll.getParameter(blendedParamRoll, v));
    EXPECT_NEAR(v, 0.1, 1e-12);
    EXPECT_EQ(roll.inputsUsed(), 2u);

    const auto pitch = b.generatePitch(now, forbid);
    EXPECT_FALSE(pitch.getParameter(blendedParamPitch, v));
    EXPECT_EQ(pitch.findInputState(blendedInputId_t(2))->status, blendedInputRejected);

    const auto heave = b.generateHeave(now, forbid);
    ASSERT_TRUE(heave.getParameter(blendedParamHeave, v));
    EXPECT_NEAR(v, 9.95, 1e-12);

    // A blender with no sources produces empty states: no inputs and no parameters.
    attitudeMirror_t none;
    for (const auto& s : {none.generateRoll(now, forbid), none.generatePitch(now, forbid), none.generateHeave(now, forbid)}) {
        EXPECT_TRUE(s.inputs.empty());
        EXPECT_TRUE(s.parameters.empty());
    }
}

// A NaN pitch correction turns source 1's reading into NaN. It is reported as no data rather than
// spreading into the result, so the pitch comes from source 2 alone.
TEST(AttitudeBlend, NonFiniteCorrectionCountsAsNoData)
{
    attitudeMirror_t b;
    b.createSource(1, attitudeConfig(1, std::numeric_limits<double>::quiet_NaN(), 0.0));
    b.createSource(2, attitudeConfig(2, 0.0, 0.0));
    b.sourceForId(1)->setPitch(0.1, now);
    b.sourceForId(2)->setPitch(0.2, now);
    forbidTable_t forbid;
    const auto pitch = b.generatePitch(now, forbid);
    EXPECT_TRUE(allFinite(pitch));
    EXPECT_EQ(pitch.findInputState(blendedInputId_t(1))->status, blendedInputNoData);
    double v = 0.0;
    ASSERT_TRUE(pitch.getParameter(blendedParamPitch, v));
    EXPECT_NEAR(v, 0.2, 1e-15);
}
