/*
 * A position source whose targets accept only range/bearing readings and which keeps its own copy
 * of the range-bearing config alongside the base.
 */
#include <vorn-message-blended1/blendedRangeBearingSource.h>

#include <vorn-message-blended1/blendedPositionTarget.h>

namespace vorn_common_qt {

blendedRangeBearingSource_t::blendedRangeBearingSource_t(unsigned sourceId,
                                                         const blendedRangeBearingSourceConfig_t& config,
                                                         remoteBlendedDevice_t* device, QObject* parent)
    : blendedPositionSource_t(sourceId, config, device, parent), config_(config)
{
}

blendedRangeBearingSource_t::~blendedRangeBearingSource_t() = default;

const blendedPositionSourceConfig_t& blendedRangeBearingSource_t::config() const { return config_; }

void blendedRangeBearingSource_t::setupTarget(blendedPositionTarget_t* target)
{
    // The mask makes the target's setters drop vessel and cardinal offsets.
    target->setAllowedPositionTypes(blendedPositionTarget_t::relativeRangeBearing);
}

bool blendedRangeBearingSource_t::updateConfig(const blendedPositionSourceConfig_t& config)
{
    const auto* rb = dynamic_cast<const blendedRangeBearingSourceConfig_t*>(&config);
    // Any other config class or an unchanged config returns false and changes nothing; otherwise
    // both copies are updated and true is returned.
    if (!rb || *rb == config_)
        return false;
    config_ = *rb;
    updateBaseConfig(*rb);
    return true;
}

}
