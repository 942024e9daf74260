/*
 * Mirrors the engine simulator's configuration and sends requests to it. queryConfig, setConfig
 * and the heading and speed steps each build one message and pass it to sendMessage. Only a
 * decoded message 2 replaces the stored configuration.
 */
#include <vorn-message-sim1/remoteSimDevice.h>

#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-sim1/simMessages.h>

#include <vorn-common-qt1/msgDecoder.h>

namespace vorn_common_qt {

struct remoteSimDevice_t::private_t {
    // Stays false until a message 2 decodes whole.
    bool configValid = false;
    simConfig_t config;
};

remoteSimDevice_t::remoteSimDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoSim_t::instance(), port, parent), d(new private_t)
{
}

remoteSimDevice_t::~remoteSimDevice_t() { delete d; }

bool remoteSimDevice_t::configValid() const { return d->configValid; }
const simConfig_t& remoteSimDevice_t::config() const { return d->config; }

void remoteSimDevice_t::queryConfig()
{
    simQueryMsg_t msg;
    sendMessage(&msg);
}

bool remoteSimDevice_t::setConfig(const simConfig_t& config)
{
    simConfigMsg_t msg(config);
    return sendMessage(&msg);
}

void remoteSimDevice_t::changeHeading(double change)
{
    simControlMsg_t msg(simControlMsg_t::headingChange, change);
    sendMessage(&msg);
}

void remoteSimDevice_t::changeSpeed(double change)
{
    simControlMsg_t msg(simControlMsg_t::speedChange, change);
    sendMessage(&msg);
}

void remoteSimDevice_t::handleDeviceMessage(msgDecoder_t* decoder)
{
    if (!decoder || decoder->id() != simConfigMsg_t::msgId)
        return;
    const simConfigMsg_t msg(*decoder);
    // A body that fails to decode leaves both the stored configuration and configValid as they
    // were, and emits nothing.
    if (!decoder->ok())
        return;
    d->config = msg.config;
    d->configValid = true;
    emit configUpdated();
}

}
