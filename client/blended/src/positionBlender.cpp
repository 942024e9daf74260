/*
 * Blends position, course, speed and height from the position sources. generatePosition first has
 * each source update its state from the attitude stored by setAttitude. It then sorts each source
 * input into no data, rejected, forbidden or used, and forms an accuracy-weighted mean of X/Y.
 * When a converter supplies grid convergence, it also records each input's offset from the result
 * in grid and ship axes. Course, speed and height are passed to the angle and value blenders with
 * fixed limits. Adding and removing sources follows the request-then-apply pattern, with a factory
 * building the concrete source type.
 */
#include <vorn-message-blended1/positionBlender.h>

#include <vorn-message-blended1/angleValueBlender.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/blendedPositionSourceFactory.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>
#include <vorn-message-blended1/valueBlender.h>

#include <vorn-common-qt1/coordConverter.h>

#include <cmath>
#include <numbers>

namespace vorn_common_qt {

namespace {
// Limits passed to blendValues; the course limit is an angle of pi/3 radians.
constexpr double courseLimit = std::numbers::pi / 3;
constexpr double speedLimit = 10.0;
constexpr double heightLimit = 10.0;
// An accuracy at or above this (metres) marks an input its source could not rate.
constexpr double accuracyRejectLimit = 200.0;

using valueGetter_t = const blendedInputValue_t* (blendedPositionSource_t::*)() const;

// Calls the given getter on each source and keeps only non-null values, so sources without that
// value are absent from the blend.
std::vector<const blendedInputValue_t*> valuesOf(const std::vector<blendedPositionSource_t*>& sources, valueGetter_t get)
{
    std::vector<const blendedInputValue_t*> values;
    for (const blendedPositionSource_t* s : sources)
        if (const blendedInputValue_t* v = (s->*get)())
            values.push_back(v);
    return values;
}

bool usablePositionAccuracy(double accuracy)
{
    // NaN fails isfinite; zero, negative values and values from accuracyRejectLimit up are
    // refused.
    return std::isfinite(accuracy) && accuracy > 0.0 && accuracy < accuracyRejectLimit;
}
}

positionBlender_t::positionBlender_t(remoteBlendedDevice_t* device) : QObject(device), device_(device)
{
}

positionBlender_t::~positionBlender_t() { clearSources(); }

void positionBlender_t::addSource(const blendedPositionSourceConfig_t& config) { addSource(config, {}); }

void positionBlender_t::addSource(const blendedPositionSourceConfig_t& config,
                                  const std::vector<blendedPositionTargetConfig_t>& targets)
{
    // Nothing is sent when isFinite rejects the config or any one of the targets.
    if (!isFinite(config))
        return;
    for (const blendedPositionTargetConfig_t& t : targets)
        if (!isFinite(t))
            return;
    blendedCreatePositionSourceMsg_t msg;
    msg.setConfig(config.clone());
    msg.targets = targets;
    emit messageGenerated(&msg);
}

void positionBlender_t::removeSource(blendedPositionSource_t* source)
{
    if (!source)
        return;
    blendedRemoveSourceMsg_t msg;
    msg.kind = blendedSourcePosition;
    msg.sourceId = source->sourceId();
    emit messageGenerated(&msg);
}

unsigned positionBlender_t::sourceCount() const { return sources_.count(); }
blendedPositionSource_t* positionBlender_t::sourceAt(unsigned index) const { return sources_.at(index); }
blendedPositionSource_t* positionBlender_t::sourceForPort(uint8_t port) const { return sources_.forPort(port); }
blendedPositionSource_t* positionBlender_t::sourceForId(uint32_t id) const { return sources_.forId(id); }
int positionBlender_t::sourceIndex(const blendedPositionSource_t* source) const { return sources_.indexOf(source); }

void positionBlender_t::setAttitude(double roll, double pitch, double heading)
{
    roll_ = roll;
    pitch_ = pitch;
    heading_ = heading;
}

blendedSolutionState_t positionBlender_t::generatePosition(double now, const coordConverter_t* converter,
                                                           const blendedInputForbid_t& forbid)
{
    blendedSolutionState_t state;
    std::vector<blendedPositionInput_t*> candidates;
    for (blendedPositionSource_t* source : sources_.all()) {
        // Each source refreshes its inputs from the current attitude and converter before they are
        // read, so setAttitude must be called first.
        source->updateState(now, roll_, pitch_, heading_, converter);
        for (blendedPositionInput_t* in : source->positionInputs()) {
            // Details are recorded for every input, whatever status it ends with.
            state.setInputDetails(in->inputId, in->details);
            // A position that is not a number is no position.
            if (in->valid && std::isfinite(in->finalX) && std::isfinite(in->finalY))
                candidates.push_back(in);
            else
                state.setInputNoData(in->inputId);
        }
    }
    if (candidates.empty())
        return state;

    std::vector<blendedPositionInput_t*> used;
    for (blendedPositionInput_t* in : candidates) {
        if (!usablePositionAccuracy(in->accuracy))
            state.setInputRejected(in->inputId);
        else if (forbid.forbidden(blendedSolutionPosition, in->inputId))
            state.setInputForbidden(in->inputId);
        else
            used.push_back(in);
    }
    if (used.empty())
        return state;

    // The less accurate an input, the smaller its weight.
    if (used.size() == 1) {
        // A lone input takes the whole weight; the formula below would give it 0, since 1 - a/a is
        // 0.
        used.front()->weight = 1.0;
    } else {
        // Each weight is 1 minus the input's share of the summed accuracies, then renormalised.
        // Example: accuracies 2 and 6 sum to 8, giving 0.75 and 0.25. With 1, 1 and 2, the raw
        // weights 0.75, 0.75 and 0.5 total 2, one less than the input count, and become 0.375,
        // 0.375 and 0.25.
        double sum = 0.0;
        for (const blendedPositionInput_t* in : used)
            sum += in->accuracy;
        double total = 0.0;
        for (blendedPositionInput_t* in : used) {
            in->weight = 1.0 - in->accuracy / sum;
            total += in->weight;
        }
        if (total != 0.0)
            for (blendedPositionInput_t* in : used)
                in->weight /= total;
    }
    double x = 0.0, y = 0.0;
    for (blendedPositionInput_t* in : used) {
        x += in->weight * in->finalX;
        y += in->weight * in->finalY;
        state.setInputUsed(in->inputId, float(in->weight));
        state.setInputParameter(in->inputId, blendedParamPositionX, in->finalX);
        state.setInputParameter(in->inputId, blendedParamPositionY, in->finalY);
    }
    state.setParameter(blendedParamPositionX, x);
    state.setParameter(blendedParamPositionY, y);

    // Without a converter, or without convergence at the blended point, the position stands but no
    // deltas are recorded.
    double convergence = 0.0;
    if (!converter || !converter->convergence(x, y, convergence))
        return state;
    // The vessel heading minus grid convergence gives the heading against grid north, wrapped by
    // normalizeAngle.
    const double gridHeading = normalizeAngle(heading_ - convergence);
    // Deltas cover every candidate, rejected and forbidden ones too. Each has an entry from
    // setInputDetails, so setParamDelta keeps them.
    for (const blendedPositionInput_t* in : candidates) {
        const double dx = in->finalX - x, dy = in->finalY - y;
        state.setParamDelta(in->inputId, blendedParamPositionX, dx);
        state.setParamDelta(in->inputId, blendedParamPositionY, dy);
        // The grid offset is turned into ship axes using the stored pitch, roll and grid heading;
        // r.x is stored as the across-ship difference and r.y as the along-ship difference.
        const xyz_t r = rotate(xyz_t(dx, dy, 0.0), pitch_, roll_, gridHeading, false);
        state.setParamDelta(in->inputId, blendedParamAcrossShipDiff, r.x);
        state.setParamDelta(in->inputId, blendedParamAlongShipDiff, r.y);
    }
    return state;
}

blendedSolutionState_t positionBlender_t::generateCourse(double now, const blendedInputForbid_t& forbid) const
{
    const auto values = valuesOf(sources_.all(), &blendedPositionSource_t::courseValue);
    // If no source offers a course, an empty state with no solution parameter is returned.
    if (values.empty())
        return {};
    return angleValueBlender_t(blendedParamCourse, blendedSolutionCourse).blendValues(values, courseLimit, now, forbid);
}

blendedSolutionState_t positionBlender_t::generateSpeed(double now, const blendedInputForbid_t& forbid) const
{
    const auto values = valuesOf(sources_.all(), &blendedPositionSource_t::speedValue);
    if (values.empty())
        return {};
    return valueBlender_t(blendedParamSpeed, blendedSolutionSpeed).blendValues(values, speedLimit, now, forbid);
}

blendedSolutionState_t positionBlender_t::generateHeight(double now, const blendedInputForbid_t& forbid) const
{
    const auto values = valuesOf(sources_.all(), &blendedPositionSource_t::finalHeightValue);
    if (values.empty())
        return {};
    return valueBlender_t(blendedParamHeight, blendedSolutionHeight).blendValues(values, heightLimit, now, forbid);
}

blendedPositionSource_t* positionBlender_t::createSource(uint32_t id, const blendedPositionSourceConfig_t& config)
{
    // The factory picks the concrete source type from the config; a null result leaves the list
    // unchanged and is returned as nullptr.
    blendedPositionSource_t* source = blendedPositionSourceFactory_t::instance().createSource(id, config, device_);
    if (!source)
        return nullptr;
    // Reparented to the blender, so Qt deletes it along with the blender at the latest.
    source->setParent(this);
    sources_.add(this, source);
    return source;
}

bool positionBlender_t::removeSource(uint32_t id)
{
    blendedPositionSource_t* source = sources_.forId(id);
    if (!source)
        return false;
    // Targets are cleared before removal; the result tells the device whether to announce changed
    // offsets.
    source->clearTargets();
    return sources_.remove(this, id);
}

void positionBlender_t::clearSources()
{
    // Repeatedly removes the first source until at(0) yields null.
    while (blendedPositionSource_t* source = sources_.at(0))
        removeSource(source->sourceId());
}

}
