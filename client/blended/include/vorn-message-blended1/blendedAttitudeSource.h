#pragma once
// blendedAttitudeSource_t: the mirror of one attitude source: its
// configuration and the latest roll, pitch and heave of its device.
//
// Corrections are added as readings arrive (roll and pitch; heave has none)
// and are not wrapped; a changed correction applies from the next reading.
// setConfig only asks the engine (message 23 through messageGenerated, which
// lives for the emission); the device model applies the engine's answer with
// updateConfig. Radians and metres, data times in seconds. GUI thread only.

#include <vorn-message-blended1/blendedInputValue.h>
#include <vorn-message-blended1/blendedSource.h>

namespace vorn_common_qt {

class msg_t;

class blendedAttitudeSource_t : public blendedSource_t {
    Q_OBJECT
public:
    blendedAttitudeSource_t(unsigned sourceId, const blendedAttitudeSourceConfig_t& config, QObject* parent = nullptr);
    ~blendedAttitudeSource_t() override;

    const blendedAttitudeSourceConfig_t& config() const;
    void setConfig(const blendedAttitudeSourceConfig_t& config);

    void setRoll(double value, double time);
    void setPitch(double value, double time);
    void setHeave(double value, double time);
    const blendedInputValue_t& rollValue() const;
    const blendedInputValue_t& pitchValue() const;
    const blendedInputValue_t& heaveValue() const;

    void clearCache() override;

signals:
    void configUpdated();
    void messageGenerated(vorn_common_qt::msg_t* msg_);

protected:
    // The engine reported this source's configuration: a different one is
    // stored, re-keys the readings, clears them when the port changed and
    // emits configUpdated.
    void updateConfig(const blendedAttitudeSourceConfig_t& config);

private:
    friend class remoteBlendedDevice_t;
    struct private_t;
    private_t* d;
};

}
