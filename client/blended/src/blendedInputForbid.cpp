/*
 * Keeps, for each blended solution, the set of input ids that solution must not use. setForbidden
 * only emits a request message, while updateForbidden writes the set, then reports each added and
 * removed id and finally the whole set. clear applies empty sets directly. save and load store the
 * sets in a config, and load sends the stored sets back out as requests. Solution ids at or beyond
 * blendedSolutionCount are ignored, or get an empty set.
 */
#include <vorn-message-blended1/blendedInputForbid.h>

#include <vorn-message-blended1/blendedMessages.h>

#include <lxconfig4/config.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace vorn_common_qt {

struct blendedInputForbid_t::private_t {
    std::array<blendedInputIdSet_t, blendedSolutionCount> sets;
};

namespace {
// Shared empty set, returned by forbiddenSet for out-of-range solutions and applied by clear.
const blendedInputIdSet_t noInputs;

// A key is the prefix, the solution id string, an underscore and the entry index, so index 2 ends
// in "_2".
std::string entryKey(const std::string& prefix, unsigned solution, unsigned index)
{
    return prefix + blendedSolutionIdString(blendedSolutionId_t(solution)).toStdString() + "_" + std::to_string(index);
}
}

blendedInputForbid_t::blendedInputForbid_t(QObject* parent) : QObject(parent), d(new private_t) {}

blendedInputForbid_t::~blendedInputForbid_t()
{
    delete d;
}

bool blendedInputForbid_t::forbidden(blendedSolutionId_t solution, const blendedInputId_t& id) const
{
    return solution < blendedSolutionCount && d->sets[solution].count(id) > 0;
}

const blendedInputIdSet_t& blendedInputForbid_t::forbiddenSet(blendedSolutionId_t solution) const
{
    return solution < blendedSolutionCount ? d->sets[solution] : noInputs;
}

void blendedInputForbid_t::setForbidden(blendedSolutionId_t solution, const blendedInputIdSet_t& inputs)
{
    blendedInputForbidMsg_t msg;
    msg.solution = solution;
    msg.inputs = inputs;
    emit messageGenerated(&msg);
}

void blendedInputForbid_t::setForbidden(blendedSolutionId_t solution, const blendedInputId_t& id, bool forbid)
{
    if (solution >= blendedSolutionCount)
        return;
    // Works on a copy: the stored set changes only when updateForbidden applies the answer.
    blendedInputIdSet_t set = d->sets[solution];
    // The id is already in the wanted state, so no message is sent.
    if (forbid == (set.count(id) > 0))
        return;
    if (forbid)
        set.insert(id);
    else
        set.erase(id);
    setForbidden(solution, set);
}

void blendedInputForbid_t::updateForbidden(blendedSolutionId_t solution, const blendedInputIdSet_t& inputs)
{
    if (solution >= blendedSolutionCount || d->sets[solution] == inputs)
        return;
    blendedInputIdSet_t& current = d->sets[solution];
    std::vector<blendedInputId_t> added, removed;
    // set_difference needs both ranges in sorted order; added gets ids found only in inputs,
    // removed those found only in current.
    std::set_difference(inputs.begin(), inputs.end(), current.begin(), current.end(), std::back_inserter(added));
    std::set_difference(current.begin(), current.end(), inputs.begin(), inputs.end(), std::back_inserter(removed));
    current = inputs;
    // Per-id signals go out after the set is stored, so slots that read forbiddenSet see the new
    // set; the whole-set signal comes last.
    for (const auto& id : added)
        emit forbiddenChanged(solution, id, true);
    for (const auto& id : removed)
        emit forbiddenChanged(solution, id, false);
    emit forbiddenChanged(solution, inputs);
}

void blendedInputForbid_t::clear()
{
    for (unsigned s = 0; s < blendedSolutionCount; ++s)
        updateForbidden(blendedSolutionId_t(s), noInputs);
}

void blendedInputForbid_t::save(lxconfig::config_t& config, const std::string& prefix) const
{
    for (unsigned s = 0; s < blendedSolutionCount; ++s) {
        unsigned i = 0;
        for (const auto& id : d->sets[s]) {
            const std::string key = entryKey(prefix, s, i++);
            // The port is stored as an unsigned number, and the name goes under a separate
            // "_target" key only when it is not empty.
            config.setValue(key, unsigned(id.port));
            if (!id.name.isEmpty())
                config.setValue(key + "_target", id.name.toStdString());
        }
    }
}

void blendedInputForbid_t::load(const lxconfig::config_t& config, const std::string& prefix)
{
    clear();
    std::array<blendedInputIdSet_t, blendedSolutionCount> stored;
    for (unsigned s = 0; s < blendedSolutionCount; ++s) {
        // Entries are read in index order and stop at the first missing key, so a gap hides every
        // later entry.
        for (unsigned i = 0;; ++i) {
            const std::string key = entryKey(prefix, s, i);
            if (!config.hasKey(key))
                break;
            unsigned port = 0;
            if (!config.getValue(key, port))
                continue;   // a damaged entry is left out; the ones after it still load
            std::string name;
            config.getValue(key + "_target", name);
            // Only the low eight bits of the stored port are kept: 300 becomes 44.
            stored[s].insert(blendedInputId_t(uint8_t(port & 0xff), QByteArray::fromStdString(name)));
        }
    }
    // The loaded sets go out as requests rather than being written here, and clear has already
    // emptied the local sets.
    for (unsigned s = 0; s < blendedSolutionCount; ++s)
        setForbidden(blendedSolutionId_t(s), stored[s]);
}

}
