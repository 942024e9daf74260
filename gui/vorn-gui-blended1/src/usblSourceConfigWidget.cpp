/*
 * Edits a USBL position source: the shared position page plus an acoustic settings panel.
 * setDevice limits the source selector to USBL-type devices with no capability requirement, and
 * setConfig and createConfig pass data through both the base page and the acoustic panel.
 */
#include <vorn-gui-blended1/usblSourceConfigWidget.h>

#include <vorn-gui-blended1/acousticSourceConfigWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <QLayout>

#include <memory>

using vorn_common_qt::blendedUsblSourceConfig_t;

usblSourceConfigWidget_t::usblSourceConfigWidget_t(QWidget* parent) : positionSourceConfigWidget_t(parent) {
    buildPositionPage(this, QStringLiteral("usblSourceConfigWidget"), QSize(280, 120), sourceConfigWidget_, offsetsWidget_);
    acousticSourceConfigWidget_ = new acousticSourceConfigWidget_t(this);
    // layout() is the layout buildPositionPage installed, so the panel is appended after the base
    // fields.
    layout()->addWidget(acousticSourceConfigWidget_);
}

usblSourceConfigWidget_t::~usblSourceConfigWidget_t() = default;

void usblSourceConfigWidget_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) {
    initBase(device, sourceConfigWidget_, offsetsWidget_);
    sourceConfigWidget_->setRequirements(0, {vorn_common_qt::deviceNameUsbl.toStdString()});
}

void usblSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) {
    const auto* usbl = dynamic_cast<const blendedUsblSourceConfig_t*>(&config);
    // A config of any other kind is ignored entirely, base fields included.
    if (!usbl)
        return;
    positionSourceConfigWidget_t::setConfig(config);
    acousticSourceConfigWidget_->setConfig(*usbl);
}

vorn_common_qt::blendedPositionSourceConfig_t* usblSourceConfigWidget_t::createConfig(vorn_common_qt_gui::errorText_t& errors) {
    auto config = std::make_unique<blendedUsblSourceConfig_t>();
    bool ok = getBaseConfig(*config, errors);
    // The acoustic part runs even when the base part failed, so all errors are gathered; the
    // trailing && ok keeps an earlier failure.
    ok = acousticSourceConfigWidget_->getConfig(*config, errors) && ok;
    return ok ? config.release() : nullptr;
}
