/*
 * Keeps the heading sources and blends their current readings into one heading. Adding or removing
 * a source only emits a request message. The sources are created or removed later, through
 * createSource and the id-based removeSource, when the device replies. generateHeading sorts each
 * source into no data, rejected, forbidden or used, then weights the used ones and takes a
 * circular mean. Finally it records each fresh source's reading and its difference from the
 * result.
 */
#include <vorn-message-blended1/headingBlender.h>

#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/blendedMessages.h>

#include <vorn-common-qt1/timestamp.h>

#include <algorithm>
#include <cmath>

namespace vorn_common_qt {
namespace {

bool hasReading(const blendedHeadingSource_t& s, double now)
{
    // A zero timestamp means no heading was ever received; the reading must also lie within
    // recentWindow of now and be finite.
    return s.headingTimestamp() != 0.0 && isDataRecent(s.headingTimestamp(), now, recentWindow)
        && std::isfinite(s.correctedHeading());
}

bool usableHeadingAccuracy(double accuracy)
{
    // NaN fails the first test and infinity fails the second.
    return accuracy > 0.0 && std::isfinite(accuracy);
}
}

headingBlender_t::headingBlender_t(QObject* parent) : QObject(parent) {}

headingBlender_t::~headingBlender_t()
{
    clearSources();
}

void headingBlender_t::addSource(const blendedHeadingSourceConfig_t& config)
{
    blendedCreateHeadingSourceMsg_t msg;
    msg.config = config;
    emit messageGenerated(&msg);
}

void headingBlender_t::removeSource(blendedHeadingSource_t* source)
{
    // Null is ignored. Otherwise only a removal request is emitted, and the source stays until the
    // reply removes it by id.
    if (!source)
        return;
    blendedRemoveSourceMsg_t msg;
    msg.kind = blendedSourceHeading;
    msg.sourceId = source->sourceId();
    emit messageGenerated(&msg);
}

unsigned headingBlender_t::sourceCount() const { return sources_.count(); }
blendedHeadingSource_t* headingBlender_t::sourceAt(unsigned index) const { return sources_.at(index); }
blendedHeadingSource_t* headingBlender_t::sourceForPort(uint8_t port) const { return sources_.forPort(port); }
blendedHeadingSource_t* headingBlender_t::sourceForId(uint32_t id) const { return sources_.forId(id); }
int headingBlender_t::sourceIndex(const blendedHeadingSource_t* source) const { return sources_.indexOf(source); }

void headingBlender_t::createSource(uint32_t id, const blendedHeadingSourceConfig_t& config)
{
    sources_.add(this, new blendedHeadingSource_t(id, config, this));
}

void headingBlender_t::removeSource(uint32_t id)
{
    sources_.remove(this, id);
}

void headingBlender_t::clearSources()
{
    sources_.clear(this);
}

blendedSolutionState_t headingBlender_t::generateHeading(double now, const blendedInputForbid_t& forbid) const
{
    blendedSolutionState_t state;
    std::vector<const blendedHeadingSource_t*> selected, used;
    for (const blendedHeadingSource_t* s : sources_.all()) {
        if (hasReading(*s, now))
            selected.push_back(s);
        else
            state.setInputNoData(blendedInputId_t(uint8_t(s->portId())));
    }

    // Largest nominal accuracy among the used sources, used below as the divisor that scales the
    // weights.
    double largest = 0.0;
    for (const blendedHeadingSource_t* s : selected) {
        const blendedInputId_t id(uint8_t(s->portId()));
        if (!usableHeadingAccuracy(s->nominalAccuracy())) {
            state.setInputRejected(id);
        } else if (forbid.forbidden(blendedSolutionHeading, id)) {
            state.setInputForbidden(id);
        } else {
            used.push_back(s);
            largest = std::max(largest, s->nominalAccuracy());
        }
    }
    if (used.empty())
        return state;

    // Weights are the accuracies' shares; scaling by the largest first keeps
    // the sum finite whatever the accuracies are.
    std::vector<double> weights, headings;
    double sum = 0.0;
    for (const blendedHeadingSource_t* s : used) {
        weights.push_back(s->nominalAccuracy() / largest);
        sum += weights.back();
    }
    // Guards against a sum that is zero or NaN before dividing by it.
    if (!(sum > 0.0))
        return state;
    // Example: accuracies 1 and 3 scale to 1/3 and 1, which sum to 4/3, so the final weights are
    // 0.25 and 0.75.
    for (size_t i = 0; i < used.size(); ++i) {
        weights[i] /= sum;
        state.setInputUsed(blendedInputId_t(uint8_t(used[i]->portId())), float(weights[i]));
        headings.push_back(used[i]->correctedHeading());
    }

    const double heading = weightedCircularMean(headings, weights);
    state.setParameter(blendedParamHeading, heading);
    // Every fresh source, rejected and forbidden ones included, gets its reading and its angular
    // difference from the blend. Each already has an entry, so setParamDelta does not drop it.
    for (const blendedHeadingSource_t* s : selected) {
        const blendedInputId_t id(uint8_t(s->portId()));
        state.setInputParameter(id, blendedParamHeading, s->correctedHeading());
        state.setParamDelta(id, blendedParamHeading, angleDifference(s->correctedHeading(), heading));
    }
    return state;
}

}
