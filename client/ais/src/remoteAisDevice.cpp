/*
 * Turns AIS sentences forwarded by a remote device into one aisMmsi_t target per MMSI, and reports
 * each change back to the remote side as aisMmsiMsg_t. handleDeviceMessage stores configuration
 * messages and passes each VDM sentence through processSentence. processSentence validates and
 * decodes the sentence, assembles multi-sentence groups and decodes the AIS payload, then hands
 * types 1–3 and type 5 to processPositionReport and processStaticData. Targets are created only by
 * getOrCreate and removed only by destroy. They are removed when their MMSI is excluded, when they
 * fall outside the configured range of the filter position, or when the one-second purge timer
 * finds them too old.
 */
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/deviceInfoAis.h>

#include <vorn-common-qt1/geometry.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxais0/message.h>
#include <lxnmea4/decoder.h>
#include <lxnmea4/encapsulated.h>
#include <lxnmea4/validator.h>
#include <lxnmea4/vdm_group.h>

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace vorn_common_qt {

// targets and allMmsi always hold the same MMSIs, kept in step by getOrCreate and destroy. The
// decoder objects persist across calls because a group of VDM sentences is assembled over several
// processSentence calls.
struct remoteAisDevice_t::private_t {
    bool configValid = false;
    aisConfig_t config;
    QTimer purgeTimer;
    std::unordered_map<unsigned, aisMmsi_t*> targets;   // looked up on every report
    QSet<unsigned> allMmsi;
    QSet<unsigned> excluded;
    position_t filter;
    lxnmea::validator_t validator;
    lxnmea::decoder_t decoder;
    lxnmea::vdm_group_t group;
    lxnmea::encapsulated_t encapsulated;
    lxais::message_t message;

    private_t()
    {
        filter.latitude = filter.longitude = std::numeric_limits<double>::max();
    }
};

remoteAisDevice_t::remoteAisDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoAis_t::instance(), port, parent), d(new private_t)
{
    connect(&d->purgeTimer, &QTimer::timeout, this, &remoteAisDevice_t::purge);
    // The timer runs from construction, but purge returns at once until a configuration with a
    // positive, finite maximumAge has arrived.
    d->purgeTimer.setInterval(1000);
    d->purgeTimer.start();
}

// The targets are children and go with the QObject base, without signals.
remoteAisDevice_t::~remoteAisDevice_t() { delete d; }

bool remoteAisDevice_t::configValid() const { return d->configValid; }
const aisConfig_t& remoteAisDevice_t::config() const { return d->config; }
const QSet<unsigned>& remoteAisDevice_t::allMmsi() const { return d->allMmsi; }
const QSet<unsigned>& remoteAisDevice_t::excludedMmsi() const { return d->excluded; }
const position_t& remoteAisDevice_t::filterPosition() const { return d->filter; }

bool remoteAisDevice_t::rangeFilteringEnabled() const
{
    // Filtering needs both a positive range and a valid filter position. For example, maximumRange
    // 0 disables it even when the filter position is valid.
    return d->config.maximumRange > 0 && d->filter.latitudeValid && d->filter.longitudeValid;
}

aisMmsi_t* remoteAisDevice_t::mmsi(unsigned mmsi) const
{
    const auto it = d->targets.find(mmsi);
    // Lookup only; an unknown MMSI gives null and creates no target.
    return it == d->targets.end() ? nullptr : it->second;
}

void remoteAisDevice_t::handleDeviceMessage(msgDecoder_t* decoder)
{
    if (!decoder)
        return;
    switch (decoder->id()) {
    case aisConfigMsg_t::msgId: {
        const aisConfigMsg_t msg(*decoder);
        // A body that does not decode leaves the previous configuration and configValid unchanged.
        if (!decoder->ok())
            return;
        d->config = msg.config;
        d->configValid = true;
        emit configUpdated();
        // Runs after configUpdated, so a smaller range received here can destroy targets straight
        // away.
        if (rangeFilteringEnabled())
            applyRangeFilter();
        break;
    }
    case aisVdmMsg_t::msgId: {
        const aisVdmMsg_t msg(*decoder);
        if (decoder->ok())
            processSentence(msg.sentence, dataTimestamp());
        break;
    }
    default:
        break;
    }
}

