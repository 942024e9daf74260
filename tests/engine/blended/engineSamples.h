/*
 * Builds the engine message objects that golden and round-trip tests compare against byte files.
 * goldenBuilders maps each name used in messages.hex to a factory that creates and fills a fresh
 * message, so a test can build the same message any number of times and own each copy. allMessages
 * calls every factory, then appends one message of each further type, so encoders and decoders can
 * be exercised on every id. make creates the concrete type, fills it through the given lambda and
 * returns it as an owning pointer to msg_t.
 */
#pragma once
// Engine messages built from the values that messages.hex gives, and one of
// every other id, for the golden and round-trip tests of both sides.

#include <blended_protocol/messages.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engineSamples {
using namespace vorn;
using namespace vorn::blended;
using bytes_t = std::vector<uint8_t>;
using msgPtr = std::unique_ptr<msg_t>;

// Returns the target config by value, so each call site gets its own copy.
inline positionTargetConfig_t target(const char* name, double lat, double lon, float acc)
{
    positionTargetConfig_t t;
    t.name = name;
    t.latitude = lat;
    t.longitude = lon;
    t.accuracy = acc;
    return t;
}

// M must be default-constructible and convertible to msg_t; fill edits the new message in place
// before it is returned.
template <class M, class F>
inline msgPtr make(F fill)
{
    auto m = std::make_unique<M>();
    fill(*m);
    return m;
}

// The messages of messages.hex, built from the values its comments give.
inline std::map<std::string, std::function<msgPtr()>> goldenBuilders()
{
    // The map keys are the names written before '=' in the golden file, so a test can look up the
    // expected bytes under the same key.
    return {
        {"query", [] { return make<queryMsg_t>([](auto& m) { m.queryId = 19; }); }},
        {"updateRate", [] { return make<updateRateMsg_t>([](auto& m) { m.rate = 2.0; }); }},
        {"status", [] { return make<statusMsg_t>([](auto& m) {
             // One heading solution with a single used input on port 4, with two detail bits, a
             // weight and a value, pins how a status with one input state encodes.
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
             // The inputs mix two ports and ids with and without a target, so each kind of entry
             // appears in the encoding.
             m.inputs = {inputId_t(3, "X"), inputId_t(1, "Z"), inputId_t(3)};
         }); }},
        {"inputForbidEmpty", [] { return make<inputForbidMsg_t>([](auto& m) { m.solution = solutionHeave; }); }},
        {"resetSources", [] { return make<resetSourcesMsg_t>([](auto&) {}); }},
        {"removeSource", [] { return make<removeSourceMsg_t>([](auto& m) { m.kind = sourcePosition; m.sourceId = 258; }); }},
        {"attitudeSourceConfig", [] { return make<attitudeSourceConfigMsg_t>([](auto& m) {
             m.sourceId = 1; m.config.port = 5; m.config.pitchCorrection = 0.5; m.config.rollCorrection = -1.0; }); }},
        {"createHeadingSource", [] { return make<createHeadingSourceMsg_t>([](auto& m) { m.config.correction = 0.25; }); }},
        {"createPositionSource", [] { return make<createPositionSourceMsg_t>([](auto& m) {
             // A range-bearing config with offsets on all three axes and one target;
             // createUsblSource below covers the same message with a default config and no
             // targets.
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
             // The lbl config carries its single target inside the config, unlike
             // createPositionSource, which lists targets on the message.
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

// Every id: the golden messages and one of each id they leave out.
inline std::vector<msgPtr> allMessages()
{
    std::vector<msgPtr> all;
    // A std::map iterates in key order, so golden messages come first, sorted by name, followed by
    // the extras in the fixed order below.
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
    return all;
}
}
