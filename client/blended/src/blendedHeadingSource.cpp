/*
 * Holds one heading input of the blended solution: setHeading stores the raw value, its timestamp
 * and a copy shifted by the configured correction, and the accessors read them back. setConfig
 * only sends a config message outward. The local config changes only when updateConfig gets a
 * different one, which it also passes to blendedSource_t before emitting configUpdated.
 */
#include <vorn-message-blended1/blendedHeadingSource.h>

#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/blendedMessages.h>

namespace vorn_common_qt {

struct blendedHeadingSource_t::private_t {
    blendedHeadingSourceConfig_t config;
    double time = 0.0;
    double raw = 0.0;
    double corrected = 0.0;
};

blendedHeadingSource_t::blendedHeadingSource_t(unsigned sourceId, const blendedHeadingSourceConfig_t& config, QObject* parent)
    : blendedSource_t(sourceId, config, parent), d(new private_t{config})
{
}

blendedHeadingSource_t::~blendedHeadingSource_t()
{
    delete d;
}

const blendedHeadingSourceConfig_t& blendedHeadingSource_t::config() const { return d->config; }

void blendedHeadingSource_t::setConfig(const blendedHeadingSourceConfig_t& config)
{
    blendedHeadingSourceConfigMsg_t msg;
    msg.sourceId = sourceId();
    msg.config = config;
    emit messageGenerated(&msg);
}

void blendedHeadingSource_t::updateConfig(const blendedHeadingSourceConfig_t& config)
{
    if (config == d->config)
        return;
    d->config = config;
    blendedSource_t::updateConfig(config);
    emit configUpdated();
}

void blendedHeadingSource_t::setHeading(double value, double time)
{
    d->time = time;
    d->raw = value;
    // The sum is wrapped into [0, 2pi): a heading of 6.2 with a correction of 0.2 gives 6.4 - 2pi,
    // about 0.117.
    d->corrected = normalizeAngle(value + d->config.correction);
}

double blendedHeadingSource_t::nominalAccuracy() const { return d->config.nominalAccuracy; }
double blendedHeadingSource_t::headingTimestamp() const { return d->time; }
double blendedHeadingSource_t::rawHeading() const { return d->raw; }
double blendedHeadingSource_t::correctedHeading() const { return d->corrected; }

void blendedHeadingSource_t::clearCache()
{
    // Only the timestamp resets; the raw and corrected headings keep their last values.
    d->time = 0.0;
}

}
