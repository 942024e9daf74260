/*
 * Behaviour of a position source and its targets: equality-guarded target updates, report messages
 * for the console, snapshot rows, target lookup by name or id, and the port bookkeeping that
 * detaches a source from a device. Each reported change pushes a heap message onto the caller's
 * list for the caller to own. Port 255 marks a source with no device, and both suppress paths set
 * it.
 */
#include "positionSource.h"

#include "blendedDevice.h"

#include <vorn/snapshot.h>

#include <algorithm>
#include <ostream>

namespace vorn::blended {

bool positionTarget_t::setConfig(const positionTargetConfig_t& config)
{
    // Returning false on an equal record lets callers skip setting the save flag and sending a
    // report.
    if (config == config_)
        return false;
    config_ = config;
    return true;
}

void positionTarget_t::report(msg_list_t& out) const
{
    auto* m = new positionTargetConfigMsg_t;
    // The message carries the owning source's id, so the source_ pointer must stay valid while the
    // target reports.
    m->sourceId = source_->sourceId();
    m->targetId = targetId_;
    m->config = config_;
    out.push_back(m);
}

void snapshotTarget(std::ostream& os, const std::string& title, const positionTargetConfig_t& target)
{
    snapshotSubheader(os, title, 2);
    snapshotRow_t("Name").setText(target.name).write(os);
    snapshotLatitudeRow(os, target.latitude);
    snapshotLongitudeRow(os, target.longitude);
    snapshotRow_t("Expected Accuracy (m)").setFloat(target.accuracy, 2).write(os);
}

positionSource_t::positionSource_t(uint32_t id, const positionSourceConfig_t& config)
    : sourceId_(id), config_(config.clone())
{
}

positionSource_t::~positionSource_t() = default;

void positionSource_t::updateConfig(const positionSourceConfig_t& config) { config_.reset(config.clone()); }

void positionSource_t::saveSnapshot(std::ostream& os, size_t index) const
{
    // The parent writes the common header rows, so setParent must have run before any snapshot.
    parent_->snapshotSource(os, *config_, index);
    snapshotRow_t("X Offset, Starboard Positive (m)").setDouble(config_->xOffset, 2).write(os);
    snapshotRow_t("Y Offset, Bow Positive (m)").setDouble(config_->yOffset, 2).write(os);
    snapshotRow_t("Z Offset, Up Positive (m)").setDouble(config_->zOffset, 2).write(os);
}

bool positionSource_t::generatesTargetData(const data_item_t& item, const std::string& target) const
{
    // Both must hold: the item is on the source's port, and the named target exists. An empty name
    // matches only a target whose name is empty.
    return generatesData(item) && targetForName(target) != nullptr;
}

positionTarget_t* positionSource_t::targetForName(const std::string& name) const
{
    // Linear search in creation order; with duplicate names the first target wins.
    for (const auto& t : targets_)
        if (t->config().name == name)
            return t.get();
    return nullptr;
}

positionTarget_t* positionSource_t::targetForId(uint32_t id) const
{
    for (const auto& t : targets_)
        if (t->targetId() == id)
            return t.get();
    return nullptr;
}

void positionSource_t::createTarget(const positionTargetConfig_t& config, msg_list_t& out)
{
    // Ids come from the device counter that also numbers sources; the new target's report is
    // appended at once.
    targets_.push_back(std::make_unique<positionTarget_t>(parent_->nextId(), config, this));
    targets_.back()->report(out);
}

bool positionSource_t::removeTarget(uint32_t id, msg_list_t& out)
{
    // Only the first target with the id is removed. A missing id sends nothing and returns false.
    auto it = std::find_if(targets_.begin(), targets_.end(), [id](const auto& t) { return t->targetId() == id; });
    if (it == targets_.end())
        return false;
    targets_.erase(it);
    auto* m = new removePositionTargetMsg_t;
    m->sourceId = sourceId_;
    m->targetId = id;
    out.push_back(m);
    return true;
}

void positionSource_t::reportSourceConfig(msg_list_t& out) const
{
    auto* m = new positionSourceConfigMsg_t;
    m->sourceId = sourceId_;
    // The message gets its own clone, so later changes to this source do not alter a queued
    // message.
    m->setConfig(config_->clone());
    out.push_back(m);
}

void positionSource_t::report(msg_list_t& out) const
{
    reportSourceConfig(out);
    for (const auto& t : targets_)
        t->report(out);
}

bool positionSource_t::isValidInput(const inputId_t& input) const
{
    // Example: for a source on port 3 with targets "A" and "B", inputs {3, ""} and {3, "A"} are
    // valid, while {3, "C"} and {4, ""} are not.
    return input.port == config_->port && (input.name.empty() || targetForName(input.name));
}

bool positionSource_t::suppressInvalidDevice()
{
    // A source keeps its port only when the type-specific check accepts the device and the port is
    // not the blended device's own. Otherwise it is detached without a report.
    if (isDeviceValid(config_->port) && !parent_->isOwnPort(config_->port))
        return false;
    config_->port = 255;
    return true;
}

bool positionSource_t::suppressDevice(uint32_t port, msg_list_t& out)
{
    // Port 255 and above never match, so asking to suppress the no-device port changes nothing.
    if (port >= 255 || config_->port != port)
        return false;
    config_->port = 255;
    reportSourceConfig(out);
    return true;
}
}