void remoteAisDevice_t::processSentence(const std::string& sentence, double time)
{
    // Each fragment is validated before it joins the group, and nothing past this point runs until
    // the group is complete. The payload is then unpacked using the group's fill bits.
    if (!d->validator.validate(sentence) || !d->decoder.decode(sentence))
        return;
    d->group.add_message(d->decoder.sentence(), time);
    if (!d->group.group_complete())
        return;
    if (!d->encapsulated.initNMEA(d->group.encapsulated_ais(), d->group.fill_bits())
        || !d->message.init(d->encapsulated.data(), d->encapsulated.bitCount()))
        return;
    // Exclusion is tested only after the whole group is decoded, so an excluded MMSI still
    // advances the group state but never reaches a target.
    if (d->excluded.contains(d->message.mmsi()))
        return;
    switch (d->message.type()) {
    case 1:
    case 2:
    case 3: {
        const lxais::positionReportA_t report(d->message);
        if (report.valid())
            processPositionReport(report, time);
        break;
    }
    case 5: {
        const lxais::shipVoyageData_t data(d->message);
        if (data.valid())
            processStaticData(data, time);
        break;
    }
    default:
        break;
    }
}

bool remoteAisDevice_t::outOfRange(const position_t& p) const
{
    // While filtering is on, a report without both coordinates counts as out of range, so it
    // removes that MMSI's target.
    if (!p.latitudeValid || !p.longitudeValid)
        return true;
    // A range that is not a number does not filter.
    const double range = calcRange(d->filter.latitude, d->filter.longitude, p.latitude, p.longitude);
    // For example, a maximumRange of 5000 and a computed range of 6000 give true.
    return range > d->config.maximumRange;
}

void remoteAisDevice_t::processPositionReport(const lxais::positionReportA_t& r, double time)
{
    const unsigned m = r.mmsi;
    position_t candidate;
    if (r.latitudeValid)
        candidate.setLatitude(r.latitude);
    if (r.longitudeValid)
        candidate.setLongitude(r.longitude);
    // An out-of-range report does not just get ignored: it destroys an existing target and sends
    // its purge message. destroy does nothing for an unknown MMSI.
    if (rangeFilteringEnabled() && outOfRange(candidate)) {
        destroy(m);
        return;
    }
    // With filtering off, a target is created even when the report carries no valid position.
    aisMmsi_t* target = getOrCreate(m);
    aisMmsiMsg_t report;
    if (candidate.isValid()) {
        target->setPosition(candidate, time);
        report.latitude = candidate.latitude;
        report.longitude = candidate.longitude;
        report.flags |= aisMmsiMsg_t::hasLatitude | aisMmsiMsg_t::hasLongitude;
    }
    if (r.speedState == lxais::positionReportA_t::speedValid)
        target->setSpeedOverGround(float(r.speed), time);
    if (r.courseValid)
        target->setCourseOverGround(float(r.course), time);
    if (r.headingValid)
        target->setHeading(float(r.heading), time);
    target->setHasRaim(r.raimInUse, time);
    target->setNavigationStatus(r.status, time);
    // Only the position sets flags in this method, so a report that updates speed, course or
    // heading alone sends nothing.
    if (report.flags) {
        report.mmsi = m;
        report.time = time;
        sendMessage(&report);
    }
}

void remoteAisDevice_t::processStaticData(const lxais::shipVoyageData_t& s, double time)
{
    const unsigned m = s.mmsi;
    // An existing target takes static data whether or not filtering is on.
    aisMmsi_t* target = mmsi(m);
    if (!target) {
        // No target is born of static data while the range filter runs: it has no position.
        if (rangeFilteringEnabled())
            return;
        target = getOrCreate(m);
    }
    aisMmsiMsg_t report;
    if (s.callSignValid) {
        target->setCallSign(s.callSign, time);
        report.callSign = s.callSign;
        report.flags |= aisMmsiMsg_t::hasCallSign;
    }
    if (s.vesselNameValid) {
        target->setVesselName(s.vesselName, time);
        report.vesselName = s.vesselName;
        report.flags |= aisMmsiMsg_t::hasName;
    }
    target->setShipType(s.shipType, time);
    // A dimension of 0 is "not available".
    const struct {
        uint32_t value;
        void (aisMmsi_t::*set)(unsigned, double);
        uint32_t aisMmsiMsg_t::*field;
        uint8_t flag;
    } dimensions[] = {
        {s.dimensionToBow, &aisMmsi_t::setDimensionToBow, &aisMmsiMsg_t::dimensionToBow, aisMmsiMsg_t::hasBow},
        {s.dimensionToStern, &aisMmsi_t::setDimensionToStern, &aisMmsiMsg_t::dimensionToStern, aisMmsiMsg_t::hasStern},
        {s.dimensionToPort, &aisMmsi_t::setDimensionToPort, &aisMmsiMsg_t::dimensionToPort, aisMmsiMsg_t::hasPort},
        {s.dimensionToStbd, &aisMmsi_t::setDimensionToStbd, &aisMmsiMsg_t::dimensionToStbd, aisMmsiMsg_t::hasStarboard},
    };
    // Zero dimensions are skipped, so the target keeps its earlier value. For example, bow 50 and
    // stern 0 call only setDimensionToBow and set only hasBow.
    for (const auto& dim : dimensions) {
        if (dim.value == 0)
            continue;
        (target->*dim.set)(dim.value, time);
        report.*dim.field = dim.value;
        report.flags |= dim.flag;
    }
    // Call sign, name and non-zero dimensions set flags; the ship type alone sends no report.
    if (report.flags) {
        report.mmsi = m;
        report.time = time;
        sendMessage(&report);
    }
}

