#pragma once
// blendedRangeBearingSource_t: a range/bearing device (a laser ranger on
// reflectors) as a position source: one input per target, from range and
// bearing fixes only.

#include <vorn-message-blended1/blendedPositionSource.h>

namespace vorn_common_qt {

class blendedRangeBearingSource_t : public blendedPositionSource_t {
    Q_OBJECT
public:
    blendedRangeBearingSource_t(unsigned sourceId, const blendedRangeBearingSourceConfig_t& config,
                                remoteBlendedDevice_t* device, QObject* parent = nullptr);
    ~blendedRangeBearingSource_t() override;

    const blendedPositionSourceConfig_t& config() const override;

protected:
    void setupTarget(blendedPositionTarget_t* target) override;

private:
    bool updateConfig(const blendedPositionSourceConfig_t& config) override;
    blendedRangeBearingSourceConfig_t config_;
};

}
