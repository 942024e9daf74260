#pragma once
// remoteTssDevice_t: the console's model of an engine TSS motion sensor. It
// mirrors the report mode the engine stores (message 2, changed only by the
// engine's answer) and asks for it (message 1 with 2). Roll, pitch and heave
// come as the base's data items with their rollUpdated etc. signals.
// A message that does not decode changes nothing. GUI thread only.

#include <vorn-message-tss1/tssConfig.h>

#include <vorn-common-qt1/remoteDevice.h>

namespace vorn_common_qt {

class remoteTssDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteTssDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteTssDevice_t() override;

    void handleDeviceMessage(msgDecoder_t* decoder) override;

    // Whether the engine's configuration has arrived.
    bool configValid() const;
    const tssConfig_t& config() const;

public slots:
    void queryConfig();
    // Asks the engine to store the configuration; config() follows only when
    // the engine's answer arrives.
    void setConfig(const vorn_common_qt::tssConfig_t& config);

signals:
    void configUpdated();

private:
    struct private_t;
    private_t* d;
};

}
