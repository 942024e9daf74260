/*
 * Encodes and decodes the blended device's status on the wire: input ids, detail flags, parameter
 * maps, per-input and per-solution states, and the whole device status. Also gives the text of set
 * detail flags and lookups into parameter maps. Each decoder reads fields in the order its encoder
 * writes them.
 */
#include <vorn-codec/collections.h>
#include <blended_protocol/status.h>

namespace vorn::blended {
namespace {
// Indexed by detail bit number; strings() walks it in order, so bits beyond its twelve entries are
// never reported.
const char* const detailTexts[] = {
    "No position data", "No fix mode data", "No HDOP data", "No relative position data",
    "Failed to convert lat/lon to X/Y", "Failed to convert X/Y to lat/lon", "Failed to determine convergence",
    "Failed to traverse", "Failed to find bearing to target", "Calibrating",
    "Estimating accuracy from slant range", "Using fallback measurement accuracy",
};

// Leaves v untouched when the id is absent, so a caller's default survives.
bool find(const paramMap_t& m, paramId_t id, double& v)
{
    auto it = m.find(id);
    if (it == m.end())
        return false;
    v = it->second;
    return true;
}

}

std::vector<std::string> inputDetails_t::strings() const
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < sizeof detailTexts / sizeof detailTexts[0]; ++i)
        if (testDetail(i))
            out.push_back(detailTexts[i]);
    return out;
}

bool inputState_t::getValue(paramId_t id, double& v) const { return find(values, id, v); }
bool inputState_t::getDelta(paramId_t id, double& v) const { return find(deltas, id, v); }
bool solutionState_t::getParameter(paramId_t id, double& v) const { return find(parameters, id, v); }

msg_encoder_t& operator<<(msg_encoder_t& enc, const inputId_t& v) { return enc << v.port << v.name; }
msg_encoder_t& operator<<(msg_encoder_t& enc, const inputDetails_t& v) { return enc << v.flags(); }

msg_encoder_t& operator<<(msg_encoder_t& enc, const paramMap_t& v)
{
    return codec::writeMap(enc, v);
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const inputState_t& v)
{
    return enc << v.status << v.details << v.weight << v.values << v.deltas;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const solutionState_t& v)
{
    // Inputs go first as a map, then the parameters.
    codec::writeMap(enc, v.inputs);
    return enc << v.parameters;
}

// No solution count is written: the decoder reads one entry per element of solutions, so both
// sides must agree on its length.
msg_encoder_t& operator<<(msg_encoder_t& enc, const deviceStatus_t& v)
{
    enc << v.time;
    for (const auto& s : v.solutions)
        enc << s;
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, inputId_t& v)
{
    return codec::readWhole(dec, v, [&](inputId_t& t) { dec >> t.port >> t.name; });
}

msg_decoder_t& operator>>(msg_decoder_t& dec, inputDetails_t& v)
{
    // The flags are applied only when the whole word was read.
    uint32_t f = 0;
    if (dec >> f, dec.ok())
        v.setFlags(f);
    return dec;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, paramMap_t& v)
{
    return codec::readMap(dec, v);
}

msg_decoder_t& operator>>(msg_decoder_t& dec, inputState_t& v)
{
    return codec::readWhole(dec, v, [&](inputState_t& t) { dec >> t.status >> t.details >> t.weight >> t.values >> t.deltas; });
}

msg_decoder_t& operator>>(msg_decoder_t& dec, solutionState_t& v)
{
    return codec::readWhole(dec, v, [&](solutionState_t& t) { codec::readMap(dec, t.inputs) >> t.parameters; });
}

msg_decoder_t& operator>>(msg_decoder_t& dec, deviceStatus_t& v)
{
    return codec::readWhole(dec, v, [&](deviceStatus_t& t) {
        dec >> t.time;
        for (auto& s : t.solutions)
            dec >> s;
    });
}

msg_decoder_t& operator>>(msg_decoder_t& dec, solutionId_t& v)
{
    uint8_t b = 0;
    if (dec >> b, !dec.ok())
        return dec;
    // A byte outside the solution range fails the decoder and leaves v as it was; solutionCount
    // itself is rejected.
    if (b >= solutionCount)
        dec.fail();
    else
        v = solutionId_t(b);
    return dec;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, sourceType_t& v)
{
    uint8_t b = 0;
    if (dec >> b, !dec.ok())
        return dec;
    // Values up to and including sourcePosition are accepted; anything higher fails the decoder.
    if (b > sourcePosition)
        dec.fail();
    else
        v = sourceType_t(b);
    return dec;
}
}
