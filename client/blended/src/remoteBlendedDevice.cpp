/*
 * A client-side model of the blended solution device: it applies device messages to sources,
 * blends on a timer and reports the results back. handleDeviceMessage decodes each incoming
 * message and routes readings by port to the attitude, heading or position blender. It also
 * applies source, target, forbid and rate changes. The rate the device reports starts or stops a
 * timer, and each timeout runs generateData. generateData blends every solution in a fixed order,
 * updates the model's own data and sends each finite result, then stores and sends the whole
 * status. Queries, rate changes and source edits are only sent as requests; local state changes
 * when the matching reply arrives.
 */
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/positionBlender.h>

#include <vorn-codec/direction.h>
#include <vorn-common-qt1/coordConverter.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/timestamp.h>

#include <QTimer>

#include <cmath>
#include <limits>
#include <type_traits>

namespace vorn_common_qt {

namespace {
// The solution's parameter when the blend formed one that is a number.
bool resultOf(const blendedSolutionState_t& state, blendedParamId_t id, double& value)
{
    double v = 0.0;
    // On false, value is left untouched, so callers keep their defaults, such as 0 for roll, pitch
    // and heading.
    if (!state.getParameter(id, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Sends one blended value: data time, no port, the value.
template <class M, typename T>
void sendResult(remoteDevice_t* device, double now, T value)
{
    M msg;
    msg.time = now;
    msg.value = value;
    device->sendMessage(&msg);
}
}

// Last blend status and update rate with their validity flags, the blend timer, the three blenders
// and the forbid table.
struct remoteBlendedDevice_t::private_t {
    blendedStatus_t status;
    // Stays false until generateData has stored a status.
    bool statusValid = false;
    double rate = 0.0;
    // True for any finite rate, including 0 or negative ones that stop the timer.
    bool rateValid = false;
    QTimer* timer = nullptr;   // child of the model
    attitudeBlender_t* attitude = nullptr;
    headingBlender_t* heading = nullptr;
    positionBlender_t* position = nullptr;   // child of the model
    blendedInputForbid_t* forbid = nullptr;
};

remoteBlendedDevice_t::remoteBlendedDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoBlended_t::instance(), port, parent), d(new private_t)
{
    // The timer and the position blender are parented to this object; the attitude and heading
    // blenders and the forbid table have no parent and are deleted in the destructor.
    d->timer = new QTimer(this);
    d->attitude = new attitudeBlender_t;
    d->heading = new headingBlender_t;
    d->position = new positionBlender_t(this);
    d->forbid = new blendedInputForbid_t;
    connect(d->timer, &QTimer::timeout, this, &remoteBlendedDevice_t::generateData);
    // Request messages from the blenders and the forbid table go out through this device's
    // messageGenerated signal.
    connect(d->attitude, &attitudeBlender_t::messageGenerated, this, &remoteDevice_t::messageGenerated);
    connect(d->heading, &headingBlender_t::messageGenerated, this, &remoteDevice_t::messageGenerated);
    connect(d->position, &positionBlender_t::messageGenerated, this, &remoteDevice_t::messageGenerated);
    connect(d->forbid, &blendedInputForbid_t::messageGenerated, this, &remoteDevice_t::messageGenerated);
}

remoteBlendedDevice_t::~remoteBlendedDevice_t()
{
    // Stopped first so that no timeout runs generateData while the blenders it reads are being
    // deleted.
    d->timer->stop();
    delete d->forbid;
    // Deleting the position blender also removes it from this object's children, so the QObject
    // base does not delete it a second time.
    delete d->position;
    delete d->heading;
    delete d->attitude;
    delete d;
}

attitudeBlender_t* remoteBlendedDevice_t::attitudeBlender() const { return d->attitude; }
headingBlender_t* remoteBlendedDevice_t::headingBlender() const { return d->heading; }
positionBlender_t* remoteBlendedDevice_t::positionBlender() const { return d->position; }
blendedInputForbid_t* remoteBlendedDevice_t::inputForbid() const { return d->forbid; }
const blendedStatus_t& remoteBlendedDevice_t::status() const { return d->status; }
bool remoteBlendedDevice_t::statusValid() const { return d->statusValid; }
double remoteBlendedDevice_t::updateRate() const { return d->rate; }
bool remoteBlendedDevice_t::updateRateValid() const { return d->rateValid; }

// Turns a rate in Hz into a whole-millisecond period, or -1 when no timer should run. Example: 4
// Hz gives 250 ms. 3 Hz gives 333.33, truncated to 333. 1e-9 Hz gives 1e12, which is beyond int's
// range, so -1.
int remoteBlendedDevice_t::blendPeriodMs(double rate)
{
    if (!std::isfinite(rate) || rate <= 0.0)
        return -1;
    const double period = std::trunc((1.0 / rate) * 1000.0);
    // Written as a negated test, so an infinite period, from a rate too small to invert, also
    // gives -1.
    if (!(period <= double(std::numeric_limits<int>::max())))
        return -1;
    // Above 1000 Hz a period of 0 ms would spin the GUI thread.
    return std::max(1, int(period));
}

// Reports the running interval, or -1 while the timer is stopped.
int remoteBlendedDevice_t::blendPeriod() const { return d->timer->isActive() ? d->timer->interval() : -1; }

std::vector<inputDeviceOffset_t> remoteBlendedDevice_t::inputDeviceOffsets() const
{
    std::vector<inputDeviceOffset_t> offsets;
    // One entry per position source in list order, pairing its port with its raw offsets.
    for (unsigned i = 0; i < d->position->sourceCount(); ++i) {
        const blendedPositionSource_t* s = d->position->sourceAt(i);
        offsets.push_back({s->portId(), s->rawOffsets()});
    }
    return offsets;
}

void remoteBlendedDevice_t::queryAll()
{
    blendedQueryMsg_t msg;
    // Query id 0, whereas the other queries name the message id they ask for.
    msg.queryId = 0;
    sendMessage(&msg);
}

void remoteBlendedDevice_t::queryUpdateRate()
{
    blendedQueryMsg_t msg;
    msg.queryId = blendedUpdateRateMsg_t::msgId;
    sendMessage(&msg);
}

void remoteBlendedDevice_t::queryInputForbid()
{
    blendedQueryMsg_t msg;
    msg.queryId = blendedInputForbidMsg_t::msgId;
    sendMessage(&msg);
}

void remoteBlendedDevice_t::setUpdateRate(double rate)
{
    if (!std::isfinite(rate))
        return;   // nothing sensible to ask for
    // Only a request: the local timer changes when the device answers with an update-rate message,
    // which applyUpdateRate handles.
    blendedUpdateRateMsg_t msg;
    msg.rate = rate;
    sendMessage(&msg);
}

void remoteBlendedDevice_t::resetSources()
{
    blendedResetSourcesMsg_t msg;
    sendMessage(&msg);
}

void remoteBlendedDevice_t::applyUpdateRate(double rate)
{
    d->rate = rate;
    // Example: a rate of 0 is finite, so rateValid becomes true, yet blendPeriodMs returns -1 and
    // the timer stops.
    d->rateValid = std::isfinite(rate);
    const int period = blendPeriodMs(rate);
    // Calling start on a running timer restarts it with the new interval.
    if (period > 0)
        d->timer->start(period);
    else
        d->timer->stop();
    emit updateRateUpdated();
}

void remoteBlendedDevice_t::handleDeviceMessage(msgDecoder_t* decoder)
{
    if (!decoder)
        return;
    msgDecoder_t& dec = *decoder;
    // Decodes the body as message M; the handler runs only on a whole body.
    auto on = [&dec](auto tag, auto&& handle) {
        using M = typename decltype(tag)::type;
        // The type_identity tag carries the message type into the generic lambda, and the message
        // is built directly from the decoder.
        M msg(dec);
        if (dec.ok())
            handle(msg);
    };
    // Looks up the position source on a port; null when no source is configured there.
    auto positionSource = [this](uint8_t port) { return d->position->sourceForPort(port); };

    // Readings are applied only when a source is configured on the message's port; readings for
    // any other port are dropped.
    switch (dec.id()) {
    case blendedUpdateRateMsg_t::msgId:
        on(std::type_identity<blendedUpdateRateMsg_t>(), [&](auto& m) { applyUpdateRate(m.rate); });
        break;
    case blendedRollMsg_t::msgId:
        on(std::type_identity<blendedRollMsg_t>(), [&](auto& m) {
            if (auto* s = d->attitude->sourceForPort(m.port)) s->setRoll(m.value, m.time);
        });
        break;
    case blendedPitchMsg_t::msgId:
        on(std::type_identity<blendedPitchMsg_t>(), [&](auto& m) {
            if (auto* s = d->attitude->sourceForPort(m.port)) s->setPitch(m.value, m.time);
        });
        break;
    case blendedHeaveMsg_t::msgId:
        on(std::type_identity<blendedHeaveMsg_t>(), [&](auto& m) {
            if (auto* s = d->attitude->sourceForPort(m.port)) s->setHeave(m.value, m.time);
        });
        break;
    case blendedHeadingMsg_t::msgId:
        on(std::type_identity<blendedHeadingMsg_t>(), [&](auto& m) {
            if (auto* s = d->heading->sourceForPort(m.port)) s->setHeading(m.value, m.time);
        });
        break;
    case blendedCourseMsg_t::msgId:
        on(std::type_identity<blendedCourseMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setCourse(m.value, m.time);
        });
        break;
    case blendedSpeedMsg_t::msgId:
        on(std::type_identity<blendedSpeedMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setSpeed(m.value, m.time);
        });
        break;
    case blendedPositionMsg_t::msgId:
        on(std::type_identity<blendedPositionMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setPosition(m.latitude, m.longitude, m.time);
        });
        break;
    case blendedHdopMsg_t::msgId:
        on(std::type_identity<blendedHdopMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setHdop(m.value, m.time);
        });
        break;
    case blendedFixModeMsg_t::msgId:
        on(std::type_identity<blendedFixModeMsg_t>(), [&](auto& m) {
            // The raw mode value is cast directly to fixMode_t.
            if (auto* s = positionSource(m.port)) s->setFixMode(fixMode_t(m.mode), m.time);
        });
        break;
    case blendedHeightMsg_t::msgId:
        on(std::type_identity<blendedHeightMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setRawHeight(m.value, m.time);
        });
        break;
    case blendedRangeBearingMsg_t::msgId:
        on(std::type_identity<blendedRangeBearingMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setRangeBearing(m.target, m.range, m.bearing, m.time);
        });
        break;
    case blendedVesselOffsetsMsg_t::msgId:
        on(std::type_identity<blendedVesselOffsetsMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setVesselOffsets(m.target, m.starboardOffset, m.forwardOffset, m.time);
        });
        break;
    case blendedCardinalOffsetsMsg_t::msgId:
        on(std::type_identity<blendedCardinalOffsetsMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setCardinalOffsets(m.target, m.northOffset, m.eastOffset, m.time);
        });
        break;
    case blendedTargetAccuracyMsg_t::msgId:
        on(std::type_identity<blendedTargetAccuracyMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setMeasAccuracy(m.target, m.accuracy, m.time);
        });
        break;
    case blendedTargetDepthMsg_t::msgId:
        on(std::type_identity<blendedTargetDepthMsg_t>(), [&](auto& m) {
            if (auto* s = positionSource(m.port)) s->setDepth(m.target, m.depth, m.time);
        });
        break;
    case blendedInputForbidMsg_t::msgId:
        on(std::type_identity<blendedInputForbidMsg_t>(), [&](auto& m) { d->forbid->updateForbidden(m.solution, m.inputs); });
        break;
    case blendedResetSourcesMsg_t::msgId:
        on(std::type_identity<blendedResetSourcesMsg_t>(), [&](auto&) {
            // Clears every blender's sources at once; unlike a single removal, this emits no
            // offsets signal.
            d->attitude->clearSources();
            d->heading->clearSources();
            d->position->clearSources();
        });
        break;
    case blendedRemoveSourceMsg_t::msgId:
        on(std::type_identity<blendedRemoveSourceMsg_t>(), [&](auto& m) {
            // Only a successful position-source removal announces changed offsets, since the
            // offsets come from position sources.
            if (m.kind == blendedSourceAttitude)
                d->attitude->removeSource(m.sourceId);
            else if (m.kind == blendedSourceHeading)
                d->heading->removeSource(m.sourceId);
            else if (m.kind == blendedSourcePosition && d->position->removeSource(m.sourceId))
                emit inputDeviceOffsetsChanged();
        });
        break;
    case blendedAttitudeSourceConfigMsg_t::msgId:
        on(std::type_identity<blendedAttitudeSourceConfigMsg_t>(), [&](auto& m) {
            // A config for a known id updates that source and an unknown id creates one, so the
            // same message serves both cases.
            if (auto* s = d->attitude->sourceForId(m.sourceId))
                s->updateConfig(m.config);
            else
                d->attitude->createSource(m.sourceId, m.config);
        });
        break;
    case blendedHeadingSourceConfigMsg_t::msgId:
        on(std::type_identity<blendedHeadingSourceConfigMsg_t>(), [&](auto& m) {
            if (auto* s = d->heading->sourceForId(m.sourceId))
                s->updateConfig(m.config);
            else
                d->heading->createSource(m.sourceId, m.config);
        });
        break;
    case blendedPositionSourceConfigMsg_t::msgId:
        on(std::type_identity<blendedPositionSourceConfigMsg_t>(), [&](auto& m) {
            // A message without a config is ignored.
            if (!m.config())
                return;
            // The offsets change is announced only when updateConfig reports a change or a new
            // source was actually created.
            if (auto* s = d->position->sourceForId(m.sourceId)) {
                if (s->updateConfig(*m.config()))
                    emit inputDeviceOffsetsChanged();
            } else if (d->position->createSource(m.sourceId, *m.config())) {
                emit inputDeviceOffsetsChanged();
            }
        });
        break;
    case blendedPositionTargetConfigMsg_t::msgId:
        on(std::type_identity<blendedPositionTargetConfigMsg_t>(), [&](auto& m) {
            blendedPositionSource_t* s = d->position->sourceForId(m.sourceId);
            // Target configs for an unknown source are ignored.
            if (!s)
                return;
            if (blendedPositionTarget_t* t = s->targetForId(m.targetId))
                t->updateConfig(m.config);
            else
                s->createTarget(m.targetId, m.config);
        });
        break;
    case blendedRemovePositionTargetMsg_t::msgId:
        on(std::type_identity<blendedRemovePositionTargetMsg_t>(), [&](auto& m) {
            if (blendedPositionSource_t* s = d->position->sourceForId(m.sourceId))
                s->removeTarget(unsigned(m.targetId));
        });
        break;
    default:
        break;   // requests of the console's own and ids of no meaning here
    }
}

