#pragma once

#include <blended_protocol/types.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vorn::blended {

// The key of one input of a solution: the source device's port and, for a
// per-target input, the target's name. Ordered by port, then by name.
struct inputId_t {
    uint8_t port = 255;
    std::string name;

    inputId_t() = default;
    explicit inputId_t(uint8_t p) : port(p) {}
    inputId_t(uint8_t p, std::string n) : port(p), name(std::move(n)) {}
    bool operator==(const inputId_t& o) const { return port == o.port && name == o.name; }
    bool operator!=(const inputId_t& o) const { return !(*this == o); }
    bool operator<(const inputId_t& o) const { return port != o.port ? port < o.port : name < o.name; }
};

// A 32-bit set of detail flags of one input.
class inputDetails_t {
public:
    bool testDetail(unsigned flag) const { return flag < 32 && (flags_ >> flag) & 1u; }
    void setDetail(unsigned flag) { if (flag < 32) flags_ |= 1u << flag; }
    void clearDetail(unsigned flag) { if (flag < 32) flags_ &= ~(1u << flag); }
    void clearAll() { flags_ = 0; }
    uint32_t flags() const { return flags_; }
    void setFlags(uint32_t f) { flags_ = f; }
    // Texts of the set flags 0 to 11, in flag order.
    std::vector<std::string> strings() const;
    bool operator==(const inputDetails_t& o) const { return flags_ == o.flags_; }

private:
    uint32_t flags_ = 0;
};

using paramMap_t = std::map<paramId_t, double>;

struct inputState_t {
    inputStatus_t status = inputNoData;
    inputDetails_t details;
    float weight = 0.0f;
    paramMap_t values;
    paramMap_t deltas;

    bool getValue(paramId_t id, double& v) const;
    bool getDelta(paramId_t id, double& v) const;
    bool operator==(const inputState_t& o) const = default;
};

struct solutionState_t {
    std::map<inputId_t, inputState_t> inputs;
    paramMap_t parameters;

    bool getParameter(paramId_t id, double& v) const;
    bool operator==(const solutionState_t& o) const = default;
};

struct deviceStatus_t {
    double time = 0.0;
    std::array<solutionState_t, solutionCount> solutions;
    bool operator==(const deviceStatus_t& o) const = default;
};

msg_encoder_t& operator<<(msg_encoder_t& enc, const inputId_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const inputDetails_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const paramMap_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const inputState_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const solutionState_t& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const deviceStatus_t& v);
// Readers fill the value only when the whole value decoded.
msg_decoder_t& operator>>(msg_decoder_t& dec, inputId_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, inputDetails_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, paramMap_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, inputState_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, solutionState_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, deviceStatus_t& v);
// A solution id outside 0 to 7 or a source type outside 0 to 2 is malformed.
msg_decoder_t& operator>>(msg_decoder_t& dec, solutionId_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, sourceType_t& v);
}
