/*
 * Holds and serialises the report of how each input fed a blend. blendedSolutionState_t maps each
 * input id to a blendedInputState_t, which holds status, weight, details, values and deltas, and
 * it also keeps the blended parameters. The blenders fill it through the setters, and the getters
 * read it back through the shared find helper. The stream operators write and read the same fields
 * in the same order, so a change to one side must be made on the other.
 */
#include <vorn-codec/collections.h>
#include <vorn-message-blended1/blendedStatus.h>

namespace vorn_common_qt {
namespace {
// Indexed by the detail number that strings() passes to testDetail, so the order of these texts
// must follow detail_t.
const char* const detailTexts[] = {
    "No position data", "No fix mode data", "No HDOP data", "No relative position data",
    "Failed to convert lat/lon to X/Y", "Failed to convert X/Y to lat/lon", "Failed to determine convergence",
    "Failed to traverse", "Failed to find bearing to target", "Calibrating",
    "Estimating accuracy from slant range", "Using fallback measurement accuracy",
};

// Copies the mapped value into v only on a hit; on a miss v keeps whatever the caller put there
// and false is returned.
bool find(const blendedParamMap_t& m, blendedParamId_t id, double& v)
{
    auto it = m.find(id);
    if (it == m.end())
        return false;
    v = it->second;
    return true;
}

}

QStringList blendedInputDetails_t::strings() const
{
    QStringList out;
    // Walks all 12 known details and adds the text of each one that testDetail reports as set, in
    // table order.
    for (unsigned i = 0; i < sizeof detailTexts / sizeof detailTexts[0]; ++i)
        if (testDetail(detail_t(i)))
            out.push_back(QString::fromLatin1(detailTexts[i]));
    return out;
}

void blendedSolutionState_t::reset()
{
    inputs.clear();
    parameters.clear();
}

void blendedSolutionState_t::setInputUsed(const blendedInputId_t& id, float weight)
{
    // operator[] creates the input's entry when it is absent, so marking an input used also
    // registers it.
    auto& s = inputs[id];
    s.status = blendedInputUsed;
    s.weight = weight;
}

namespace {
// Shared by the no-data, rejected and forbidden setters. The weight is zeroed so that only used
// inputs carry one, while any details, values and deltas already stored stay as they are.
void setStatus(std::map<blendedInputId_t, blendedInputState_t>& inputs, const blendedInputId_t& id, blendedInputStatus_t st)
{
    auto& s = inputs[id];
    s.status = st;
    s.weight = 0.0f;
}
}

void blendedSolutionState_t::setInputNoData(const blendedInputId_t& id) { setStatus(inputs, id, blendedInputNoData); }
void blendedSolutionState_t::setInputRejected(const blendedInputId_t& id) { setStatus(inputs, id, blendedInputRejected); }
void blendedSolutionState_t::setInputForbidden(const blendedInputId_t& id) { setStatus(inputs, id, blendedInputForbidden); }

void blendedSolutionState_t::setInputDetails(const blendedInputId_t& id, const blendedInputDetails_t& details)
{
    // Creates the entry if needed; the status setters leave details alone, so details may be set
    // before or after a status.
    inputs[id].details = details;
}

void blendedSolutionState_t::setInputParameter(const blendedInputId_t& id, blendedParamId_t param, double value)
{
    inputs[id].values[param] = value;
}

void blendedSolutionState_t::setParamDelta(const blendedInputId_t& id, blendedParamId_t param, double value)
{
    // Unlike the other setters this never creates an entry: a delta for an input with no state yet
    // is dropped, so callers must set a status, details or value first.
    auto it = inputs.find(id);
    if (it != inputs.end())
        it->second.deltas[param] = value;
}

bool blendedInputState_t::getValue(blendedParamId_t id, double& v) const { return find(values, id, v); }
bool blendedInputState_t::getDelta(blendedParamId_t id, double& v) const { return find(deltas, id, v); }
bool blendedSolutionState_t::getParameter(blendedParamId_t id, double& v) const { return find(parameters, id, v); }

const blendedInputState_t* blendedSolutionState_t::findInputState(const blendedInputId_t& id) const
{
    auto it = inputs.find(id);
    return it == inputs.end() ? nullptr : &it->second;
}

unsigned blendedSolutionState_t::inputsUsed() const
{
    unsigned n = 0;
    for (const auto& [id, s] : inputs)
        n += s.status == blendedInputUsed;
    return n;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputId_t& v) { return enc << v.port << v.name; }
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputDetails_t& v) { return enc << v.flags(); }

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedParamMap_t& v)
{
    return vorn::codec::writeMap(enc, v);
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedInputState_t& v)
{
    return enc << v.status << v.details << v.weight << v.values << v.deltas;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedSolutionState_t& v)
{
    // Inputs go first through writeMap, then the parameters through the blendedParamMap_t
    // operator; the decoder below reads them in that order.
    vorn::codec::writeMap(enc, v.inputs);
    return enc << v.parameters;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedStatus_t& v)
{
    // No solution count goes on the wire. The decoder fills as many elements as its own solutions
    // already holds, so both ends must agree on that size.
    enc << v.time;
    for (const auto& s : v.solutions)
        enc << s;
    return enc;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputId_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](blendedInputId_t& t) { dec >> t.port >> t.name; });
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputDetails_t& v)
{
    uint32_t f = 0;
    // Flags are applied only when the read succeeded, so a short body leaves v's previous flags in
    // place.
    if (dec >> f, dec.ok())
        v.setFlags(f);
    return dec;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedParamMap_t& v)
{
    return vorn::codec::readMap(dec, v);
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedInputState_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](blendedInputState_t& t) { dec >> t.status >> t.details >> t.weight >> t.values >> t.deltas; });
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSolutionState_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](blendedSolutionState_t& t) { vorn::codec::readMap(dec, t.inputs) >> t.parameters; });
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedStatus_t& v)
{
    return vorn::codec::readWhole(dec, v, [&](blendedStatus_t& t) {
        dec >> t.time;
        for (auto& s : t.solutions)
            dec >> s;
    });
}
}
