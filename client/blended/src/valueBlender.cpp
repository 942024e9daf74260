/*
 * Blends one parameter's value from several inputs. blendValues keeps the recent, finite inputs as
 * candidates and averages them. It then drops those whose distance from that mean reaches the
 * limit or that the forbid table excludes, and weights the rest by inverse deviation. Each call
 * resets the solution state and the four vectors in private_t, which then hold that call's results
 * for the index accessors until the next call. The vectors keep the caller's pointers, so the
 * input values must outlive those reads.
 */
#include <vorn-message-blended1/valueBlender.h>

#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedMath.h>

#include <vorn-common-qt1/timestamp.h>

#include <cmath>

namespace vorn_common_qt {
namespace {

// An input counts only with a non-zero timestamp inside recentWindow of now and a finite value;
// otherwise blendValues marks it as having no data.
bool usable(const blendedInputValue_t& v, double now)
{
    return v.tstamp() != 0.0 && isDataRecent(v.tstamp(), now, recentWindow) && std::isfinite(v.value());
}
}

struct valueBlender_t::private_t {
    blendedParamId_t paramId;
    blendedSolutionId_t solutionId;
    blendedSolutionState_t state;
    // candidates passed usable; used is the subset that passed the limit and forbid checks, and
    // deviations and weights run parallel to it by index.
    std::vector<const blendedInputValue_t*> candidates;
    std::vector<const blendedInputValue_t*> used;
    std::vector<double> deviations;
    std::vector<double> weights;
};

valueBlender_t::valueBlender_t(blendedParamId_t paramId, blendedSolutionId_t solutionId)
    : d(new private_t{paramId, solutionId, {}, {}, {}, {}, {}})
{
}

valueBlender_t::~valueBlender_t()
{
    delete d;
}

blendedParamId_t valueBlender_t::paramId() const { return d->paramId; }
blendedSolutionId_t valueBlender_t::solutionId() const { return d->solutionId; }
blendedSolutionState_t& valueBlender_t::state() { return d->state; }
unsigned valueBlender_t::validValueCount() const { return unsigned(d->candidates.size()); }
unsigned valueBlender_t::usedValueCount() const { return unsigned(d->used.size()); }

const blendedInputValue_t* valueBlender_t::validValueAtIndex(unsigned i) const
{
    return i < d->candidates.size() ? d->candidates[i] : nullptr;
}

const blendedInputValue_t* valueBlender_t::usedValueAtIndex(unsigned i) const
{
    return i < d->used.size() ? d->used[i] : nullptr;
}

double valueBlender_t::weightAtIndex(unsigned i) const
{
    return i < d->weights.size() ? d->weights[i] : 0.0;
}

blendedSolutionState_t valueBlender_t::blendValues(const std::vector<const blendedInputValue_t*>& values, double limit,
                                                   double now, const blendedInputForbid_t& forbid)
{
    d->state.reset();
    d->candidates.clear();
    d->used.clear();
    d->deviations.clear();
    d->weights.clear();

    for (const blendedInputValue_t* v : values) {
        if (!v)
            continue;
        if (usable(*v, now))
            d->candidates.push_back(v);
        else
            d->state.setInputNoData(v->inputId());
    }
    if (d->candidates.empty())
        return d->state;

    std::vector<double> collected;
    for (const blendedInputValue_t* v : d->candidates) {
        d->state.setInputParameter(v->inputId(), d->paramId, v->value());
        collected.push_back(v->value());
    }
    // The centre is the mean of every candidate, including those about to be rejected or
    // forbidden.
    const double centre = averageValues(collected);

    for (const blendedInputValue_t* v : d->candidates) {
        const double deviation = computeDeviation(v->value(), centre);
        // Written so that a deviation that is not a number rejects too.
        if (!(deviation < limit)) {
            d->state.setInputRejected(v->inputId());
        } else if (forbid.forbidden(d->solutionId, v->inputId())) {
            d->state.setInputForbidden(v->inputId());
        } else {
            d->used.push_back(v);
            d->deviations.push_back(deviation);
        }
    }
    if (d->used.empty())
        return d->state;

    computeWeights();
    const double result = blendUsedValues();
    // A non-finite blend leaves the parameter unset, though blendUsedValues has already marked the
    // inputs as used.
    if (std::isfinite(result))
        d->state.setParameter(d->paramId, result);
    return d->state;
}

// Inverse-deviation weights. An input exactly at the centre weighs 0; when
// every deviation is 0 each input weighs 1/n. The raw weights are scaled by
// the smallest non-zero deviation rather than by their sum, which gives the
// same weights but cannot overflow for a deviation near 0.
void valueBlender_t::computeWeights()
{
    // Example: deviations 3, 1 and 4 give smallest 1, raw weights 1/3, 1 and 1/4, and total 19/12,
    // so dividing gives 4/19, 12/19 and 3/19.
    double smallest = 0.0;
    for (double dev : d->deviations)
        if (dev > 0.0 && (smallest == 0.0 || dev < smallest))
            smallest = dev;
    double total = 0.0;
    for (double dev : d->deviations) {
        d->weights.push_back(dev == 0.0 ? 0.0 : smallest / dev);
        total += d->weights.back();
    }
    for (double& w : d->weights)
        w = total == 0.0 ? 1.0 : w / total;
    normalizeWeights(d->weights);
}

double valueBlender_t::averageValues(const std::vector<double>& values)
{
    return arithmeticMean(values);
}

double valueBlender_t::computeDeviation(double value, double average)
{
    return std::fabs(value - average);
}

double valueBlender_t::blendUsedValues()
{
    double result = 0.0;
    for (unsigned i = 0; i < usedValueCount(); ++i) {
        const blendedInputValue_t* v = usedValueAtIndex(i);
        // With values 10, 12 and 17 (mean 13) and the weights 4/19, 12/19 and 3/19, the result is
        // 235/19, about 12.37.
        result += weightAtIndex(i) * v->value();
        state().setInputUsed(v->inputId(), float(weightAtIndex(i)));
    }
    // Deltas go to every candidate, rejected and forbidden ones too, each measured against the
    // blended result.
    for (unsigned i = 0; i < validValueCount(); ++i) {
        const blendedInputValue_t* v = validValueAtIndex(i);
        state().setParamDelta(v->inputId(), paramId(), v->value() - result);
    }
    return result;
}

}
