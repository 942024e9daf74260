#pragma once
// blendedGpsSource_t: a GNSS receiver as a position source: one position
// input (the receiver's position moved to the reference point), its accuracy
// from the fix mode and HDOP, and the receiver's course, speed and
// ellipsoidal height (the height moved to the reference point as well).
// A reading that is not finite forgets the previous one of its kind.

#include <vorn-message-blended1/blendedPositionSource.h>

namespace vorn_common_qt {

class blendedGpsSource_t : public blendedPositionSource_t {
    Q_OBJECT
public:
    blendedGpsSource_t(unsigned sourceId, const blendedGpsSourceConfig_t& config, remoteBlendedDevice_t* device,
                       QObject* parent = nullptr);
    ~blendedGpsSource_t() override;

    const blendedPositionSourceConfig_t& config() const override;
    const blendedGpsSourceConfig_t& gpsConfig() const;

    void clearCache() override;
    void updateState(double now, double roll, double pitch, double heading, const coordConverter_t* converter) override;
    std::vector<blendedPositionInput_t*> positionInputs() const override;
    void setCourse(double value, double time) override;
    const blendedInputValue_t* courseValue() const override;
    void setSpeed(double value, double time) override;
    const blendedInputValue_t* speedValue() const override;
    void setRawHeight(double value, double time) override;
    const blendedInputValue_t* rawHeightValue() const override;
    const blendedInputValue_t* finalHeightValue() const override;
    void setHdop(double value, double time) override;
    void setFixMode(fixMode_t mode, double time) override;
    void setPosition(double latitude, double longitude, double time) override;
    bool allowsTargetCreation() const override;

private:
    bool updateConfig(const blendedPositionSourceConfig_t& config) override;
    void updateInputIds();
    void updateQuality(double now);
    struct private_t;
    private_t* d;
};

}
