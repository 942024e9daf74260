/*
 * Edits a range-bearing position source using the shared position page: setDevice binds it to a
 * blended device and sets the source selector's requirements, and createConfig builds a new config
 * from the page.
 */
#include <vorn-gui-blended1/rangeBearingSourceConfigWidget.h>

#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <memory>

rangeBearingSourceConfigWidget_t::rangeBearingSourceConfigWidget_t(QWidget* parent) : positionSourceConfigWidget_t(parent) {
    buildPositionPage(this, QStringLiteral("rangeBearingSourceConfigWidget"), QSize(280, 120), sourceConfigWidget_,
                      offsetsWidget_);
}

rangeBearingSourceConfigWidget_t::~rangeBearingSourceConfigWidget_t() = default;

void rangeBearingSourceConfigWidget_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) {
    initBase(device, sourceConfigWidget_, offsetsWidget_);
    // An empty type set keeps the selector's current allowed types.
    sourceConfigWidget_->setRequirements(0x800, {});
}

vorn_common_qt::blendedPositionSourceConfig_t* rangeBearingSourceConfigWidget_t::createConfig(
    vorn_common_qt_gui::errorText_t& errors) {
    auto config = std::make_unique<vorn_common_qt::blendedRangeBearingSourceConfig_t>();
    // On failure the unique_ptr frees the config; on success the caller owns it.
    return getBaseConfig(*config, errors) ? config.release() : nullptr;
}
