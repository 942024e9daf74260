/*
 * Dialog for editing an existing heading source or creating a new one, combining the shared source
 * config widget with the heading-specific editor. setSource loads the source's config, or a
 * default one for a new source. On OK, submit gathers both parts; if the editor accepts them it
 * updates the followed source or adds a new source through the device's heading blender, then
 * closes.
 */
#include <vorn-gui-blended1/headingSourceConfigDialog.h>

#include <vorn-gui-blended1/headingSourceConfigWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialogButtonBox>

using vorn_common_qt::blendedHeadingSource_t;
using vorn_common_qt::blendedHeadingSourceConfig_t;

headingSourceConfigDialog_t::headingSourceConfigDialog_t(QWidget* parent)
    : blendedSourceConfigDialog_t(QStringLiteral("headingSourceConfigDialog"), tr("Configure Heading Source"), parent) {
    editor_ = new headingSourceConfigWidget_t(this);
    setEditor(editor_);
    connect(buttonBox(), &QDialogButtonBox::accepted, this, &headingSourceConfigDialog_t::submit);
}

headingSourceConfigDialog_t::~headingSourceConfigDialog_t() = default;

headingSourceConfigWidget_t* headingSourceConfigDialog_t::headingSourceConfigWidget() const { return editor_; }

void headingSourceConfigDialog_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) { bindDevice(device, 0x200); }

void headingSourceConfigDialog_t::setSource(blendedHeadingSource_t* source, const std::set<unsigned>& excludedPorts) {
    follow(source, excludedPorts);
    // A null source means a new one, so the default-constructed config is shown.
    const blendedHeadingSourceConfig_t config = source ? source->config() : blendedHeadingSourceConfig_t();
    sourceConfigWidget()->setConfig(config);
    editor_->setConfig(config);
}

void headingSourceConfigDialog_t::submit() {
    blendedHeadingSourceConfig_t config;
    // The shared part is read without checks; only the heading editor can reject the input, and
    // then the dialog stays open with its errors shown.
    sourceConfigWidget()->getConfig(config);
    vorn_common_qt_gui::errorText_t errors;
    if (!editor_->getConfig(config, errors)) {
        errors.report(this);
        return;
    }
    // If neither branch applies, nothing is sent but the dialog still closes.
    if (auto* source = qobject_cast<blendedHeadingSource_t*>(followedSource()))
        source->setConfig(config);
    else if (editsNewSource() && device())
        device()->headingBlender()->addSource(config);
    accept();
}
