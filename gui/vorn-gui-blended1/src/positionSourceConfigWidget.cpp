/*
 * Base for the type-specific position source pages. A subclass creates the source selector and
 * offsets with buildPositionPage, then registers them and the device through initBase. After that,
 * setConfig pushes a configuration into both parts, and getBaseConfig reads the shared fields
 * back. Either part may be null and is then skipped.
 */
#include <vorn-gui-blended1/positionSourceConfigWidget.h>

#include <vorn-gui-blended1/positionOffsetsWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QVBoxLayout>

positionSourceConfigWidget_t::positionSourceConfigWidget_t(QWidget* parent) : QWidget(parent) {}
positionSourceConfigWidget_t::~positionSourceConfigWidget_t() = default;

void positionSourceConfigWidget_t::setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) {
    if (sourceConfigWidget_)
        sourceConfigWidget_->setConfig(config);
    if (offsetsWidget_)
        offsetsWidget_->setOffsets(config);
}

sourceConfigWidget_t* positionSourceConfigWidget_t::sourceConfigWidget() const { return sourceConfigWidget_; }
vorn_common_qt::remoteBlendedDevice_t* positionSourceConfigWidget_t::device() const { return device_; }

void positionSourceConfigWidget_t::initBase(vorn_common_qt::remoteBlendedDevice_t* device, sourceConfigWidget_t* selector,
                                            positionOffsetsWidget_t* offsets) {
    device_ = device;
    sourceConfigWidget_ = selector;
    offsetsWidget_ = offsets;
    // The selector is set up for the device only here, so initBase must run before the selector is
    // used.
    if (selector)
        selector->init(device);
}

bool positionSourceConfigWidget_t::getBaseConfig(vorn_common_qt::blendedPositionSourceConfig_t& config,
                                                 vorn_common_qt_gui::errorText_t& errors) const {
    if (sourceConfigWidget_)
        sourceConfigWidget_->getConfig(config);
    // The selector has no error path. The result is the offsets' result, or true when the page has
    // no offsets part.
    return !offsetsWidget_ || offsetsWidget_->getOffsets(config, errors);
}

// Builds the common top of a page and returns the new parts through the reference parameters, for
// the caller to pass to initBase.
void buildPositionPage(positionSourceConfigWidget_t* page, const QString& objectName, const QSize& size,
                       sourceConfigWidget_t*& selector, positionOffsetsWidget_t*& offsets) {
    page->setObjectName(objectName);
    page->setWindowTitle(QObject::tr("Form"));
    page->resize(size);
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    selector = new sourceConfigWidget_t(page);
    selector->setObjectName(QStringLiteral("sourceConfigWidget"));
    layout->addWidget(selector);
    offsets = new positionOffsetsWidget_t(page);
    offsets->setObjectName(QStringLiteral("offsetsWidget"));
    layout->addWidget(offsets);
}
