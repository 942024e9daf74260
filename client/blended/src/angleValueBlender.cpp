/*
 * Specialises the scalar blend for angles, so the centre, each deviation and the weighted result
 * are taken on the circle instead of on the line, and readings on both sides of the wrap-around
 * are not treated as far apart.
 */
#include <vorn-message-blended1/angleValueBlender.h>

#include <vorn-message-blended1/blendedMath.h>

#include <cmath>

namespace vorn_common_qt {

angleValueBlender_t::angleValueBlender_t(blendedParamId_t paramId, blendedSolutionId_t solutionId)
    : valueBlender_t(paramId, solutionId)
{
}

double angleValueBlender_t::averageValues(const std::vector<double>& values)
{
    return circularMean(values);
}

double angleValueBlender_t::computeDeviation(double value, double average)
{
    // The absolute value keeps the deviation non-negative, so the filter can compare it directly
    // with the limit.
    return std::fabs(angleDifference(value, average));
}

double angleValueBlender_t::blendUsedValues()
{
    std::vector<double> values, weights;
    for (unsigned i = 0; i < usedValueCount(); ++i) {
        const blendedInputValue_t* v = usedValueAtIndex(i);
        values.push_back(v->value());
        weights.push_back(weightAtIndex(i));
        state().setInputUsed(v->inputId(), float(weightAtIndex(i)));
    }
    const double result = weightedCircularMean(values, weights);
    // Differences go to every candidate, not only to used inputs, so rejected inputs still show
    // how far they lie from the result.
    for (unsigned i = 0; i < validValueCount(); ++i) {
        const blendedInputValue_t* v = validValueAtIndex(i);
        state().setParamDelta(v->inputId(), paramId(), angleDifference(v->value(), result));
    }
    return result;
}

}
