#pragma once
// remoteBlendedDevice_t: the console's model of one engine device of the
// blended kind. It mirrors the engine's attitude, heading and position
// sources (changed only by the engine's reports), takes their forwarded
// readings, blends them on its own timer into roll, pitch, heave, heading,
// course, speed, position and ellipsoidal height, keeps each result as the
// device's own data and sends the results and the blend status back to the
// engine every tick.
//
// The timer runs at the rate the engine reports (period trunc(1000 / rate)
// ms, at least 1 ms); a rate that is not a positive finite number, or so
// small that its period does not fit a timer, stops it. Requests leave at
// once through sendMessage; nothing is kept. A value that is not finite is
// never sent. Radians, metres, data times in seconds. GUI thread only.

#include <vorn-message-blended1/blendedStatus.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <QObject>

namespace vorn_common_qt {

class attitudeBlender_t;
class blendedInputForbid_t;
class headingBlender_t;
class positionBlender_t;
class remotePort_t;

class remoteBlendedDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteBlendedDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteBlendedDevice_t() override;

    attitudeBlender_t* attitudeBlender() const;
    headingBlender_t* headingBlender() const;
    positionBlender_t* positionBlender() const;
    blendedInputForbid_t* inputForbid() const;
    const blendedStatus_t& status() const;
    bool statusValid() const;
    double updateRate() const;
    bool updateRateValid() const;
    // The blend timer's period in milliseconds for a rate, or -1 when such a
    // rate stops the timer.
    static int blendPeriodMs(double rate);
    // The blend timer's current period, or -1 while it is stopped.
    int blendPeriod() const;

    // One position source per entry: its port and lever arm.
    std::vector<inputDeviceOffset_t> inputDeviceOffsets() const override;
    void handleDeviceMessage(msgDecoder_t* decoder) override;

signals:
    void updateRateUpdated();
    void statusUpdated();

public slots:
    void queryAll();
    void queryUpdateRate();
    void queryInputForbid();
    void setUpdateRate(double rate);
    void resetSources();

private slots:
    // The blend tick.
    void generateData();

private:
    void applyUpdateRate(double rate);
    struct private_t;
    private_t* d;
};

}
