#pragma once
// blendedPositionSource_t: the console's mirror of one position source of
// the blended device (GNSS receiver, range/bearing device, USBL or LBL
// system), base of the four kinds. Each blend cycle it turns its latest
// readings into position inputs of the vessel's reference point: the
// sensor's position in the plane of the console's coordinate converter,
// moved by the source's lever arm turned with the tick's attitude and grid
// heading. Range/bearing and acoustic sources give one input per target.
//
// Created, reconfigured and deleted only on the engine's reports (through
// the position blender); setConfig, addTarget and removeTarget only ask the
// engine through messageGenerated (the message lives for the emission). It
// follows the console's model of the device on its port for the projected
// system in which that device reports cardinal target offsets. Metres and
// radians; data times in seconds. GUI thread only.

#include <vorn-message-blended1/blendedInputValue.h>
#include <vorn-message-blended1/blendedPositionInput.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/blendedSource.h>

#include <vorn-common-qt1/fixMode.h>
#include <vorn-common-qt1/xyz.h>

#include <lxgeodesy1/coordSystemXY.h>

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vorn_common_qt {

class blendedPositionTarget_t;
class coordConverter_t;
class msg_t;
class positionBlender_t;
class remoteBlendedDevice_t;
class remoteDevice_t;

class blendedPositionSource_t : public blendedSource_t {
    Q_OBJECT
public:
    ~blendedPositionSource_t() override;

    blendedPositionSourceType_t positionSourceType() const;
    remoteBlendedDevice_t* blendedDevice() const;
    const xyz_t& rawOffsets() const;
    const lxgeodesy::coordSystemXY_t& deviceCoordSystem() const;
    // The console's model of the device on the source's port, or null.
    remoteDevice_t* sourceDevice() const;

    // The lever arm turned by roll (a), then pitch (b), then the heading
    // relative to grid north (c): vessel axes to grid axes.
    xyz_t rotatedOffsets(double a, double b, double c) const;

    // Requests to the engine (messages 27, 28, 30); nothing changes here.
    void setConfig(const blendedPositionSourceConfig_t& config);
    void addTarget(const blendedPositionTargetConfig_t& config);
    void removeTarget(blendedPositionTarget_t* target);

    unsigned targetCount() const;
    blendedPositionTarget_t* targetAt(unsigned index) const;
    blendedPositionTarget_t* targetForName(const QByteArray& name) const;
    blendedPositionTarget_t* targetForId(unsigned id) const;
    int targetIndex(const blendedPositionTarget_t* target) const;

    void clearCache() override;
    virtual const blendedPositionSourceConfig_t& config() const = 0;
    virtual void updateState(double now, double roll, double pitch, double heading, const coordConverter_t* converter);
    virtual std::vector<blendedPositionInput_t*> positionInputs() const;
    virtual void setCourse(double value, double time);
    virtual const blendedInputValue_t* courseValue() const;
    virtual void setSpeed(double value, double time);
    virtual const blendedInputValue_t* speedValue() const;
    virtual void setRawHeight(double value, double time);
    virtual const blendedInputValue_t* rawHeightValue() const;
    virtual const blendedInputValue_t* finalHeightValue() const;
    virtual void setHdop(double value, double time);
    virtual void setFixMode(fixMode_t mode, double time);
    virtual void setPosition(double latitude, double longitude, double time);
    virtual void setRangeBearing(const QByteArray& target, double range, double bearing, double time);
    virtual void setVesselOffsets(const QByteArray& target, double starboard, double forward, double time);
    virtual void setCardinalOffsets(const QByteArray& target, double north, double east, double time);
    virtual void setMeasAccuracy(const QByteArray& target, double accuracy, double time);
    virtual void setDepth(const QByteArray& target, double depth, double time);
    virtual bool allowsTargetCreation() const;
    // Marks the target of that name as being surveyed; false when there is none.
    virtual bool setTargetCalibrating(const QByteArray& target, bool on);
    virtual bool getSlantRangeAccuracyFactor(double& out) const;
    virtual bool getFallbackTargetAccuracy(double& out) const;

signals:
    void configUpdated();
    void targetAdded(vorn_common_qt::blendedPositionTarget_t* target_);
    void targetRemoved(uint32_t tgtId_);
    void messageGenerated(vorn_common_qt::msg_t* msg_);
    void deviceCoordSystemChanged();

protected:
    blendedPositionSource_t(unsigned sourceId, const blendedPositionSourceConfig_t& config,
                            remoteBlendedDevice_t* device, QObject* parent);
    virtual void setupTarget(blendedPositionTarget_t* target);
    void setDeviceCoordSystem(const lxgeodesy::coordSystemXY_t& system);
    void updateBaseConfig(const blendedPositionSourceConfig_t& config);
    // The target a reading for that name goes to: the listed target of that
    // name here; a source that keeps its targets apart answers for them.
    virtual blendedPositionTarget_t* listedTarget(const QByteArray& name) const;

private slots:
    void updateDevice();
    void handleDeviceDestroyed();
    void updateDeviceCoordSystem();
    void handleDeviceAdded(vorn_common_qt::remoteDevice_t* device);

private:
    friend class positionBlender_t;
    friend class remoteBlendedDevice_t;
    // The engine's reports. updateConfig: true when the configuration
    // changed (one of another kind is refused).
    virtual bool updateConfig(const blendedPositionSourceConfig_t& config) = 0;
    void createTarget(unsigned targetId, const blendedPositionTargetConfig_t& config);
    void removeTarget(unsigned targetId);
    void clearTargets();

    struct private_t;
    private_t* d;
};

}
