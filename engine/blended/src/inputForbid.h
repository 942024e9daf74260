#pragma once
// The forbidden inputs of each of the eight solutions: inputs (a source's
// port, and a target name for a per-target input) the console must not blend.

#include <blended_protocol/sourceConfig.h>
#include <blended_protocol/status.h>
#include <blended_protocol/types.h>

#include <vorn/msg.h>

#include <array>
#include <iosfwd>
#include <set>
#include <string>

namespace vorn::blended {
class blended_device_t;

class inputForbid_t {
public:
    explicit inputForbid_t(blended_device_t* device) : device_(device) {}

    bool isEmpty() const;
    void clear();
    // A copy of the solution's set; empty for an id of 8 or more.
    std::set<inputId_t> forbidden(unsigned solution) const;
    // Replaces the set of solutions 0 to 7; other ids change nothing.
    void setForbidden(unsigned solution, const std::set<inputId_t>& inputs);
    // Eight 19s, solutions 0 to 7 in order.
    void report(msg_list_t& out) const;

    bool requireSave() const { return saveFlag_; }
    void clearRequireSave() { saveFlag_ = false; }
    void save(LXConfig& cfg, const std::string& prefix) const;
    // Does not touch the save flag.
    void load(const LXConfig& cfg, const std::string& prefix);
    void saveSnapshot(std::ostream& os, bool flag) const;

private:
    blended_device_t* device_;
    std::array<std::set<inputId_t>, solutionCount> sets_;
    bool saveFlag_ = false;
};
}
