/*
 * The blended device's list of position sources. It applies console messages that create, change
 * and remove sources and targets, routes data items from other devices into input messages, and
 * saves, loads and snapshots the sources. Each console message that changes something sets the
 * save flag and appends a report of the new state to the caller's out list. Data items are first
 * turned into a message, which is forwarded only when some source claims the item through its
 * generates overloads. suppressInvalidSources and filterInputForbid can detach ports and drop
 * forbidden inputs that no source can serve.
 */
#include "positionSources.h"

#include "blendedDevice.h"
#include "inputForbid.h"
#include "positionSourceKinds.h"

#include <lxconfig4/LXConfig.h>

#include <vorn/snapshot.h>

#include <algorithm>
#include <ostream>
#include <set>

namespace vorn::blended {
namespace {
std::string sourcePrefix(const std::string& prefix, size_t n)
{
    // With prefix "blended_" and n = 2 this gives "blended_position_source_2_".
    return prefix + "position_source_" + std::to_string(n) + "_";
}
std::string targetPrefix(const std::string& sourcePrefix, size_t m)
{
    // Target m = 1 adds "target_1_", so keys read like "..._position_source_2_target_1_name".
    return sourcePrefix + "target_" + std::to_string(m) + "_";
}

template <class M, class I>
M* inputMessage(const I& item)
{
    // The caller owns the returned message; only the time and the item's port are filled here.
    auto* m = new M;
    m->time = item.time;
    m->port = item.port();
    return m;
}

template <class M, class I>
msg_t* valueMessage(const I& item)
{
    auto* m = inputMessage<M>(item);
    m->value = item.value;
    return m;
}

// The input message a position item becomes; null when its validity flags
// say it carries no value.
msg_t* forwardMessage(const data_item_t& item)
{
    switch (item.type()) {
    case data_type_cog: {
        const auto& i = static_cast<const data_cog_t&>(item);
        return i.valid ? valueMessage<courseMsg_t>(i) : nullptr;
    }
    case data_type_sog: {
        const auto& i = static_cast<const data_sog_t&>(item);
        return i.valid ? valueMessage<speedMsg_t>(i) : nullptr;
    }
    case data_type_h_dop: {
        const auto& i = static_cast<const data_h_dop_t&>(item);
        return i.valid ? valueMessage<hdopMsg_t>(i) : nullptr;
    }
    // Fix mode has no validity flag and always yields a message.
    case data_type_fix_mode: {
        const auto& i = static_cast<const data_fix_mode_t&>(item);
        auto* m = inputMessage<fixModeMsg_t>(i);
        m->mode = i.mode;
        return m;
    }
    case data_type_height: {
        const auto& i = static_cast<const data_height_t&>(item);
        // Only the ellipsoidal height is forwarded; an item without it yields nothing.
        if (!i.ellipsoidalValid)
            return nullptr;
        auto* m = inputMessage<heightMsg_t>(i);
        m->value = i.ellipsoidalHeight;
        return m;
    }
    case data_type_pos: {
        const auto& i = static_cast<const data_pos_t&>(item);
        // A position needs both coordinates valid; if either is missing, the whole item is
        // dropped.
        if (!i.latitudeValid || !i.longitudeValid)
            return nullptr;
        auto* m = inputMessage<positionMsg_t>(i);
        m->latitude = i.latitude;
        m->longitude = i.longitude;
        return m;
    }
    // This kind and the other per-target kinds below carry no validity flag and always yield a
    // message that includes their target name.
    case data_type_range_bearing: {
        const auto& i = static_cast<const data_range_bearing_t&>(item);
        auto* m = inputMessage<rangeBearingMsg_t>(i);
        m->target = i.target;
        m->range = i.range;
        m->bearing = i.bearing;
        return m;
    }
    case data_type_pos_offset_vessel: {
        const auto& i = static_cast<const data_pos_offset_vessel_t&>(item);
        auto* m = inputMessage<vesselOffsetsMsg_t>(i);
        m->target = i.target;
        m->starboardOffset = i.starboardOffset;
        m->forwardOffset = i.forwardOffset;
        return m;
    }
    case data_type_pos_offset_cardinal: {
        const auto& i = static_cast<const data_pos_offset_cardinal_t&>(item);
        auto* m = inputMessage<cardinalOffsetsMsg_t>(i);
        m->target = i.target;
        m->northOffset = i.northOffset;
        m->eastOffset = i.eastOffset;
        return m;
    }
    case data_type_pos_target_accuracy: {
        const auto& i = static_cast<const data_pos_target_accuracy_t&>(item);
        auto* m = inputMessage<targetAccuracyMsg_t>(i);
        m->target = i.target;
        m->accuracy = i.accuracy;
        return m;
    }
    case data_type_pos_target_depth: {
        const auto& i = static_cast<const data_pos_target_depth_t&>(item);
        auto* m = inputMessage<targetDepthMsg_t>(i);
        m->target = i.target;
        m->depth = i.depth;
        return m;
    }
    default:
        return nullptr;
    }
}
}

positionSources_t::positionSources_t(blended_device_t* device) : device_(device) {}

positionSources_t::~positionSources_t() = default;

void positionSources_t::clear()
{
    // Clearing an empty list leaves the flag untouched, so a no-op clear causes no save.
    if (!sources_.empty())
        saveFlag_ = true;
    sources_.clear();
}

bool positionSources_t::sourceWithNoDevice() const
{
    return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s->hasNoDevice(); });
}

