/*
 * Base for acoustic position sources. It reads the slant-range accuracy factor and the fallback
 * target accuracy from the acoustic part of the subclass's configuration, and both getters always
 * report success.
 */
#include <vorn-message-blended1/blendedAcousticSource.h>

namespace vorn_common_qt {

blendedAcousticSource_t::blendedAcousticSource_t(unsigned sourceId, const blendedAcousticSourceConfig_t& config,
                                                 remoteBlendedDevice_t* device, QObject* parent)
    : blendedPositionSource_t(sourceId, config, device, parent)
{
}

blendedAcousticSource_t::~blendedAcousticSource_t() = default;

// Requires that the subclass's config() returns an object that really is a
// blendedAcousticSourceConfig_t, because the downcast is unchecked.
const blendedAcousticSourceConfig_t& blendedAcousticSource_t::acousticSourceConfig() const
{
    // Every acoustic kind keeps an acoustic configuration.
    return static_cast<const blendedAcousticSourceConfig_t&>(config());
}

bool blendedAcousticSource_t::getSlantRangeAccuracyFactor(double& out) const
{
    out = acousticSourceConfig().slantRangeAccuracyFactor;
    return true;
}

bool blendedAcousticSource_t::getFallbackTargetAccuracy(double& out) const
{
    out = acousticSourceConfig().fallbackAccuracy;
    return true;
}

}