aisMmsi_t* remoteAisDevice_t::getOrCreate(unsigned m)
{
    if (aisMmsi_t* existing = mmsi(m))
        return existing;
    // Parented to this device, so any targets still present are deleted together with it.
    auto* target = new aisMmsi_t(m, this);
    d->targets[m] = target;
    d->allMmsi.insert(m);
    // Emitted after the map and set are updated, so a slot calling mmsi(m) finds the new target.
    emit newMmsi(target);
    return target;
}

void remoteAisDevice_t::destroy(unsigned m)
{
    const auto it = d->targets.find(m);
    if (it == d->targets.end())
        return;
    // The object is deleted before the signal, so mmsiDestroyed carries only the number and slots
    // must not look the target up.
    delete it->second;
    d->targets.erase(it);
    d->allMmsi.remove(m);
    emit mmsiDestroyed(m);
    aisPurgeMmsiMsg_t purgeMsg(m);
    sendMessage(&purgeMsg);
}

// In ascending MMSI, whatever order the table holds them in.
void remoteAisDevice_t::destroyAll(std::vector<unsigned>& doomed)
{
    std::sort(doomed.begin(), doomed.end());
    for (unsigned m : doomed)
        destroy(m);
}

void remoteAisDevice_t::applyRangeFilter()
{
    // MMSIs are collected first and destroyed afterwards, because destroy erases from targets and
    // would invalidate this loop's iterators.
    std::vector<unsigned> doomed;
    for (const auto& [m, target] : d->targets) {
        const auto& p = target->position();
        // A target with no stored position is also removed while filtering is on.
        if (!p.valid || outOfRange(p.value))
            doomed.push_back(m);
    }
    destroyAll(doomed);
}

void remoteAisDevice_t::queryConfig()
{
    aisQueryMsg_t msg;
    msg.queried = aisQueryMsg_t::queryConfig;
    sendMessage(&msg);
}

void remoteAisDevice_t::setConfig(const aisConfig_t& config)
{
    aisConfigMsg_t msg(config);
    // d->config is left unchanged here; it changes only when handleDeviceMessage decodes the
    // device's aisConfigMsg_t.
    sendMessage(&msg);
}

void remoteAisDevice_t::setFilterPosition(const position_t& position)
{
    d->filter = position;
    // When filtering is disabled, for example because the position is invalid, the position is
    // only stored and no target is removed.
    if (rangeFilteringEnabled())
        applyRangeFilter();
}

void remoteAisDevice_t::setMmsiExcluded(unsigned m, bool excluded)
{
    // A repeated request changes nothing and emits no signal.
    if (d->excluded.contains(m) == excluded)
        return;
    if (excluded) {
        d->excluded.insert(m);
        // Excluding removes the current target. Allowing the MMSI again does not restore it; a new
        // target appears with the next position report.
        destroy(m);
    } else {
        d->excluded.remove(m);
    }
    emit mmsiExclusionChanged(m, excluded);
}

void remoteAisDevice_t::purge()
{
    if (!d->configValid)
        return;
    // An age that is not a positive number would purge every target at once.
    const double maxAge = d->config.maximumAge;
    if (!std::isfinite(maxAge) || maxAge <= 0)
        return;
    // Uses the same clock as the times that handleDeviceMessage passes with each sentence.
    const double now = dataTimestamp();
    std::vector<unsigned> doomed;
    for (const auto& [m, target] : d->targets)
        if (!isDataRecent(target->lastUpdateTime(), now, maxAge))
            doomed.push_back(m);
    destroyAll(doomed);
}

}
