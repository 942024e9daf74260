#pragma once
// blendedLblSource_t: an LBL system as a position source: its one
// transponder is part of its configuration, so the source keeps that target
// itself (id 0, rebuilt on every accepted configuration) and creates no
// other; readings for any other name are dropped.

#include <vorn-message-blended1/blendedAcousticSource.h>

namespace vorn_common_qt {

class blendedLblSource_t : public blendedAcousticSource_t {
    Q_OBJECT
public:
    blendedLblSource_t(unsigned sourceId, const blendedLblSourceConfig_t& config, remoteBlendedDevice_t* device,
                       QObject* parent = nullptr);
    ~blendedLblSource_t() override;

    const blendedPositionSourceConfig_t& config() const override;
    // The transponder target.
    blendedPositionTarget_t* lblTarget() const;

    void clearCache() override;
    void updateState(double now, double roll, double pitch, double heading, const coordConverter_t* converter) override;
    std::vector<blendedPositionInput_t*> positionInputs() const override;
    bool allowsTargetCreation() const override;

protected:
    // The transponder when the name is its name, else null.
    blendedPositionTarget_t* listedTarget(const QByteArray& name) const override;

private:
    bool updateConfig(const blendedPositionSourceConfig_t& config) override;
    void initTarget();
    blendedLblSourceConfig_t config_;
    blendedPositionTarget_t* target_ = nullptr;
};

}
