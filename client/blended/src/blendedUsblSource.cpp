/*
 * A USBL position source that keeps its own copy of a USBL config on top of the acoustic source
 * base, and passes accepted configs on through updateBaseConfig.
 */
#include <vorn-message-blended1/blendedUsblSource.h>

namespace vorn_common_qt {

blendedUsblSource_t::blendedUsblSource_t(unsigned sourceId, const blendedUsblSourceConfig_t& config,
                                         remoteBlendedDevice_t* device, QObject* parent)
    : blendedAcousticSource_t(sourceId, config, device, parent), config_(config)
{
}

blendedUsblSource_t::~blendedUsblSource_t() = default;

const blendedPositionSourceConfig_t& blendedUsblSource_t::config() const { return config_; }

bool blendedUsblSource_t::updateConfig(const blendedPositionSourceConfig_t& config)
{
    const auto* usbl = dynamic_cast<const blendedUsblSourceConfig_t*>(&config);
    // Returns false without any change when the config is not a USBL one, or when its
    // acoustic-source part equals the stored config. Callers treat true as a change to announce.
    if (!usbl || static_cast<const blendedAcousticSourceConfig_t&>(*usbl) == config_)
        return false;
    config_ = *usbl;
    updateBaseConfig(*usbl);
    return true;
}

}