positionSource_t* positionSources_t::sourceForId(uint32_t id) const
{
    for (const auto& s : sources_)
        if (s->sourceId() == id)
            return s.get();
    return nullptr;
}

void positionSources_t::add(positionSource_t* source)
{
    // The list takes ownership of the raw pointer; the parent link is needed by device checks and
    // snapshots.
    source->setParent(device_);
    sources_.emplace_back(source);
}

void positionSources_t::report(msg_list_t& out) const
{
    for (const auto& s : sources_)
        s->report(out);
}

void positionSources_t::handle(const createPositionSourceMsg_t& msg, msg_list_t& out)
{
    // A message with no record, or with a record on the blended device's own port, is dropped
    // without a reply.
    if (!msg.config() || device_->isOwnPort(msg.config()->port))
        return;
    // A record of an unknown type makes the factory return null, and the message is dropped.
    positionSource_t* source = positionSourceFactory_t::instance().createSource(device_->nextId(), *msg.config());
    if (!source)
        return;
    add(source);
    saveFlag_ = true;
    // The reply lists the new source's config first, then one target report per requested target,
    // in message order.
    source->reportSourceConfig(out);
    for (const positionTargetConfig_t& target : msg.targets)
        source->createTarget(target, out);
}

void positionSources_t::handle(const positionSourceConfigMsg_t& msg, msg_list_t& out)
{
    positionSource_t* source = sourceForId(msg.sourceId);
    // An unknown source id, a missing record or the device's own port drops the message; a record
    // of another kind is refused by setConfig.
    if (!source || !msg.config() || device_->isOwnPort(msg.config()->port))
        return;
    // Only a real change is saved and reported; an identical record gets no reply.
    if (source->setConfig(*msg.config())) {
        saveFlag_ = true;
        source->reportSourceConfig(out);
    }
}

void positionSources_t::handle(const createPositionTargetMsg_t& msg, msg_list_t& out)
{
    if (positionSource_t* source = sourceForId(msg.sourceId)) {
        // createTarget already reports the new target, so only the flag is set here.
        source->createTarget(msg.config, out);
        saveFlag_ = true;
    }
}

void positionSources_t::handle(const positionTargetConfigMsg_t& msg, msg_list_t& out)
{
    positionSource_t* source = sourceForId(msg.sourceId);
    // The target id is looked up only within the named source.
    positionTarget_t* target = source ? source->targetForId(msg.targetId) : nullptr;
    if (target && target->setConfig(msg.config)) {
        saveFlag_ = true;
        target->report(out);
    }
}

void positionSources_t::handle(const removePositionTargetMsg_t& msg, msg_list_t& out)
{
    positionSource_t* source = sourceForId(msg.sourceId);
    // removeTarget appends its own removal reply.
    if (source && source->removeTarget(msg.targetId, out))
        saveFlag_ = true;
}

void positionSources_t::handle(const removeSourceMsg_t& msg, msg_list_t& out)
{
    auto it = std::find_if(sources_.begin(), sources_.end(),
                           [&](const auto& s) { return s->sourceId() == msg.sourceId; });
    if (it == sources_.end())
        return;
    sources_.erase(it);
    saveFlag_ = true;
    // The reply is a copy of the request, so the console sees the same source id echoed back.
    out.push_back(new removeSourceMsg_t(msg));
}

template <class Item>
positionSource_t* positionSources_t::firstTaking(const data_item_t& item) const
{
    // Sources are tried in list order and the first claimant wins, so with two sources on one port
    // the earlier one takes every item.
    const auto& i = static_cast<const Item&>(item);
    for (const auto& s : sources_)
        if (s->generates(i))
            return s.get();
    return nullptr;
}

