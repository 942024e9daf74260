#pragma once
// blendedUsblSource_t: a USBL system as a position source: one input per
// transponder target, from any kind of relative fix.

#include <vorn-message-blended1/blendedAcousticSource.h>

namespace vorn_common_qt {

class blendedUsblSource_t : public blendedAcousticSource_t {
    Q_OBJECT
public:
    blendedUsblSource_t(unsigned sourceId, const blendedUsblSourceConfig_t& config, remoteBlendedDevice_t* device,
                        QObject* parent = nullptr);
    ~blendedUsblSource_t() override;

    const blendedPositionSourceConfig_t& config() const override;

private:
    bool updateConfig(const blendedPositionSourceConfig_t& config) override;
    blendedUsblSourceConfig_t config_;
};

}
