/*
 * Keeps the last configuration the engine reported in a private record. Only a decoded message 2
 * in handleDeviceMessage changes it; queryConfig and setConfig just send, and the later reply sets
 * the state and emits configUpdated.
 */
#include <vorn-message-tss1/remoteTssDevice.h>

#include <vorn-message-tss1/deviceInfoTss.h>
#include <vorn-message-tss1/tssMessages.h>

namespace vorn_common_qt {

struct remoteTssDevice_t::private_t {
    bool configValid = false;
    tssConfig_t config;
};

remoteTssDevice_t::remoteTssDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoTss_t::instance(), port, parent), d(new private_t)
{
}

remoteTssDevice_t::~remoteTssDevice_t() { delete d; }

void remoteTssDevice_t::handleDeviceMessage(msgDecoder_t* decoder)
{
    // A null decoder or any id other than message 2 leaves the state and configValid untouched.
    if (!decoder || decoder->id() != tssConfigMsg_t::msgId)
        return;
    tssConfigMsg_t m;
    // A body that fails to decode changes nothing and emits no signal.
    if (!decoder->decode(m))
        return;
    d->config = m.config;
    d->configValid = true;
    emit configUpdated();
}

bool remoteTssDevice_t::configValid() const { return d->configValid; }
const tssConfig_t& remoteTssDevice_t::config() const { return d->config; }

void remoteTssDevice_t::queryConfig()
{
    tssQueryMsg_t m;
    sendMessage(&m);
}

void remoteTssDevice_t::setConfig(const tssConfig_t& config)
{
    tssConfigMsg_t m(config);
    sendMessage(&m);
}

}
