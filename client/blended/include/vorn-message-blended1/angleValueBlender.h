#pragma once
// angleValueBlender_t: the value blend of directions (course), with the centre,
// the deviations, the result and the differences taken on the circle, so that
// readings either side of north blend to north. Radians; results in [0, 2pi),
// differences in (-pi, pi].

#include <vorn-message-blended1/valueBlender.h>

namespace vorn_common_qt {

class angleValueBlender_t : public valueBlender_t {
public:
    angleValueBlender_t(blendedParamId_t paramId, blendedSolutionId_t solutionId);

protected:
    double averageValues(const std::vector<double>& values) override;
    double computeDeviation(double value, double average) override;
    double blendUsedValues() override;
};

}