void positionSources_t::handle(const data_item_t& item, msg_list_t& out) const
{
    // The message is built before any source is found, and the unique_ptr frees it when no source
    // claims the item.
    std::unique_ptr<msg_t> m(forwardMessage(item));
    if (!m)
        return;
    positionSource_t* source = nullptr;
    switch (item.type()) {
    case data_type_cog: source = firstTaking<data_cog_t>(item); break;
    case data_type_sog: source = firstTaking<data_sog_t>(item); break;
    case data_type_pos: source = firstTaking<data_pos_t>(item); break;
    case data_type_h_dop: source = firstTaking<data_h_dop_t>(item); break;
    case data_type_fix_mode: source = firstTaking<data_fix_mode_t>(item); break;
    case data_type_height: source = firstTaking<data_height_t>(item); break;
    case data_type_range_bearing: source = firstTaking<data_range_bearing_t>(item); break;
    case data_type_pos_offset_vessel: source = firstTaking<data_pos_offset_vessel_t>(item); break;
    case data_type_pos_offset_cardinal: source = firstTaking<data_pos_offset_cardinal_t>(item); break;
    case data_type_pos_target_accuracy: source = firstTaking<data_pos_target_accuracy_t>(item); break;
    case data_type_pos_target_depth: source = firstTaking<data_pos_target_depth_t>(item); break;
    default: break;
    }
    if (source)
        out.push_back(m.release());
}

void positionSources_t::save(LXConfig& cfg, const std::string& prefix) const
{
    for (size_t n = 0; n < sources_.size(); ++n) {
        const positionSource_t& source = *sources_[n];
        const std::string p = sourcePrefix(prefix, n);
        // The type word goes ahead of the record so that load can pick the record class before
        // reading it.
        cfg.set(p + "type", toConfigString(source.config().positionSourceType()));
        source.config().save(cfg, p);
        // Targets are numbered from 0 within each source; after a load their ids come from the
        // counter, not from these numbers.
        for (size_t m = 0; m < source.targets().size(); ++m)
            source.targets()[m]->config().save(cfg, targetPrefix(p, m));
    }
}

void positionSources_t::load(const LXConfig& cfg, const std::string& prefix)
{
    // clear sets the save flag only when sources existed; the flag is set again at the end
    // regardless.
    clear();
    // Entries are read from 0 upward until the first missing type key, so a gap in the numbering
    // ends the load.
    for (size_t n = 0;; ++n) {
        const std::string p = sourcePrefix(prefix, n);
        std::string word;
        if (!cfg.get(p + "type", word))
            break;
        std::unique_ptr<positionSourceConfig_t> config(
            positionSourceConfigFactory_t::instance().createConfig(fromConfigString(word)));
        if (!config)
            continue;   // a type this engine does not know: only this entry is lost
        // A record whose load fails stops the whole load, and later entries are never read.
        if (!config->load(cfg, p))
            break;
        // A saved source on the blended device's own port is kept but detached.
        if (device_->isOwnPort(config->port))
            config->port = 255;
        positionSource_t* source = positionSourceFactory_t::instance().createSource(device_->nextId(), *config);
        add(source);
        msg_list_t discarded;   // a load reports through query, not per target
        // Targets also stop at the first index that fails to load fully.
        for (size_t m = 0;; ++m) {
            positionTargetConfig_t target;
            if (!target.load(cfg, targetPrefix(p, m)))
                break;
            source->createTarget(target, discarded);
        }
        deleteMessages(discarded);
    }
    // Set even when nothing was loaded, so a load always leads to a save.
    saveFlag_ = true;
}

void positionSources_t::suppressInvalidSources()
{
    // Every source is checked, and the flag is set when any of them is detached; no reply is sent.
    for (const auto& s : sources_)
        if (s->suppressInvalidDevice())
            saveFlag_ = true;
}

void positionSources_t::suppressDevice(uint32_t port, msg_list_t& out)
{
    // Each source on the port is detached and reports its new record.
    for (const auto& s : sources_)
        if (s->suppressDevice(port, out))
            saveFlag_ = true;
}

void positionSources_t::filterInputForbid(inputForbid_t& forbid) const
{
    // Only these four solutions are filtered; the other solutions keep their sets untouched.
    for (solutionId_t s : {solutionCourse, solutionSpeed, solutionPosition, solutionHeight}) {
        std::set<inputId_t> kept;
        // An input survives when at least one source can deliver it. For example, {5, "B"} is
        // dropped once no source on port 5 has a target named B.
        for (const inputId_t& input : forbid.forbidden(s))
            if (std::any_of(sources_.begin(), sources_.end(), [&](const auto& src) { return src->isValidInput(input); }))
                kept.insert(input);
        // The set is written back even when nothing was dropped.
        forbid.setForbidden(s, kept);
    }
}

void positionSources_t::saveSnapshot(std::ostream& os, bool flag) const
{
    snapshotTableStart(os, flag);
    snapshotHeader(os, "Position Sources", 2);
    // An empty list still gets its header and a none row.
    if (sources_.empty())
        snapshotNoneRow(os, 2);
    for (size_t i = 0; i < sources_.size(); ++i) {
        const positionSource_t& source = *sources_[i];
        source.saveSnapshot(os, i);
        // Targets follow their source's rows and are numbered from 1 in the snapshot.
        for (size_t t = 0; t < source.targets().size(); ++t)
            snapshotTarget(os, "Target " + std::to_string(t + 1), source.targets()[t]->config());
    }
    os << "</table>\n<br />\n\n";
}
}
