#pragma once
// blendedAcousticSource_t: base of the acoustic position sources (USBL,
// LBL). Their targets' accuracy grows with the slant range by the
// configured factor, or takes the configured fallback when no slant range
// is known.

#include <vorn-message-blended1/blendedPositionSource.h>

namespace vorn_common_qt {

class blendedAcousticSource_t : public blendedPositionSource_t {
    Q_OBJECT
public:
    ~blendedAcousticSource_t() override;

    const blendedAcousticSourceConfig_t& acousticSourceConfig() const;
    bool getSlantRangeAccuracyFactor(double& out) const override;
    bool getFallbackTargetAccuracy(double& out) const override;

protected:
    blendedAcousticSource_t(unsigned sourceId, const blendedAcousticSourceConfig_t& config,
                            remoteBlendedDevice_t* device, QObject* parent);
};

}
