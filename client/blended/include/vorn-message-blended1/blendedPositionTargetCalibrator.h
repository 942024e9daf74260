#pragma once
// blendedPositionTargetCalibrator_t: surveys the position of one acoustic
// target. While it runs, every new relative fix of the target that the
// sensor device reports (range and bearing, vessel offsets or cardinal
// offsets) is combined with the blended device's position, attitude and
// heading into one sample of the target's position; the samples are averaged
// in the plane of the console's coordinate converter until the operator's
// limits on count and scatter are met. Meanwhile the target stays out of its
// source's position blend.
//
// It sends nothing; it reports each sample through stateUpdated and each
// dropped sample or set-up trouble as one line through eventOccurred. It
// never stops by itself. The mean position is in the standard datum (WGS84),
// latitude and longitude in radians; X/Y and the deviation in metres.
// GUI thread only.

#include <vorn-common-qt1/position.h>
#include <vorn-common-qt1/xyz.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

namespace vorn_common_qt {

class remoteBlendedDevice_t;
class remotePositionTarget_t;

struct blendedPositionTargetCalibConfig_t {
    uint8_t sourcePort = 255;   // the sensor device's port, also that of its position source
    QByteArray targetName;
    xyz_t offsets;              // the sensor's lever arm, vessel axes
    bool filterBySampleCount = true;
    uint32_t minSampleCount = 60;
    bool filterByStdDev = true;
    double maxStdDev = 2.0;     // metres
};

struct blendedPositionTargetCalibState_t {
    uint32_t sampleCount = 0;
    bool limitsMet = false;
    bool meanAvailable = false;
    // Meaningful only while meanAvailable.
    double meanLatitude = 0.0, meanLongitude = 0.0;
    double meanX = 0.0, meanY = 0.0;
    double stdDev = 0.0;
};

class blendedPositionTargetCalibrator_t : public QObject {
    Q_OBJECT
public:
    explicit blendedPositionTargetCalibrator_t(remoteBlendedDevice_t* device, QObject* parent = nullptr);
    ~blendedPositionTargetCalibrator_t() override;

    const blendedPositionTargetCalibState_t& state() const;

public slots:
    void startCalibration(const vorn_common_qt::blendedPositionTargetCalibConfig_t& cfg_);
    void stopCalibration();

signals:
    void stateUpdated();
    void eventOccurred(const QString& desc_);

private slots:
    void addRangeBearingSample();
    void addVesselOffsetsSample();
    void addCardinalOffsetsSample();
    void updateDeviceCS();
    void checkNewTarget(const vorn_common_qt::remotePositionTarget_t* target_);

private:
    void addRangeBearingSample(double range, double bearing, double time);
    void addSamplePosition(const position_t& position, double time);
    bool getSensorPosition(position_t& out, double roll, double pitch, double heading, double now);
    bool getBlendedRoll(double& out, double now) const;
    bool getBlendedPitch(double& out, double now) const;
    bool getBlendedHeading(double& out, double now) const;
    // The blended roll, pitch and heading at a fix's time, or an event.
    bool getBlendedAttitude(double& roll, double& pitch, double& heading, double now);
    void initTarget(const remotePositionTarget_t* target);
    void setTargetCalibrating(bool on);

    struct private_t;
    private_t* d;
};

}
