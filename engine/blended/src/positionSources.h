#pragma once
// The position sources of the blended device in creation order, each with
// its targets. Applies the console's position source and target requests
// and answers each accepted one; hands a data item to the first source in
// list order that takes it.

#include "positionSource.h"

#include <blended_protocol/messages.h>

#include <vorn/data_item.h>
#include <vorn/msg.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vorn::blended {
class blended_device_t;
class inputForbid_t;

class positionSources_t {
public:
    explicit positionSources_t(blended_device_t* device);
    ~positionSources_t();

    void clear();
    bool requireSave() const { return saveFlag_; }
    void clearRequireSave() { saveFlag_ = false; }
    bool sourceWithNoDevice() const;
    positionSource_t* sourceForId(uint32_t id) const;
    const std::vector<std::unique_ptr<positionSource_t>>& sources() const { return sources_; }

    void report(msg_list_t& out) const;
    void handle(const createPositionSourceMsg_t& msg, msg_list_t& out);
    void handle(const positionSourceConfigMsg_t& msg, msg_list_t& out);
    void handle(const createPositionTargetMsg_t& msg, msg_list_t& out);
    void handle(const positionTargetConfigMsg_t& msg, msg_list_t& out);
    void handle(const removePositionTargetMsg_t& msg, msg_list_t& out);
    void handle(const removeSourceMsg_t& msg, msg_list_t& out);
    void handle(const data_item_t& item, msg_list_t& out) const;

    void save(LXConfig& cfg, const std::string& prefix) const;
    void load(const LXConfig& cfg, const std::string& prefix);
    void suppressInvalidSources();
    void suppressDevice(uint32_t port, msg_list_t& out);
    void filterInputForbid(inputForbid_t& forbid) const;
    void saveSnapshot(std::ostream& os, bool flag) const;

private:
    // Appends the source with the device as its parent.
    void add(positionSource_t* source);
    template <class Item>
    positionSource_t* firstTaking(const data_item_t& item) const;

    blended_device_t* device_;
    std::vector<std::unique_ptr<positionSource_t>> sources_;
    bool saveFlag_ = false;
};
}
