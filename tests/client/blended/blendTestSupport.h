#pragma once
// Shared helpers of the blend tests: the engine-answer operations the device
// model reaches as a friend, opened up for the tests, and message capture.

#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedStatus.h>
#include <vorn-message-blended1/headingBlender.h>

#include <vorn-common-qt1/msg.h>

#include <QByteArray>
#include <QObject>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace blendtest {
using namespace vorn_common_qt;

constexpr double pi = std::numbers::pi;
constexpr double now = 1.7e9;   // a data time of today's order
inline double deg(double d) { return d * pi / 180.0; }
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The input states of the tables, one letter each.
const auto U = blendedInputUsed, R = blendedInputRejected, F = blendedInputForbidden, N = blendedInputNoData;

struct forbidTable_t : blendedInputForbid_t {
    using blendedInputForbid_t::updateForbidden;
    // Applies a set as the engine would report it.
    void forbid(blendedSolutionId_t s, std::initializer_list<blendedInputId_t> ids) { updateForbidden(s, blendedInputIdSet_t(ids)); }
};

struct attitudeMirror_t : attitudeBlender_t {
    using attitudeBlender_t::clearSources;
    using attitudeBlender_t::createSource;
    using attitudeBlender_t::removeSource;
};

struct headingMirror_t : headingBlender_t {
    using headingBlender_t::clearSources;
    using headingBlender_t::createSource;
    using headingBlender_t::removeSource;
};

// The bytes of every message an object emits with messageGenerated (the
// message lives only during the emission, so it is encoded at once).
struct sentMessages_t {
    std::vector<QByteArray> bytes;
    template <class O>
    explicit sentMessages_t(O* o)
    {
        QObject::connect(o, &O::messageGenerated, [this](msg_t* m) { bytes.push_back(m->toBytes()); });
    }
};

// Whether every number in the state is finite: no NaN may leave a blend.
inline bool allFinite(const blendedSolutionState_t& s)
{
    for (const auto& [p, v] : s.parameters)
        if (!std::isfinite(v))
            return false;
    for (const auto& [id, in] : s.inputs) {
        if (!std::isfinite(in.weight))
            return false;
        for (const auto* m : {&in.values, &in.deltas})
            for (const auto& [p, v] : *m)
                if (!std::isfinite(v))
                    return false;
    }
    return true;
}

// Distance of an angle from north on the circle, computed without the code under test.
inline double offNorth(double a)
{
    const double r = std::fmod(std::fabs(a), 2 * pi);
    return std::min(r, 2 * pi - r);
}
}
