#pragma once
// blendedPositionTarget_t: the mirror of one target (transponder or
// reflector at a surveyed position) of a range/bearing or acoustic position
// source. It keeps the sensor's latest relative fixes of the target and each
// cycle turns the newest into a position input of the vessel's reference
// point, with an accuracy that grows with the slant range or falls back to
// the source's value.
//
// Created, changed and removed only on the engine's reports (through its
// source); setConfig only asks the engine (message 29 through
// messageGenerated, which lives for the emission). Range, offsets, depth and
// accuracy in metres; bearing in radians clockwise from the bow, sensor to
// target; times are data times. A reading that is not finite is dropped; a
// failed step leaves the input not valid with its detail flag. GUI thread only.

#include <vorn-message-blended1/blendedPositionInput.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QObject>

#include <cstdint>

namespace vorn_common_qt {

class blendedPositionSource_t;
class coordConverter_t;
class msg_t;

class blendedPositionTarget_t : public QObject {
    Q_OBJECT
public:
    // Relative fix kinds, as bits of the allowed set and as the chosen kind.
    enum relativeType_t : unsigned { relativeNone = 0, relativeRangeBearing = 1, relativeVesselOffsets = 2,
                                     relativeCardinalOffsets = 4, relativeAll = 7 };

    blendedPositionTarget_t(unsigned targetId, const blendedPositionTargetConfig_t& config,
                            blendedPositionSource_t* source);
    ~blendedPositionTarget_t() override;

    unsigned targetId() const;
    const blendedPositionTargetConfig_t& config() const;
    const QByteArray& name() const;
    blendedPositionSource_t* source() const;
    blendedPositionInput_t& positionInput();
    const blendedPositionInput_t& positionInput() const;

    unsigned allowedPositionTypes() const;
    void setAllowedPositionTypes(unsigned types);
    // While calibrating the target gives no input (a calibration surveys it).
    void setCalibrating(bool on);
    bool isCalibrating() const;

    void setConfig(const blendedPositionTargetConfig_t& config);

    void setRangeBearing(double range, double bearing, double time);
    void setVesselOffsets(double starboard, double forward, double time);
    void setCardinalOffsets(double north, double east, double time);
    void setMeasAccuracy(double accuracy, double time);
    void setDepth(double depth, double time);
    void clearCache();

    // The per-cycle update with the tick's attitude and true heading (radians).
    void updateState(double now, double roll, double pitch, double heading, const coordConverter_t* converter);

signals:
    void configUpdated();
    void messageGenerated(vorn_common_qt::msg_t* msg_);

private slots:
    void resetTargetXY();

private:
    friend class blendedPositionSource_t;
    friend class remoteBlendedDevice_t;
    // The engine reported this target's configuration.
    void updateConfig(const blendedPositionTargetConfig_t& config);
    relativeType_t determineRelativePosType(double now) const;
    bool positionFromRangeBearing(double range, double bearing, double heading, const coordConverter_t* converter,
                                  double& x, double& y);
    bool positionFromVesselOffsets(double heading, const coordConverter_t* converter, double& x, double& y);
    bool positionFromCardinalOffsets(const coordConverter_t* converter, double& x, double& y);
    bool getSlantRange(double now, double& slant) const;
    void updateQuality(double now);

    struct private_t;
    private_t* d;
};

}
