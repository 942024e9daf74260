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
    target_ = new blendedPositionTarget_t(0, config_.target, this);
    target_->positionInput().inputId = blendedInputId_t(config_.port);
}

blendedPositionTarget_t* blendedLblSource_t::targetNamed(const QByteArray& name) const
{
    return name == config_.target.name ? target_ : nullptr;
}

bool blendedLblSource_t::updateConfig(const blendedPositionSourceConfig_t& config)
{
    const auto* lbl = dynamic_cast<const blendedLblSourceConfig_t*>(&config);
    if (!lbl || *lbl == config_)
        return false;
    config_ = *lbl;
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

void blendedLblSource_t::setRangeBearing(const QByteArray& target, double range, double bearing, double time)
{
    if (blendedPositionTarget_t* t = targetNamed(target))
        t->setRangeBearing(range, bearing, time);
}

void blendedLblSource_t::setVesselOffsets(const QByteArray& target, double starboard, double forward, double time)
{
    if (blendedPositionTarget_t* t = targetNamed(target))
        t->setVesselOffsets(starboard, forward, time);
}

void blendedLblSource_t::setCardinalOffsets(const QByteArray& target, double north, double east, double time)
{
    if (blendedPositionTarget_t* t = targetNamed(target))
        t->setCardinalOffsets(north, east, time);
}

void blendedLblSource_t::setMeasAccuracy(const QByteArray& target, double accuracy, double time)
{
    if (blendedPositionTarget_t* t = targetNamed(target))
        t->setMeasAccuracy(accuracy, time);
}

void blendedLblSource_t::setDepth(const QByteArray& target, double depth, double time)
{
    if (blendedPositionTarget_t* t = targetNamed(target))
        t->setDepth(depth, time);
}

bool blendedLblSource_t::allowsTargetCreation() const { return false; }

bool blendedLblSource_t::setTargetCalibrating(const QByteArray& target, bool on)
{
    blendedPositionTarget_t* t = targetNamed(target);
    if (!t)
        return false;
    t->setCalibrating(on);
    return true;
}

}
