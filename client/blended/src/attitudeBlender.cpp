/*
 * Mirrors the engine's attitude sources and blends their roll, pitch and heave readings. addSource
 * and removeSource only emit request messages built on the stack. The list changes only when
 * createSource, removeSource by id or clearSources apply the engine's answers. Each blend collects
 * one reading per source, in list order, and hands the readings to a temporary valueBlender_t with
 * that solution's limit.
 */
#include <vorn-message-blended1/attitudeBlender.h>

#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/valueBlender.h>

#include <numbers>

namespace vorn_common_qt {
namespace {
// Roll and pitch inputs whose deviation from the centre reaches π/3 (60°) or more are rejected.
constexpr double angleLimit = std::numbers::pi / 3;   // radians
// Heave inputs 10 m or more from the centre are rejected.
constexpr double heaveLimit = 10.0;                   // metres
}

attitudeBlender_t::attitudeBlender_t(QObject* parent) : QObject(parent) {}

attitudeBlender_t::~attitudeBlender_t()
{
    // Deletes each remaining source and emits sourceRemoved once for each, so listeners see every
    // source go before the blender is destroyed.
    clearSources();
}

void attitudeBlender_t::addSource(const blendedAttitudeSourceConfig_t& config)
{
    blendedCreateAttitudeSourceMsg_t msg;
    msg.config = config;
    // The message lives on this stack frame only, so a slot that needs it after returning must
    // copy it.
    emit messageGenerated(&msg);
}

void attitudeBlender_t::removeSource(blendedAttitudeSource_t* source)
{
    // A null source sends no request.
    if (!source)
        return;
    blendedRemoveSourceMsg_t msg;
    msg.kind = blendedSourceAttitude;
    msg.sourceId = source->sourceId();
    emit messageGenerated(&msg);
}

unsigned attitudeBlender_t::sourceCount() const { return sources_.count(); }
blendedAttitudeSource_t* attitudeBlender_t::sourceAt(unsigned index) const { return sources_.at(index); }
blendedAttitudeSource_t* attitudeBlender_t::sourceForPort(uint8_t port) const { return sources_.forPort(port); }
blendedAttitudeSource_t* attitudeBlender_t::sourceForId(uint32_t id) const { return sources_.forId(id); }
int attitudeBlender_t::sourceIndex(const blendedAttitudeSource_t* source) const { return sources_.indexOf(source); }

void attitudeBlender_t::createSource(uint32_t id, const blendedAttitudeSourceConfig_t& config)
{
    sources_.add(this, new blendedAttitudeSource_t(id, config, this));
}

// An unknown id changes nothing.
void attitudeBlender_t::removeSource(uint32_t id)
{
    sources_.remove(this, id);
}

void attitudeBlender_t::clearSources()
{
    sources_.clear(this);
}

namespace {
// The reading parameter is a pointer to a const member function of the source that returns one of
// its stored readings, such as rollValue.
template <class F>
blendedSolutionState_t blend(const blendedSourceList_t<blendedAttitudeSource_t>& sources, F reading, blendedParamId_t param,
                             blendedSolutionId_t solution, double limit, double now, const blendedInputForbid_t& forbid)
{
    std::vector<const blendedInputValue_t*> values;
    for (const blendedAttitudeSource_t* s : sources.all())
        values.push_back(&(s->*reading)());
    return valueBlender_t(param, solution).blendValues(values, limit, now, forbid);
}
}

blendedSolutionState_t attitudeBlender_t::generateRoll(double now, const blendedInputForbid_t& forbid) const
{
    return blend(sources_, &blendedAttitudeSource_t::rollValue, blendedParamRoll, blendedSolutionRoll, angleLimit, now, forbid);
}

blendedSolutionState_t attitudeBlender_t::generatePitch(double now, const blendedInputForbid_t& forbid) const
{
    return blend(sources_, &blendedAttitudeSource_t::pitchValue, blendedParamPitch, blendedSolutionPitch, angleLimit, now, forbid);
}

blendedSolutionState_t attitudeBlender_t::generateHeave(double now, const blendedInputForbid_t& forbid) const
{
    return blend(sources_, &blendedAttitudeSource_t::heaveValue, blendedParamHeave, blendedSolutionHeave, heaveLimit, now, forbid);
}

}
