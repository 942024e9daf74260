/*
 * Connects the blended device to the engine. Console messages arrive in handle_ui_msg, are decoded
 * by type and go to the device's own handlers, to one of the three source tables, or to result
 * handlers that turn solution values into data items stamped with this device's port. Data items
 * from other devices enter through handle_data_msg and go to a source table chosen by data type.
 * After any step that may add, drop or re-point a source, checkSourceDevices recomputes the
 * missing-device alarm. The need to save is the OR of the device's own flag and each table's flag.
 */
#include "blendedDevice.h"

#include <blended_protocol/deviceInfoBlended.h>

#include <lxconfig4/LXConfig.h>

#include <vorn/deviceFactory.h>
#include <vorn/msg_decoder.h>
#include <vorn/snapshot.h>

#include <cmath>
#include <ostream>

namespace vorn::blended {
namespace {
// Decodes a console message of class M and hands it on; a body that does
// not decode whole is dropped.
template <class M, class F>
void withMessage(msg_decoder_t& dec, F&& handle)
{
    // The message is built straight from the decoder; handle runs only if dec.ok() still holds
    // afterwards, so a short or broken body has no effect and gets no reply.
    M msg(dec);
    if (dec.ok())
        handle(msg);
}

// The console runs its blend timer at this rate: it must be a number above 0.
bool usableRate(double rate) { return std::isfinite(rate) && rate > 0.0; }
}

// Each table is given this device; inputForbid uses it to describe ports in its snapshot.
blended_device_t::blended_device_t(dev_controller_t* controller)
    : device_t(controller), attitudeSources(this), headingSources(this), positionSources(this), inputForbid(this)
{
    set_switch(switch_port_device, true);
    set_switch(switch_data_consumer, true);
    // Runs after the tables are built, so the device starts at 1 Hz with empty tables, the id
    // counter at zero and the source alarm already computed.
    settings_reset();
}

blended_device_t::~blended_device_t() = default;

const deviceInfo_t& blended_device_t::deviceInfo() const { return *deviceInfoBlended_t::instance(); }

// The own-status switch is only turned on at init, not in the constructor.
void blended_device_t::init(msg_list_t&) { set_switch(switch_own_status, true); }

// Left empty: this device reads no byte stream, and its values come from console messages.
void blended_device_t::decode(double, uint32_t, const uint8_t*, msg_list_t&) {}

void blended_device_t::handle_dev_type(device_t* changed, msg_list_t& out)
{
    // changed may be null; then only the alarm is rechecked.
    if (changed)
        suppressDevice(changed->get_port_id(), out);
    checkSourceDevices();
}

void blended_device_t::handle_port_delete(uint32_t port, msg_list_t& out)
{
    suppressDevice(port, out);
    checkSourceDevices();
}

// The reset message goes first, ahead of the rate, the three source tables and the forbidden
// inputs, so a receiver that applies them in order starts from an empty source list.
void blended_device_t::query(msg_list_t& out)
{
    out.push_back(new resetSourcesMsg_t);
    reportUpdateRate(out);
    attitudeSources.report(out);
    headingSources.report(out);
    positionSources.report(out);
    inputForbid.report(out);
}

void blended_device_t::handle_ui_msg(msg_decoder_t& dec, msg_list_t& out)
{
    // table wraps a source table: the message goes to that table and the missing-device alarm is
    // rechecked, since creating or configuring a source can change which sources have a device.
    // self sends the message to this class's private handle overloads.
    auto table = [&](auto& t) { return [&](const auto& msg) { t.handle(msg, out); checkSourceDevices(); }; };
    auto self = [&](const auto& msg) { handle(msg, out); };
    switch (dec.type()) {
    case queryMsg_t::msgId: withMessage<queryMsg_t>(dec, self); break;
    case updateRateMsg_t::msgId: withMessage<updateRateMsg_t>(dec, self); break;
    // A status message only sets the solution alarms and sends no reply.
    case statusMsg_t::msgId: withMessage<statusMsg_t>(dec, [&](const auto& m) { updateStatus(m.status); }); break;
    case rollMsg_t::msgId: withMessage<rollMsg_t>(dec, [&](const auto& m) { handleBlendedRoll(m, out); }); break;
    case pitchMsg_t::msgId: withMessage<pitchMsg_t>(dec, [&](const auto& m) { handleBlendedPitch(m, out); }); break;
    case heaveMsg_t::msgId: withMessage<heaveMsg_t>(dec, [&](const auto& m) { handleBlendedHeave(m, out); }); break;
    case headingMsg_t::msgId: withMessage<headingMsg_t>(dec, [&](const auto& m) { handleBlendedHeading(m, out); }); break;
    case courseMsg_t::msgId: withMessage<courseMsg_t>(dec, [&](const auto& m) { handleBlendedCourse(m, out); }); break;
    case speedMsg_t::msgId: withMessage<speedMsg_t>(dec, [&](const auto& m) { handleBlendedSpeed(m, out); }); break;
    case positionMsg_t::msgId: withMessage<positionMsg_t>(dec, [&](const auto& m) { handleBlendedPosition(m, out); }); break;
    case heightMsg_t::msgId: withMessage<heightMsg_t>(dec, [&](const auto& m) { handleBlendedHeight(m, out); }); break;
    case inputForbidMsg_t::msgId: withMessage<inputForbidMsg_t>(dec, self); break;
    case resetSourcesMsg_t::msgId: withMessage<resetSourcesMsg_t>(dec, self); break;
    case removeSourceMsg_t::msgId: withMessage<removeSourceMsg_t>(dec, self); break;
    case createAttitudeSourceMsg_t::msgId: withMessage<createAttitudeSourceMsg_t>(dec, table(attitudeSources)); break;
    case attitudeSourceConfigMsg_t::msgId: withMessage<attitudeSourceConfigMsg_t>(dec, table(attitudeSources)); break;
    case createHeadingSourceMsg_t::msgId: withMessage<createHeadingSourceMsg_t>(dec, table(headingSources)); break;
    case headingSourceConfigMsg_t::msgId: withMessage<headingSourceConfigMsg_t>(dec, table(headingSources)); break;
    case createPositionSourceMsg_t::msgId: withMessage<createPositionSourceMsg_t>(dec, table(positionSources)); break;
    case positionSourceConfigMsg_t::msgId: withMessage<positionSourceConfigMsg_t>(dec, table(positionSources)); break;
    // Target requests leave the missing-device alarm as it is.
    case createPositionTargetMsg_t::msgId:
        withMessage<createPositionTargetMsg_t>(dec, [&](const auto& m) { positionSources.handle(m, out); });
        break;
    case positionTargetConfigMsg_t::msgId:
        withMessage<positionTargetConfigMsg_t>(dec, [&](const auto& m) { positionSources.handle(m, out); });
        break;
    case removePositionTargetMsg_t::msgId:
        withMessage<removePositionTargetMsg_t>(dec, [&](const auto& m) { positionSources.handle(m, out); });
        break;
    // Message types not listed are ignored.
    default:
        break;
    }
}

// queryId 0 asks for the full report; any other value names the message id to report, and unknown
// ids get no answer.
void blended_device_t::handle(const queryMsg_t& msg, msg_list_t& out)
{
    switch (msg.queryId) {
    case 0: query(out); break;
    case updateRateMsg_t::msgId: reportUpdateRate(out); break;
    case inputForbidMsg_t::msgId: inputForbid.report(out); break;
    default: break;
    }
}

// Example: a rate of 0, a negative rate, NaN or infinity keeps the old rate and leaves the save
// flag alone, while 2.5 is stored and marks the settings as needing a save.
void blended_device_t::handle(const updateRateMsg_t& msg, msg_list_t& out)
{
    // A rate the console cannot run its timer at is refused; the echo still
    // tells the console the rate in force.
    if (usableRate(msg.rate)) {
        updateRate = msg.rate;
        requireSaveFlag = true;
    }
    reportUpdateRate(out);
}

// Clears everything, then echoes the request as sent and rechecks the alarm, which now sees empty
// tables.
void blended_device_t::handle(const resetSourcesMsg_t& msg, msg_list_t& out)
{
    resetSources();
    out.push_back(new resetSourcesMsg_t(msg));
    checkSourceDevices();
}

void blended_device_t::handle(const removeSourceMsg_t& msg, msg_list_t& out)
{
    switch (msg.kind) {
    case sourceAttitude: attitudeSources.handle(msg, out); break;
    case sourceHeading: headingSources.handle(msg, out); break;
    case sourcePosition: positionSources.handle(msg, out); break;
    // A kind outside the three source types returns early, skipping the alarm recheck.
    default: return;
    }
    checkSourceDevices();
}

void blended_device_t::handle(const inputForbidMsg_t& msg, msg_list_t& out)
{
    // The given set replaces the solution's whole earlier set rather than adding to it; the
    // request is then echoed back unchanged.
    inputForbid.setForbidden(msg.solution, msg.inputs);
    out.push_back(new inputForbidMsg_t(msg));
}

// Roll, pitch and heave go to the attitude table and heading to the heading table; every other
// type goes to the position table.
void blended_device_t::handle_data_msg(const data_item_t& item, msg_list_t& out)
{
    switch (item.type()) {
    case data_type_roll:
    case data_type_pitch:
    case data_type_heave:
        attitudeSources.handle(item, out);
        break;
    case data_type_heading:
        headingSources.handle(item, out);
        break;
    default:
        positionSources.handle(item, out);   // ignores codes it does not forward
        break;
    }
}

void blended_device_t::publish(data_item_t* item, msg_list_t& out)
{
    // The port is stamped before caching, so both the cache entry and the outgoing item carry this
    // device's port.
    item->setPort(uint8_t(get_port_id()));
    dataCache().add(*item);
    out.push_back(item);
}

namespace {
// A result with one value: an item of the kind with the message's time and
// value; course and speed items also carry a validity flag, set on.
template <class I, class M>
I* resultItem(const M& msg)
{
    auto* i = new I;
    i->time = msg.time;
    i->value = msg.value;
    // The requires-expression is checked at compile time, so this line is compiled only for item
    // types that have a valid member.
    if constexpr (requires { i->valid; })
        i->valid = true;
    return i;
}
}

// Each handler builds one item with resultItem and hands it to publish.
void blended_device_t::handleBlendedRoll(const rollMsg_t& msg, msg_list_t& out) { publish(resultItem<data_roll_t>(msg), out); }
void blended_device_t::handleBlendedPitch(const pitchMsg_t& msg, msg_list_t& out) { publish(resultItem<data_pitch_t>(msg), out); }
void blended_device_t::handleBlendedHeave(const heaveMsg_t& msg, msg_list_t& out) { publish(resultItem<data_heave_t>(msg), out); }

void blended_device_t::handleBlendedHeading(const headingMsg_t& msg, msg_list_t& out)
{
    publish(resultItem<data_heading_t>(msg), out);
}

void blended_device_t::handleBlendedCourse(const courseMsg_t& msg, msg_list_t& out) { publish(resultItem<data_cog_t>(msg), out); }
void blended_device_t::handleBlendedSpeed(const speedMsg_t& msg, msg_list_t& out) { publish(resultItem<data_sog_t>(msg), out); }

void blended_device_t::handleBlendedPosition(const positionMsg_t& msg, msg_list_t& out)
{
    auto* i = new data_pos_t;
    i->time = msg.time;
    i->latitude = msg.latitude;
    i->longitude = msg.longitude;
    // Both coordinates are marked valid because the console sends them together.
    i->latitudeValid = true;
    i->longitudeValid = true;
    publish(i, out);
}

void blended_device_t::handleBlendedHeight(const heightMsg_t& msg, msg_list_t& out)
{
    auto* i = new data_height_t;
    i->time = msg.time;
    i->ellipsoidalHeight = msg.value;
    i->ellipsoidalValid = true;
    // Only the ellipsoidal height is filled in; heightValid stays false so readers do not take the
    // other height field as set.
    i->heightValid = false;
    publish(i, out);
}

void blended_device_t::updateStatus(const deviceStatus_t& status)
{
    // An alarm is on when the console's solution lacks its parameter; for example, a position
    // solution with X but no Y still sets alarmNoPosition. Course has no alarm here.
    auto absent = [&](solutionId_t s, paramId_t p) { return status.solutions[s].parameters.count(p) == 0; };
    using info = deviceInfoBlended_t;
    device_alarm_flag(info::alarmNoRoll, absent(solutionRoll, paramRoll));
    device_alarm_flag(info::alarmNoPitch, absent(solutionPitch, paramPitch));
    device_alarm_flag(info::alarmNoHeave, absent(solutionHeave, paramHeave));
    device_alarm_flag(info::alarmNoHeading, absent(solutionHeading, paramHeading));
    device_alarm_flag(info::alarmNoSpeed, absent(solutionSpeed, paramSpeed));
    device_alarm_flag(info::alarmNoPosition,
                      absent(solutionPosition, paramPositionX) || absent(solutionPosition, paramPositionY));
    device_alarm_flag(info::alarmNoHeight, absent(solutionHeight, paramHeight));
}

void blended_device_t::checkSourceDevices()
{
    // The alarm is on if any of the three tables reports a source without a device.
    const bool missing = attitudeSources.sourceWithNoDevice() || headingSources.sourceWithNoDevice() ||
                         positionSources.sourceWithNoDevice();
    device_alarm_flag(deviceInfoBlended_t::alarmSourceWithoutDevice, missing);
}

void blended_device_t::reportUpdateRate(msg_list_t& out) const
{
    auto* m = new updateRateMsg_t;
    m->rate = updateRate;
    out.push_back(m);
}

void blended_device_t::suppressDevice(uint32_t port, msg_list_t& out)
{
    // Each table is told about the port in turn.
    attitudeSources.suppressDevice(port, out);
    headingSources.suppressDevice(port, out);
    positionSources.suppressDevice(port, out);
}

void blended_device_t::resetSources()
{
    // The id counter restarts here, so ids handed out after a reset can repeat ids from before it.
    idCounter = 0;
    attitudeSources.clear();
    headingSources.clear();
    positionSources.clear();
    inputForbid.clear();
}

void blended_device_t::settings_reset()
{
    // The rate goes back to 1 Hz along with the cleared sources.
    updateRate = 1.0;
    resetSources();
    checkSourceDevices();
}

bool blended_device_t::require_save()
{
    // Any one pending change is enough to need a save; clearRequireSave clears all five flags
    // together.
    return requireSaveFlag || attitudeSources.requireSave() || headingSources.requireSave() ||
           positionSources.requireSave() || inputForbid.requireSave();
}

void blended_device_t::clearRequireSave()
{
    requireSaveFlag = false;
    attitudeSources.clearRequireSave();
    headingSources.clearRequireSave();
    positionSources.clearRequireSave();
    inputForbid.clearRequireSave();
}

void blended_device_t::save(LXConfig& cfg, const std::string& prefix) const
{
    cfg.set(prefix + "update_rate", updateRate);
    attitudeSources.save(cfg, prefix);
    headingSources.save(cfg, prefix);
    positionSources.save(cfg, prefix);
    // The source tables share the plain prefix, while the forbidden inputs get their own
    // sub-prefix.
    inputForbid.save(cfg, prefix + "source_forbid_");
}

void blended_device_t::load(const LXConfig& cfg, const std::string& prefix)
{
    double rate = 0.0;
    // A missing or unusable stored rate leaves the current rate in place. The forbidden inputs are
    // not read here; the callers load them afterwards.
    if (cfg.get(prefix + "update_rate", rate) && usableRate(rate))
        updateRate = rate;
    attitudeSources.load(cfg, prefix);
    headingSources.load(cfg, prefix);
    positionSources.load(cfg, prefix);
}

bool blended_device_t::settings_save(LXConfig& cfg)
{
    // Unlike settings_save_general, this leaves the save flags set.
    save(cfg, "");
    return true;
}

bool blended_device_t::settings_save_general(LXConfig& cfg, const std::string& prefix)
{
    save(cfg, prefix);
    clearRequireSave();
    return true;
}

bool blended_device_t::settings_load(LXConfig& cfg, msg_list_t& out)
{
    // Order matters: sources load and invalid ones are suppressed before the alarm is rechecked,
    // and the forbidden inputs are loaded only afterwards, so each table can filter them against
    // the sources that remain. The save flag is then set so the next save writes the state as
    // loaded and filtered, and the full report goes out.
    load(cfg, "");
    attitudeSources.suppressInvalidSources();
    headingSources.suppressInvalidSources();
    positionSources.suppressInvalidSources();
    checkSourceDevices();
    inputForbid.load(cfg, "source_forbid_");
    attitudeSources.filterInputForbid(inputForbid);
    headingSources.filterInputForbid(inputForbid);
    positionSources.filterInputForbid(inputForbid);
    requireSaveFlag = true;
    query(out);
    return true;
}

bool blended_device_t::settings_load_general(LXConfig& cfg, const std::string& prefix)
{
    // The general load does no suppression or filtering, sends no report and clears the save
    // flags.
    load(cfg, prefix);
    checkSourceDevices();
    inputForbid.load(cfg, prefix + "source_forbid_");
    clearRequireSave();
    return true;
}

void blended_device_t::snapshotSource(std::ostream& os, const sourceConfig_t& config, size_t index) const
{
    // index counts from zero, so the first source is shown as Source 1.
    snapshotSubheader(os, "Source " + std::to_string(index + 1), 2);
    snapshotRow_t("Source Device").setText(snapshotDeviceDesc(get_parent(), config.port)).write(os);
}

void blended_device_t::save_snapshot(const std::string& name, const std::string&, std::ostream& os, bool flag)
{
    snapshotDeviceTable(os, name + " - Blended Solution");
    os << "<br />\n\n";

    snapshotTableStart(os, flag);
    snapshotHeader(os, "Current Values", 2);
    // One row for each value, taken from this device's data cache.
    for (snapshotValue_t v : {sv_roll, sv_pitch, sv_heave, sv_heading, sv_course, sv_speed, sv_latitude,
                              sv_longitude, sv_height})
        snapshotValueRow(os, dataCache(), v);
    os << "</table>\n<br />\n\n";

    snapshotTableStart(os, flag);
    snapshotHeader(os, "General Settings", 2);
    snapshotRow_t("Update Rate (Hz)").setDouble(updateRate, 0).write(os);
    os << "</table>\n<br />\n\n";

    // Each table writes its own section after the general settings.
    attitudeSources.saveSnapshot(os, flag);
    headingSources.saveSnapshot(os, flag);
    positionSources.saveSnapshot(os, flag);
    inputForbid.saveSnapshot(os, flag);
}
}

namespace vorn {
// The factory the engine finds through createDeviceFactory.
class deviceFactoryBlended_t : public deviceFactory_t {
public:
    const deviceInfo_t& deviceInfo() const override { return *deviceInfoBlended_t::instance(); }
    // Each call returns a new device bound to the given controller; deviceInfo returns the shared
    // static description.
    device_t* createDevice(dev_controller_t* controller) override { return new blended::blended_device_t(controller); }
};
}

// Each call returns a new factory object.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new vorn::deviceFactoryBlended_t; }
