/*
 * Mirrors one engine attitude source: its configuration and the latest roll, pitch and heave
 * readings, all keyed by the source's port. setConfig only emits a request. The engine's answer
 * arrives through updateConfig, which re-keys the readings. Roll and pitch are stored with the
 * configured corrections already added.
 */
#include <vorn-message-blended1/blendedAttitudeSource.h>

#include <vorn-message-blended1/blendedMessages.h>

namespace vorn_common_qt {

struct blendedAttitudeSource_t::private_t {
    blendedAttitudeSourceConfig_t config;
    blendedInputValue_t roll;
    blendedInputValue_t pitch;
    blendedInputValue_t heave;

    // All three readings share one input id built from the port alone, so rerunning this after a
    // configuration change moves them to the new port.
    void setKeys()
    {
        const blendedInputId_t id(config.port);
        roll.setInputId(id);
        pitch.setInputId(id);
        heave.setInputId(id);
    }
};

blendedAttitudeSource_t::blendedAttitudeSource_t(unsigned sourceId, const blendedAttitudeSourceConfig_t& config, QObject* parent)
    : blendedSource_t(sourceId, config, parent), d(new private_t{config, {}, {}, {}})
{
    d->setKeys();
}

blendedAttitudeSource_t::~blendedAttitudeSource_t()
{
    delete d;
}

const blendedAttitudeSourceConfig_t& blendedAttitudeSource_t::config() const { return d->config; }

void blendedAttitudeSource_t::setConfig(const blendedAttitudeSourceConfig_t& config)
{
    blendedAttitudeSourceConfigMsg_t msg;
    msg.sourceId = sourceId();
    msg.config = config;
    emit messageGenerated(&msg);
}

void blendedAttitudeSource_t::updateConfig(const blendedAttitudeSourceConfig_t& config)
{
    // An unchanged configuration emits no configUpdated.
    if (config == d->config)
        return;
    d->config = config;
    d->setKeys();
    // The base class takes its part of the configuration before configUpdated is emitted, so
    // listeners see both parts updated.
    blendedSource_t::updateConfig(config);
    emit configUpdated();
}

// Example: a roll of 0.10 rad with a rollCorrection of 0.02 is stored as 0.12. Heave gets no
// correction.
void blendedAttitudeSource_t::setRoll(double value, double time) { d->roll.set(value + d->config.rollCorrection, time); }
void blendedAttitudeSource_t::setPitch(double value, double time) { d->pitch.set(value + d->config.pitchCorrection, time); }
void blendedAttitudeSource_t::setHeave(double value, double time) { d->heave.set(value, time); }
const blendedInputValue_t& blendedAttitudeSource_t::rollValue() const { return d->roll; }
const blendedInputValue_t& blendedAttitudeSource_t::pitchValue() const { return d->pitch; }
const blendedInputValue_t& blendedAttitudeSource_t::heaveValue() const { return d->heave; }

// Drops all three readings, keeping their input ids.
void blendedAttitudeSource_t::clearCache()
{
    d->roll.clear();
    d->pitch.clear();
    d->heave.clear();
}

}
