/*
 * Defines the blend status the console reports and the engine receives: for each solution, a map
 * of per-input states keyed by port and optional target name, plus the solution's own parameter
 * values, all under one data time. An input's details are a 32-bit flag word with one bit per
 * detail value. An input's state holds its status, weight, parameter values and per-parameter
 * differences from the blend. The encoders and decoders at the end carry each of these types, from
 * the key up to the whole status.
 */
#pragma once

#include <vorn-message-blended1/blendedTypes.h>

#include <QByteArray>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>

namespace vorn_common_qt {

// The key of one input of a solution: the source device's port and, for a
// per-target input, the target's name. Ordered by port, then by name.
struct blendedInputId_t {
    // Defaults to port 255 with an empty name, so a default key sorts after every key whose port
    // is below 255.
    uint8_t port = 255;
    QByteArray name;

    blendedInputId_t() = default;
    explicit blendedInputId_t(uint8_t p) : port(p) {}
    blendedInputId_t(uint8_t p, const QByteArray& n) : port(p), name(n) {}
    bool operator==(const blendedInputId_t& o) const { return port == o.port && name == o.name; }
    bool operator!=(const blendedInputId_t& o) const { return !(*this == o); }
    // Example: {2, "b"} < {3, ""} because the ports differ, and {3, "a"} < {3, "b"} by name; this
    // keeps every target of one port next to each other in the inputs map.
    bool operator<(const blendedInputId_t& o) const { return port != o.port ? port < o.port : name < o.name; }
};

class blendedInputDetails_t {
public:
    // Each value is a bit position in flags_: twelve values, bits 0 to 11.
    enum detail_t : unsigned {
        noPositionData = 0, noFixModeData, noHdopData, noRelativePositionData, latLonToXYFailed,
        xyToLatLonFailed, convergenceFailed, traverseFailed, bearingToTargetFailed, calibrating,
        slantRangeAccuracy, fallbackAccuracy,
    };
    // The d < 32 guard keeps the shift in range; a detail value of 32 or more reads false, and
    // setDetail and clearDetail ignore it.
    bool testDetail(detail_t d) const { return d < 32 && (flags_ >> d) & 1u; }
    void setDetail(detail_t d) { if (d < 32) flags_ |= 1u << d; }
    void clearDetail(detail_t d) { if (d < 32) flags_ &= ~(1u << d); }
    void clearAll() { flags_ = 0; }
    uint32_t flags() const { return flags_; }
    void setFlags(uint32_t f) { flags_ = f; }
    // Texts of the set bits 0 to 11, in bit order.
    QStringList strings() const;
    bool operator==(const blendedInputDetails_t& o) const { return flags_ == o.flags_; }

private:
    uint32_t flags_ = 0;
};

using blendedParamMap_t = std::map<blendedParamId_t, double>;

struct blendedInputState_t {
    blendedInputStatus_t status = blendedInputNoData;
    blendedInputDetails_t details;
    float weight = 0.0f;
    blendedParamMap_t values;
    // Per-parameter difference of this input from the solution's result, as written by
    // setParamDelta during a blend.
    blendedParamMap_t deltas;

    bool getValue(blendedParamId_t id, double& v) const;
    bool getDelta(blendedParamId_t id, double& v) const;
    // The defaulted comparison checks every member, so two states are equal only when status,
    // detail flags, weight and both maps all match.
    bool operator==(const blendedInputState_t& o) const = default;
};

struct blendedSolutionState_t {
    // Ordered by blendedInputId_t's operator<, so iterating visits inputs by port, then by target
    // name.
    std::map<blendedInputId_t, blendedInputState_t> inputs;
    blendedParamMap_t parameters;

    void reset();
    void setInputUsed(const blendedInputId_t& id, float weight);
    void setInputNoData(const blendedInputId_t& id);
    void setInputRejected(const blendedInputId_t& id);
    void setInputForbidden(const blendedInputId_t& id);
    void setInputDetails(const blendedInputId_t& id, const blendedInputDetails_t& details);
    void setInputParameter(const blendedInputId_t& id, blendedParamId_t param, double value);
    // Only for an input that already has a state.
    void setParamDelta(const blendedInputId_t& id, blendedParamId_t param, double value);
    void setParameter(blendedParamId_t id, double v) { parameters[id] = v; }
    bool getParameter(blendedParamId_t id, double& v) const;
    // The input's state, or null; never inserts.
    const blendedInputState_t* findInputState(const blendedInputId_t& id) const;
    // Inputs whose status is Used.
    unsigned inputsUsed() const;
    bool operator==(const blendedSolutionState_t& o) const = default;
};

struct blendedStatus_t {
    double time = 0.0;
    // Sized by blendedSolutionCount, which matches the eight blendedSolutionId_t values, 0 to 7.
    std::array<blendedSolutionState_t, blendedSolutionCount> solutions;
    bool operator==(const blendedStatus_t& o) const = default;
};

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputId_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputDetails_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedParamMap_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputState_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedSolutionState_t& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedStatus_t& v);
// Readers fill the value only when the whole value decoded.
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputId_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputDetails_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedParamMap_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputState_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSolutionState_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedStatus_t& v);
}
