/*
 * Edits an attitude source's record inside the shared blended source dialog. The device selector
 * supplies the port and the attitude editor supplies the rest. On OK, a followed source is updated
 * in place. A new source is instead added through the device's attitude blender.
 */
#include <vorn-gui-blended1/attitudeSourceConfigDialog.h>

#include <vorn-gui-blended1/attitudeSourceConfigWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialogButtonBox>

using vorn_common_qt::blendedAttitudeSource_t;
using vorn_common_qt::blendedAttitudeSourceConfig_t;

attitudeSourceConfigDialog_t::attitudeSourceConfigDialog_t(QWidget* parent)
    : blendedSourceConfigDialog_t(QStringLiteral("attitudeSourceConfigDialog"), tr("Configure Attitude Source"), parent) {
    editor_ = new attitudeSourceConfigWidget_t(this);
    setEditor(editor_);
    connect(buttonBox(), &QDialogButtonBox::accepted, this, &attitudeSourceConfigDialog_t::submit);
}

attitudeSourceConfigDialog_t::~attitudeSourceConfigDialog_t() = default;

attitudeSourceConfigWidget_t* attitudeSourceConfigDialog_t::attitudeSourceConfigWidget() const { return editor_; }

// The base binding receives capability mask 0x100 as the selector's device requirement.
void attitudeSourceConfigDialog_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) { bindDevice(device, 0x100); }

void attitudeSourceConfigDialog_t::setSource(blendedAttitudeSource_t* source, const std::set<unsigned>& excludedPorts) {
    follow(source, excludedPorts);
    // With no source the form shows a default record.
    const blendedAttitudeSourceConfig_t config = source ? source->config() : blendedAttitudeSourceConfig_t();
    sourceConfigWidget()->setConfig(config);
    editor_->setConfig(config);
}

void attitudeSourceConfigDialog_t::submit() {
    blendedAttitudeSourceConfig_t config;
    // The port goes in first. Both the selector and the editor fill the same record.
    sourceConfigWidget()->getConfig(config);
    vorn_common_qt_gui::errorText_t errors;
    if (!editor_->getConfig(config, errors)) {
        errors.report(this);
        // When the editor refuses its fields, the reasons are reported and the dialog stays open.
        return;
    }
    // If the followed source is an attitude source it is updated. A new one is added only when the
    // device is still there.
    if (auto* source = qobject_cast<blendedAttitudeSource_t*>(followedSource()))
        source->setConfig(config);
    else if (editsNewSource() && device())
        device()->attitudeBlender()->addSource(config);
    accept();
}
