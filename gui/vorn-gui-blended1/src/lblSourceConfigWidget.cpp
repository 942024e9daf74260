/*
 * Builds the configuration page for an LBL position source. It stacks the shared source selector
 * and offsets, then acoustic settings, then the target settings. setDevice hands the selector and
 * offsets to the base class through initBase, so it must run before the base setConfig or
 * getBaseConfig can reach them. setConfig spreads one LBL configuration across the three parts,
 * and createConfig gathers them back into a new one. A calibration request from the target part is
 * answered with the selected port and the offsets currently typed in.
 */
#include <vorn-gui-blended1/lblSourceConfigWidget.h>

#include <vorn-gui-blended1/acousticSourceConfigWidget.h>
#include <vorn-gui-blended1/positionOffsetsWidget.h>
#include <vorn-gui-blended1/positionTargetConfigWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QLayout>

#include <memory>

using vorn_common_qt::blendedLblSourceConfig_t;

lblSourceConfigWidget_t::lblSourceConfigWidget_t(QWidget* parent) : positionSourceConfigWidget_t(parent) {
    // This creates sourceConfigWidget_ and offsetsWidget_ through the reference parameters; they
    // are only registered with the base later, in setDevice.
    buildPositionPage(this, QStringLiteral("lblSourceConfigWidget"), QSize(280, 191), sourceConfigWidget_, offsetsWidget_);
    acousticSourceConfigWidget_ = new acousticSourceConfigWidget_t(this);
    layout()->addWidget(acousticSourceConfigWidget_);
    targetConfigWidget_ = new positionTargetConfigWidget_t(this);
    targetConfigWidget_->setObjectName(QStringLiteral("targetConfigWidget"));
    layout()->addWidget(targetConfigWidget_);
    connect(targetConfigWidget_, &positionTargetConfigWidget_t::calibrationRequested, this,
            &lblSourceConfigWidget_t::calibrateTarget);
}

lblSourceConfigWidget_t::~lblSourceConfigWidget_t() = default;

positionTargetConfigWidget_t* lblSourceConfigWidget_t::targetConfigWidget() const { return targetConfigWidget_; }

void lblSourceConfigWidget_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) {
    initBase(device, sourceConfigWidget_, offsetsWidget_);
    // The selector is given the LBL device name as its requirement.
    sourceConfigWidget_->setRequirements(0, {vorn_common_qt::deviceNameLbl.toStdString()});
    targetConfigWidget_->setDevice(device);
}

void lblSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) {
    // A configuration of any other type is ignored completely, and no part is updated.
    const auto* lbl = dynamic_cast<const blendedLblSourceConfig_t*>(&config);
    if (!lbl)
        return;
    positionSourceConfigWidget_t::setConfig(config);
    acousticSourceConfigWidget_->setConfig(*lbl);
    targetConfigWidget_->setConfig(lbl->target);
}

vorn_common_qt::blendedPositionSourceConfig_t* lblSourceConfigWidget_t::createConfig(vorn_common_qt_gui::errorText_t& errors) {
    auto config = std::make_unique<blendedLblSourceConfig_t>();
    // Every part is read even after an earlier one fails, so errors collects all problems in one
    // pass: target first, then base fields, then acoustic settings.
    bool ok = targetConfigWidget_->getConfig(config->target, errors);
    ok = getBaseConfig(*config, errors) && ok;
    ok = acousticSourceConfigWidget_->getConfig(*config, errors) && ok;
    // On success the caller takes ownership of the new configuration; on any failure it is freed
    // and null is returned.
    return ok ? config.release() : nullptr;
}

void lblSourceConfigWidget_t::calibrateTarget() {
    blendedLblSourceConfig_t config;
    // A temporary configuration is used only to pick up the selected port and the offsets for the
    // calibration request.
    sourceConfigWidget_->getConfig(config);
    // An offset that does not read is left at 0 here; OK refuses it later.
    vorn_common_qt_gui::errorText_t ignored;
    offsetsWidget_->getOffsets(config, ignored);
    targetConfigWidget_->configureCalibration(config.port, vorn_common_qt::xyz_t{config.xOffset, config.yOffset, config.zOffset});
}
