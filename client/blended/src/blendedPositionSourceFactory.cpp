/*
 * Builds the position source that matches a source configuration, through one process-wide factory
 * object. createSource tries each known config class in turn and returns a new source of the
 * matching kind, or nullptr when the config is none of them.
 */
#include <vorn-message-blended1/blendedPositionSourceFactory.h>

#include <vorn-message-blended1/blendedGpsSource.h>
#include <vorn-message-blended1/blendedLblSource.h>
#include <vorn-message-blended1/blendedRangeBearingSource.h>
#include <vorn-message-blended1/blendedUsblSource.h>

namespace vorn_common_qt {

blendedPositionSourceFactory_t& blendedPositionSourceFactory_t::instance()
{
    // Allocated once on first call and never deleted, so the returned reference stays usable until
    // the process ends.
    static blendedPositionSourceFactory_t* factory = new blendedPositionSourceFactory_t;
    return *factory;
}

blendedPositionSource_t* blendedPositionSourceFactory_t::createSource(unsigned id,
                                                                      const blendedPositionSourceConfig_t& config,
                                                                      remoteBlendedDevice_t* device) const
{
    // The record's class, not only its type byte, decides: a record of one
    // type and another class cannot be taken.
    if (const auto* c = dynamic_cast<const blendedGpsSourceConfig_t*>(&config))
        return new blendedGpsSource_t(id, *c, device);
    if (const auto* c = dynamic_cast<const blendedRangeBearingSourceConfig_t*>(&config))
        return new blendedRangeBearingSource_t(id, *c, device);
    if (const auto* c = dynamic_cast<const blendedUsblSourceConfig_t*>(&config))
        return new blendedUsblSource_t(id, *c, device);
    if (const auto* c = dynamic_cast<const blendedLblSourceConfig_t*>(&config))
        return new blendedLblSource_t(id, *c, device);
    // Reached for a config of any other class, including the base config class itself.
    return nullptr;
}

}
