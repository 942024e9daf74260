#pragma once
// remoteSimDevice_t: the console's model of the engine's simulator device. It
// mirrors the simulator's configuration (replaced by every message 2 from the
// engine, never by the console's own requests) and sends the configuration,
// queries and the heading and speed steps the overhead window asks for.
// GUI thread only.

#include <vorn-message-sim1/simConfig.h>

#include <vorn-common-qt1/remoteDevice.h>

namespace vorn_common_qt {

class remoteSimDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteSimDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteSimDevice_t() override;

    bool configValid() const;
    // The engine's last configuration; the defaults before the first one.
    const simConfig_t& config() const;

    void queryConfig();
    // Sends the configuration; false when it cannot be sent (more than 255 targets).
    bool setConfig(const simConfig_t& config);
    // Steps of the simulated vessel: heading in radians (signed), speed in the engine's unit.
    void changeHeading(double change);
    void changeSpeed(double change);

    void handleDeviceMessage(msgDecoder_t* decoder) override;

signals:
    void configUpdated();

private:
    struct private_t;
    private_t* d;
};

}
