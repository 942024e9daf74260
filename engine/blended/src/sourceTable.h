#pragma once
// The attitude and the heading source tables: sources by engine-assigned id,
// iterated in ascending id. A table applies the console's create, configure
// and remove requests and answers each accepted one; it forwards a data item
// of a configured source's port once, however many sources share the port.
// The two tables differ only in their record, messages and words, which
// their traits give.

#include <blended_protocol/messages.h>

#include <vorn/data_item.h>
#include <vorn/msg.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>

namespace vorn::blended {
class blended_device_t;
class inputForbid_t;

struct attitudeTraits_t {
    using config_t = attitudeSourceConfig_t;
    using createMsg_t = createAttitudeSourceMsg_t;
    using configMsg_t = attitudeSourceConfigMsg_t;
    static constexpr sourceType_t kind = sourceAttitude;
    static constexpr uint32_t capability = 0x100;
    static constexpr const char* word = "attitude";
    static constexpr const char* title = "Attitude Sources";
    static constexpr solutionId_t solutions[] = {solutionRoll, solutionPitch, solutionHeave};
    // The message a data item of a configured port becomes, or null.
    static msg_t* forward(const data_item_t& item);
    static void snapshotRows(std::ostream& os, const config_t& config);
};

struct headingTraits_t {
    using config_t = headingSourceConfig_t;
    using createMsg_t = createHeadingSourceMsg_t;
    using configMsg_t = headingSourceConfigMsg_t;
    static constexpr sourceType_t kind = sourceHeading;
    static constexpr uint32_t capability = 0x200;
    static constexpr const char* word = "heading";
    static constexpr const char* title = "Heading Sources";
    static constexpr solutionId_t solutions[] = {solutionHeading};
    static msg_t* forward(const data_item_t& item);
    static void snapshotRows(std::ostream& os, const config_t& config);
};

template <class Traits>
class sourceTable_t {
public:
    using config_t = typename Traits::config_t;

    explicit sourceTable_t(blended_device_t* device) : device_(device) {}

    void clear();
    bool requireSave() const { return saveFlag_; }
    void clearRequireSave() { saveFlag_ = false; }
    bool sourceWithNoDevice() const;
    // The first configuration in id order on the port, or null.
    const config_t* sourceConfigForPort(uint8_t port) const;
    const std::map<uint32_t, config_t>& sources() const { return sources_; }

    void report(msg_list_t& out) const;
    void handle(const typename Traits::createMsg_t& msg, msg_list_t& out);
    void handle(const typename Traits::configMsg_t& msg, msg_list_t& out);
    void handle(const removeSourceMsg_t& msg, msg_list_t& out);
    void handle(const data_item_t& item, msg_list_t& out) const;

    void save(LXConfig& cfg, const std::string& prefix) const;
    void load(const LXConfig& cfg, const std::string& prefix);
    void suppressInvalidSources();
    void suppressDevice(uint32_t port, msg_list_t& out);
    void filterInputForbid(inputForbid_t& forbid) const;
    void saveSnapshot(std::ostream& os, bool flag) const;

private:
    std::string sourcePrefix(const std::string& prefix, size_t n) const;

    blended_device_t* device_;
    std::map<uint32_t, config_t> sources_;
    bool saveFlag_ = false;
};

class attitudeSources_t : public sourceTable_t<attitudeTraits_t> {
public:
    using sourceTable_t::sourceTable_t;
};

class headingSources_t : public sourceTable_t<headingTraits_t> {
public:
    using sourceTable_t::sourceTable_t;
};
}
