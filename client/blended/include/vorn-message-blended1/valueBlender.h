#pragma once
// valueBlender_t: blends one scalar solution (roll, pitch, heave, speed,
// height) from the sources' readings into a blendedSolutionState_t.
//
// Built on the stack for one blend and discarded. Readings older than 3 s,
// with a time of 0 or with a value that is not a finite number count as No
// data; an input whose deviation from the centre is at or above the limit
// (or is not a number) is Rejected; one the operator forbade is Forbidden;
// the rest are weighted by the inverse of their deviation. A solution with no
// used input carries no parameter. Units are those of the readings.

#include <vorn-message-blended1/blendedInputValue.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <vector>

namespace vorn_common_qt {

class blendedInputForbid_t;

class valueBlender_t {
public:
    valueBlender_t(blendedParamId_t paramId, blendedSolutionId_t solutionId);
    virtual ~valueBlender_t();
    valueBlender_t(const valueBlender_t&) = delete;
    valueBlender_t& operator=(const valueBlender_t&) = delete;

    // One whole blend of the given readings at data time now.
    blendedSolutionState_t blendValues(const std::vector<const blendedInputValue_t*>& values, double limit, double now,
                                       const blendedInputForbid_t& forbid);

    blendedParamId_t paramId() const;
    blendedSolutionId_t solutionId() const;

protected:
    // The centre against which the inputs are judged.
    virtual double averageValues(const std::vector<double>& values);
    // An input's distance from the centre.
    virtual double computeDeviation(double value, double average);
    // Weights the used inputs into the result, marks them Used and records
    // every candidate's difference from the result.
    virtual double blendUsedValues();

    blendedSolutionState_t& state();
    // Candidates: the recent readings, in the caller's order.
    unsigned validValueCount() const;
    const blendedInputValue_t* validValueAtIndex(unsigned i) const;
    // The candidates that passed the filter, in candidate order.
    unsigned usedValueCount() const;
    const blendedInputValue_t* usedValueAtIndex(unsigned i) const;
    double weightAtIndex(unsigned i) const;

private:
    void computeWeights();
    struct private_t;
    private_t* d;
};

}
