#pragma once
// A position source of the blended device and its targets. The source owns
// a copy of its record (of the source's own type) and its targets in
// creation order; it decides which data items of other devices are its
// inputs (generates) and whether the device on its port can feed it.

#include <blended_protocol/messages.h>

#include <vorn/data_item.h>
#include <vorn/msg.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vorn::blended {
class blended_device_t;
class positionSource_t;

class positionTarget_t {
public:
    positionTarget_t(uint32_t id, const positionTargetConfig_t& config, positionSource_t* source)
        : targetId_(id), config_(config), source_(source) {}

    uint32_t targetId() const { return targetId_; }
    const positionTargetConfig_t& config() const { return config_; }
    // False, nothing changed, when the record equals the stored one.
    bool setConfig(const positionTargetConfig_t& config);
    void report(msg_list_t& out) const;

private:
    uint32_t targetId_;
    positionTargetConfig_t config_;
    positionSource_t* source_;
};

// A target's block of a snapshot: subheader, name, position and accuracy.
void snapshotTarget(std::ostream& os, const std::string& title, const positionTargetConfig_t& target);

class positionSource_t {
public:
    positionSource_t(uint32_t id, const positionSourceConfig_t& config);
    virtual ~positionSource_t();
    positionSource_t(const positionSource_t&) = delete;
    positionSource_t& operator=(const positionSource_t&) = delete;

    // False, nothing changed, when the record is of another type or equal
    // to the current one; else the source keeps a copy of it.
    virtual bool setConfig(const positionSourceConfig_t& config) = 0;
    virtual bool generates(const data_cog_t&) const { return false; }
    virtual bool generates(const data_sog_t&) const { return false; }
    virtual bool generates(const data_pos_t&) const { return false; }
    virtual bool generates(const data_h_dop_t&) const { return false; }
    virtual bool generates(const data_fix_mode_t&) const { return false; }
    virtual bool generates(const data_height_t&) const { return false; }
    virtual bool generates(const data_range_bearing_t&) const { return false; }
    virtual bool generates(const data_pos_offset_vessel_t&) const { return false; }
    virtual bool generates(const data_pos_offset_cardinal_t&) const { return false; }
    virtual bool generates(const data_pos_target_accuracy_t&) const { return false; }
    virtual bool generates(const data_pos_target_depth_t&) const { return false; }
    // Whether the device on the port can feed a source of this type.
    virtual bool isDeviceValid(uint8_t port) const = 0;
    // The source's own rows; the list adds the targets after them.
    virtual void saveSnapshot(std::ostream& os, size_t index) const;
    // A target item of the source's port naming one of its targets.
    virtual bool generatesTargetData(const data_item_t& item, const std::string& target) const;

    uint32_t sourceId() const { return sourceId_; }
    blended_device_t* parent() const { return parent_; }
    void setParent(blended_device_t* device) { parent_ = device; }
    const positionSourceConfig_t& config() const { return *config_; }
    // Replaces the record with a copy of the given one.
    void updateConfig(const positionSourceConfig_t& config);
    void setPort(uint8_t port) { config_->port = port; }
    const std::vector<std::unique_ptr<positionTarget_t>>& targets() const { return targets_; }

    bool generatesData(const data_item_t& item) const { return item.port() == config_->port; }
    positionTarget_t* targetForName(const std::string& name) const;
    positionTarget_t* targetForId(uint32_t id) const;
    // A new target with the next id; its 29 is appended.
    void createTarget(const positionTargetConfig_t& config, msg_list_t& out);
    bool removeTarget(uint32_t id, msg_list_t& out);
    void clearTargets() { targets_.clear(); }
    void reportSourceConfig(msg_list_t& out) const;
    // The source's 27, then a 29 per target.
    void report(msg_list_t& out) const;
    bool hasNoDevice() const { return config_->port == 255; }
    // Whether the source can deliver the input: its port, and its own or one of its targets' name.
    virtual bool isValidInput(const inputId_t& input) const;
    // Frees the source of a device that cannot feed it (port 255); true when it did.
    bool suppressInvalidDevice();
    // Port 255 and a 27 when the source is on the port; true when it was.
    bool suppressDevice(uint32_t port, msg_list_t& out);

protected:
    // setConfig for a source whose records are of class C.
    template <class C>
    bool replaceConfig(const positionSourceConfig_t& config)
    {
        const auto* c = dynamic_cast<const C*>(&config);
        if (!c || *c == static_cast<const C&>(*config_))
            return false;
        updateConfig(*c);
        return true;
    }

private:
    uint32_t sourceId_;
    blended_device_t* parent_ = nullptr;
    std::unique_ptr<positionSourceConfig_t> config_;
    std::vector<std::unique_ptr<positionTarget_t>> targets_;
};
}
