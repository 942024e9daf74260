/*
 * Models an LBL position source with exactly one target, built from the target in its own config
 * rather than created on request. The target is rebuilt whenever a changed LBL config arrives and
 * carries the source's port as its input id. It receives each name-routed measurement whose name
 * matches the configured target name, and state updates and the input list go straight to it.
 */
#include <vorn-message-blended1/blendedLblSource.h>

#include <vorn-message-blended1/blendedPositionTarget.h>

namespace vorn_common_qt {

blendedLblSource_t::blendedLblSource_t(unsigned sourceId, const blendedLblSourceConfig_t& config,
                                       remoteBlendedDevice_t* device, QObject* parent)
    : blendedAcousticSource_t(sourceId, config, device, parent), config_(config)
{
    initTarget();
}

blendedLblSource_t::~blendedLblSource_t() { delete target_; }

const blendedPositionSourceConfig_t& blendedLblSource_t::config() const { return config_; }
blendedPositionTarget_t* blendedLblSource_t::lblTarget() const { return target_; }

void blendedLblSource_t::initTarget()
{
    delete target_;
    // Target id 0 is used, as this source never holds a second target.
    target_ = new blendedPositionTarget_t(0, config_.target, this);
    target_->positionInput().inputId = blendedInputId_t(config_.port);
}

blendedPositionTarget_t* blendedLblSource_t::listedTarget(const QByteArray& name) const
{
    return name == config_.target.name ? target_ : nullptr;
}

bool blendedLblSource_t::updateConfig(const blendedPositionSourceConfig_t& config)
{
    const auto* lbl = dynamic_cast<const blendedLblSourceConfig_t*>(&config);
    // A config of another type, or one equal to the current config, is refused and reported as no
    // change.
    if (!lbl || *lbl == config_)
        return false;
    config_ = *lbl;
    // Rebuilding replaces the target object, so its cached measurements are lost.
    initTarget();
    updateBaseConfig(*lbl);
    return true;
}

void blendedLblSource_t::clearCache()
{
    if (target_)
        target_->clearCache();
    blendedAcousticSource_t::clearCache();
}

void blendedLblSource_t::updateState(double now, double roll, double pitch, double heading,
                                     const coordConverter_t* converter)
{
    target_->updateState(now, roll, pitch, heading, converter);
}

std::vector<blendedPositionInput_t*> blendedLblSource_t::positionInputs() const { return {&target_->positionInput()}; }

// Makes the base class's addTarget and createTarget do nothing.
bool blendedLblSource_t::allowsTargetCreation() const { return false; }

}
