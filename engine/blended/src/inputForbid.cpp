/*
 * Keeps, for each of the eight solutions, the set of inputs the operator has barred from that
 * solution. setForbidden replaces a whole set, report sends one message per solution, and save and
 * load store each set as numbered keys per solution, with an optional target-name key. saveFlag_
 * is set on every change and is read through the device's require-save check.
 */
#include "inputForbid.h"

#include "blendedDevice.h"

#include <blended_protocol/messages.h>

#include <lxconfig4/LXConfig.h>

#include <vorn/snapshot.h>

#include <ostream>

namespace vorn::blended {
namespace {
std::string inputKey(const std::string& prefix, unsigned solution, size_t k)
{
    // Key form is prefix, the solution's config name, an underscore and k, so the fourth input of
    // a solution ends in "_3".
    return prefix + toConfigString(solutionId_t(solution)) + "_" + std::to_string(k);
}
}

bool inputForbid_t::isEmpty() const
{
    for (const auto& set : sets_)
        if (!set.empty())
            return false;
    return true;
}

void inputForbid_t::clear()
{
    // The flag is set only when something was actually stored, so clearing empty sets does not
    // force a save.
    if (!isEmpty())
        saveFlag_ = true;
    for (auto& set : sets_)
        set.clear();
}

std::set<inputId_t> inputForbid_t::forbidden(unsigned solution) const
{
    // An out-of-range solution gives an empty set; the caller gets a copy, not the stored set.
    return solution < solutionCount ? sets_[solution] : std::set<inputId_t>();
}

void inputForbid_t::setForbidden(unsigned solution, const std::set<inputId_t>& inputs)
{
    if (solution >= solutionCount)
        return;
    sets_[solution] = inputs;
    saveFlag_ = true;
}

void inputForbid_t::report(msg_list_t& out) const
{
    for (unsigned s = 0; s < solutionCount; ++s) {
        auto* m = new inputForbidMsg_t;
        m->solution = solutionId_t(s);
        m->inputs = sets_[s];
        out.push_back(m);
    }
}

void inputForbid_t::save(LXConfig& cfg, const std::string& prefix) const
{
    for (unsigned s = 0; s < solutionCount; ++s) {
        size_t k = 0;
        // Keys are numbered from 0 with no gaps, in set order, because load stops at the first
        // missing index.
        for (const inputId_t& input : sets_[s]) {
            const std::string key = inputKey(prefix, s, k++);
            cfg.set(key, unsigned(input.port));
            if (!input.name.empty())
                cfg.set(key + "_target", input.name);
        }
    }
}

void inputForbid_t::load(const LXConfig& cfg, const std::string& prefix)
{
    for (unsigned s = 0; s < solutionCount; ++s) {
        sets_[s].clear();
        for (size_t k = 0;; ++k) {
            const std::string key = inputKey(prefix, s, k);
            unsigned port = 0;
            // The first missing index ends that solution's list.
            if (!cfg.get(key, port))
                break;
            std::string name;
            cfg.get(key + "_target", name);
            // The port is cut to 8 bits; a missing target key leaves the name empty, meaning the
            // whole device. Duplicate entries merge in the set.
            sets_[s].insert(inputId_t(uint8_t(port & 0xff), name));
        }
    }
}

void inputForbid_t::saveSnapshot(std::ostream& os, bool flag) const
{
    snapshotTableStart(os, flag);
    snapshotHeader(os, "Disallowed Inputs", 2);
    // The none row is written only when every solution's set is empty.
    if (isEmpty())
        snapshotNoneRow(os, 2);
    for (unsigned s = 0; s < solutionCount; ++s) {
        bool first = true;
        for (const inputId_t& input : sets_[s]) {
            std::string text = snapshotDeviceDesc(device_->get_parent(), input.port);
            if (!input.name.empty())
                text += ", " + input.name;
            // The solution's name appears only on the first row of its group; later rows leave
            // that cell blank.
            snapshotRow_t(first ? toString(solutionId_t(s)) : std::string()).setText(text).write(os);
            first = false;
        }
    }
    os << "</table>\n<br />\n\n";
}
}
