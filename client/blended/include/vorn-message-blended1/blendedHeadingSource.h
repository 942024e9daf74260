#pragma once
// blendedHeadingSource_t: the mirror of one heading source: its configuration
// and the latest heading of its device, raw and with the configured correction
// (wrapped into [0, 2pi)). The heading blender keys its input by portId.
//
// setConfig only asks the engine (message 25 through messageGenerated, which
// lives for the emission); the device model applies the engine's answer with
// updateConfig. Radians, data times in seconds (0: nothing received). GUI
// thread only.

#include <vorn-message-blended1/blendedSource.h>

namespace vorn_common_qt {

class msg_t;

class blendedHeadingSource_t : public blendedSource_t {
    Q_OBJECT
public:
    blendedHeadingSource_t(unsigned sourceId, const blendedHeadingSourceConfig_t& config, QObject* parent = nullptr);
    ~blendedHeadingSource_t() override;

    const blendedHeadingSourceConfig_t& config() const;
    void setConfig(const blendedHeadingSourceConfig_t& config);

    void setHeading(double value, double time);
    double nominalAccuracy() const;
    double headingTimestamp() const;
    double rawHeading() const;
    double correctedHeading() const;

    void clearCache() override;

signals:
    void configUpdated();
    void messageGenerated(vorn_common_qt::msg_t* msg_);

protected:
    // The engine reported this source's configuration: a different one is
    // stored, clears the reading when the port changed and emits configUpdated.
    void updateConfig(const blendedHeadingSourceConfig_t& config);

private:
    friend class remoteBlendedDevice_t;
    struct private_t;
    private_t* d;
};

}