void remoteBlendedDevice_t::generateData()
{
    // One timestamp stamps every result and the status of this pass.
    const double now = dataTimestamp();
    blendedStatus_t status;
    status.time = now;
    auto& sol = status.solutions;
    double v = 0.0;

    // Roll, pitch and heading are blended before position, because the position blend and its
    // ship-axis deltas use them; any that did not form stays 0.
    sol[blendedSolutionRoll] = d->attitude->generateRoll(now, *d->forbid);
    double roll = 0.0;
    if (resultOf(sol[blendedSolutionRoll], blendedParamRoll, v)) {
        roll = v;
        updateRoll(float(v), now);
        sendResult<blendedRollMsg_t>(this, now, float(v));
    }
    sol[blendedSolutionPitch] = d->attitude->generatePitch(now, *d->forbid);
    double pitch = 0.0;
    if (resultOf(sol[blendedSolutionPitch], blendedParamPitch, v)) {
        pitch = v;
        updatePitch(float(v), now);
        sendResult<blendedPitchMsg_t>(this, now, float(v));
    }
    sol[blendedSolutionHeave] = d->attitude->generateHeave(now, *d->forbid);
    if (resultOf(sol[blendedSolutionHeave], blendedParamHeave, v)) {
        updateHeave(float(v), now);
        sendResult<blendedHeaveMsg_t>(this, now, float(v));
    }
    sol[blendedSolutionHeading] = d->heading->generateHeading(now, *d->forbid);
    double heading = 0.0;
    if (resultOf(sol[blendedSolutionHeading], blendedParamHeading, v)) {
        heading = v;
        // The heading is narrowed once, and the same narrowed value is used both for the local
        // update and for the message.
        const float narrowed = vorn::codec::narrowDirection(v);
        updateHeading(narrowed, now);
        sendResult<blendedHeadingMsg_t>(this, now, narrowed);
    }
    sol[blendedSolutionCourse] = d->position->generateCourse(now, *d->forbid);
    if (resultOf(sol[blendedSolutionCourse], blendedParamCourse, v)) {
        const float narrowed = vorn::codec::narrowDirection(v);
        updateDataCourseOverGround(true, narrowed, now);
        sendResult<blendedCourseMsg_t>(this, now, narrowed);
    }
    sol[blendedSolutionSpeed] = d->position->generateSpeed(now, *d->forbid);
    if (resultOf(sol[blendedSolutionSpeed], blendedParamSpeed, v)) {
        updateDataSpeedOverGround(true, float(v), now);
        sendResult<blendedSpeedMsg_t>(this, now, float(v));
    }

    // Must precede generatePosition, which passes these to each source's updateState.
    d->position->setAttitude(roll, pitch, heading);
    const coordConverter_t* converter = coordConverter();
    sol[blendedSolutionPosition] = d->position->generatePosition(now, converter, *d->forbid);
    double x = 0.0, y = 0.0;
    position_t position;
    position.latitude = position.longitude = std::numeric_limits<double>::max();
    // A position is reported only when both X and Y formed, a converter exists and converts them
    // back to latitude/longitude, and both results are finite.
    if (resultOf(sol[blendedSolutionPosition], blendedParamPositionX, x)
        && resultOf(sol[blendedSolutionPosition], blendedParamPositionY, y) && converter
        && converter->xy2input(x, y, position) && std::isfinite(position.latitude) && std::isfinite(position.longitude)) {
        updateDataPosition(position, now);
        blendedPositionMsg_t msg;
        msg.time = now;
        msg.latitude = position.latitude;
        msg.longitude = position.longitude;
        sendMessage(&msg);
    }
    sol[blendedSolutionHeight] = d->position->generateHeight(now, *d->forbid);
    if (resultOf(sol[blendedSolutionHeight], blendedParamHeight, v)) {
        updateDataEllipsoidalHeight(true, v, now);
        // Height is sent as a double, unlike the float attitude, heading, course and speed values.
        sendResult<blendedHeightMsg_t>(this, now, v);
    }

    // The status is stored and statusUpdated is emitted before the status message goes out, so
    // listeners and the device get the same data.
    d->status = status;
    d->statusValid = true;
    emit statusUpdated();
    blendedStatusMsg_t msg;
    msg.status = d->status;
    sendMessage(&msg);
}

}
