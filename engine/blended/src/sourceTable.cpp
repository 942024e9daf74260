/*
 * Implements both source tables as maps from engine-assigned id to configuration record. A console
 * request that changes the map sets the save flag and pushes one reply; a rejected or no-op
 * request pushes nothing. Port 255 marks a source with no device: loading, capability checks and
 * device removal move sources there instead of deleting them. Saved keys are numbered in id order
 * and load assigns fresh ids, so ids are not kept across a save and load.
 */
#include "sourceTable.h"

#include "blendedDevice.h"
#include "inputForbid.h"

#include <lxconfig4/LXConfig.h>

#include <vorn/snapshot.h>

#include <ostream>

namespace vorn::blended {
namespace {
// Copies time, port and value from an item into a new message of class M; the static cast relies
// on the caller's type switch having matched class I.
template <class M, class I>
msg_t* valueMessage(const data_item_t& item)
{
    const auto& i = static_cast<const I&>(item);
    auto* m = new M;
    m->time = i.time;
    m->port = i.port();
    m->value = i.value;
    return m;
}
}

msg_t* attitudeTraits_t::forward(const data_item_t& item)
{
    switch (item.type()) {
    case data_type_roll: return valueMessage<rollMsg_t, data_roll_t>(item);
    case data_type_pitch: return valueMessage<pitchMsg_t, data_pitch_t>(item);
    case data_type_heave: return valueMessage<heaveMsg_t, data_heave_t>(item);
    default: return nullptr;
    }
}

void attitudeTraits_t::snapshotRows(std::ostream& os, const config_t& config)
{
    snapshotRow_t("Pitch Correction").setAngle(config.pitchCorrection, 2).write(os);
    snapshotRow_t("Roll Correction").setAngle(config.rollCorrection, 2).write(os);
}

msg_t* headingTraits_t::forward(const data_item_t& item)
{
    return item.type() == data_type_heading ? valueMessage<headingMsg_t, data_heading_t>(item) : nullptr;
}

void headingTraits_t::snapshotRows(std::ostream& os, const config_t& config)
{
    snapshotRow_t("Nominal Accuracy").setDouble(config.nominalAccuracy, 2).write(os);
    snapshotRow_t("Correction").setAngle(config.correction, 2).write(os);
}

template <class Traits>
void sourceTable_t<Traits>::clear()
{
    if (!sources_.empty())
        saveFlag_ = true;
    sources_.clear();
}

template <class Traits>
bool sourceTable_t<Traits>::sourceWithNoDevice() const
{
    for (const auto& [id, config] : sources_)
        if (config.port == 255)
            return true;
    return false;
}

template <class Traits>
auto sourceTable_t<Traits>::sourceConfigForPort(uint8_t port) const -> const config_t*
{
    for (const auto& [id, config] : sources_)
        if (config.port == port)
            return &config;
    return nullptr;
}

template <class Traits>
void sourceTable_t<Traits>::report(msg_list_t& out) const
{
    for (const auto& [id, config] : sources_) {
        auto* m = new typename Traits::configMsg_t;
        m->sourceId = id;
        m->config = config;
        out.push_back(m);
    }
}

// A source on the device's own port is refused without a reply. Otherwise it gets the device's
// next id, and the reply carries that id back to the console.
template <class Traits>
void sourceTable_t<Traits>::handle(const typename Traits::createMsg_t& msg, msg_list_t& out)
{
    if (device_->isOwnPort(msg.config.port))
        return;
    const uint32_t id = device_->nextId();
    sources_[id] = msg.config;
    saveFlag_ = true;
    auto* m = new typename Traits::configMsg_t;
    m->sourceId = id;
    m->config = msg.config;
    out.push_back(m);
}

template <class Traits>
void sourceTable_t<Traits>::handle(const typename Traits::configMsg_t& msg, msg_list_t& out)
{
    // An unknown id, an unchanged record or the device's own port leaves the table as it is and
    // sends nothing; an accepted change is echoed back as received.
    auto it = sources_.find(msg.sourceId);
    if (it == sources_.end() || it->second == msg.config || device_->isOwnPort(msg.config.port))
        return;
    it->second = msg.config;
    saveFlag_ = true;
    out.push_back(new typename Traits::configMsg_t(msg));
}

template <class Traits>
void sourceTable_t<Traits>::handle(const removeSourceMsg_t& msg, msg_list_t& out)
{
    // An id not in this table is ignored without a reply.
    if (sources_.erase(msg.sourceId) == 0)
        return;
    saveFlag_ = true;
    out.push_back(new removeSourceMsg_t(msg));
}

template <class Traits>
void sourceTable_t<Traits>::handle(const data_item_t& item, msg_list_t& out) const
{
    if (!sourceConfigForPort(item.port()))
        return;
    if (msg_t* m = Traits::forward(item))
        out.push_back(m);
}

template <class Traits>
std::string sourceTable_t<Traits>::sourcePrefix(const std::string& prefix, size_t n) const
{
    // With prefix "blended_" and n = 1 this gives "blended_attitude_source_1_", to which the
    // records add "port_id" and their other keys.
    return prefix + Traits::word + "_source_" + std::to_string(n) + "_";
}

template <class Traits>
void sourceTable_t<Traits>::save(LXConfig& cfg, const std::string& prefix) const
{
    // n counts in ascending id order, so saved indices run 0, 1, 2 with no gaps whatever the ids
    // are.
    size_t n = 0;
    for (const auto& [id, config] : sources_)
        config.save(cfg, sourcePrefix(prefix, n++));
}

template <class Traits>
void sourceTable_t<Traits>::load(const LXConfig& cfg, const std::string& prefix)
{
    clear();
    // Reads indices from 0 upward and stops at the first one with no port key, so nothing after a
    // gap is read.
    for (size_t n = 0;; ++n) {
        config_t config;
        if (!config.load(cfg, sourcePrefix(prefix, n)))
            break;
        // A stored port that is now the device's own becomes 255 rather than being dropped.
        if (device_->isOwnPort(config.port))
            config.port = 255;
        sources_[device_->nextId()] = config;
    }
    saveFlag_ = true;
}

template <class Traits>
void sourceTable_t<Traits>::suppressInvalidSources()
{
    for (auto& [id, config] : sources_) {
        // Sources are kept but unlinked, and unlike suppressDevice no message goes out.
        if (!device_->deviceHasCapabilities(config.port, Traits::capability) || device_->isOwnPort(config.port)) {
            config.port = 255;
            saveFlag_ = true;
        }
    }
}

template <class Traits>
void sourceTable_t<Traits>::suppressDevice(uint32_t port, msg_list_t& out)
{
    // A port of 256 or more cannot equal a one-byte config port, and 255 would only match already
    // unlinked sources, so both are ignored.
    if (port >= 255)
        return;
    for (auto& [id, config] : sources_) {
        if (config.port != port)
            continue;
        config.port = 255;
        saveFlag_ = true;
        auto* m = new typename Traits::configMsg_t;
        m->sourceId = id;
        m->config = config;
        out.push_back(m);
    }
}

template <class Traits>
void sourceTable_t<Traits>::filterInputForbid(inputForbid_t& forbid) const
{
    // For each solution this table feeds, only forbidden inputs whose port has a source here are
    // kept; with an empty table every such set becomes empty.
    for (solutionId_t s : Traits::solutions) {
        std::set<inputId_t> kept;
        for (const inputId_t& input : forbid.forbidden(s))
            if (sourceConfigForPort(input.port))
                kept.insert(input);
        forbid.setForbidden(s, kept);
    }
}

template <class Traits>
void sourceTable_t<Traits>::saveSnapshot(std::ostream& os, bool flag) const
{
    snapshotTableStart(os, flag);
    snapshotHeader(os, Traits::title, 2);
    if (sources_.empty())
        snapshotNoneRow(os, 2);
    size_t i = 0;
    for (const auto& [id, config] : sources_) {
        device_->snapshotSource(os, config, i++);
        Traits::snapshotRows(os, config);
    }
    os << "</table>\n<br />\n\n";
}

// The member definitions live in this file, so only these two tables can be built from the
// template.
template class sourceTable_t<attitudeTraits_t>;
template class sourceTable_t<headingTraits_t>;
}
