/*
 * Wraps the target editor in a dialog that either adds a new target to a source through
 * setNewTarget or edits an existing target through setTarget. Each mode follows the destruction of
 * its object and rejects the dialog if that object goes away. OK runs submit, which combines the
 * editor's errors with a duplicate-name check against the owning source, then adds or updates the
 * target and accepts. A calibration request from the editor is answered with the owning source's
 * port and x, y and z offsets.
 */
#include <vorn-gui-blended1/positionTargetConfigDialog.h>

#include <vorn-gui-blended1/blendedSourceConfigDialog.h>
#include <vorn-gui-blended1/positionTargetConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/blendedPositionTarget.h>

#include <QDialogButtonBox>
#include <QPushButton>

using vorn_common_qt::blendedPositionSource_t;
using vorn_common_qt::blendedPositionTarget_t;

struct positionTargetConfigDialog_t::private_t {
    positionTargetConfigWidget_t* editor = nullptr;
    QPushButton* ok = nullptr;
    // At most one of these is set. source means a new target is being added, and target means an
    // existing one is being edited.
    QPointer<blendedPositionSource_t> source;
    QPointer<blendedPositionTarget_t> target;
    // Identities of the followed objects: the guarded pointers are already
    // null when their destroyed arrives.
    QObject* followedSource = nullptr;
    QObject* followedTarget = nullptr;
};

positionTargetConfigDialog_t::positionTargetConfigDialog_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    d->editor = new positionTargetConfigWidget_t(this);
    d->editor->setObjectName(QStringLiteral("targetConfigWidget"));
    QDialogButtonBox* box = buildEditorDialog(this, QStringLiteral("positionTargetConfigDialog"), tr("Configure Position Target"),
                                              {d->editor}, QDialogButtonBox::Cancel);
    // OK is an action-role button, so a click runs submit and failed validation keeps the dialog
    // open.
    d->ok = box->addButton(tr("OK"), QDialogButtonBox::ActionRole);
    connect(d->ok, &QPushButton::clicked, this, &positionTargetConfigDialog_t::submit);
    connect(d->editor, &positionTargetConfigWidget_t::calibrationRequested, this,
            &positionTargetConfigDialog_t::calibrateTarget);
}

positionTargetConfigDialog_t::~positionTargetConfigDialog_t() { delete d; }

positionTargetConfigWidget_t* positionTargetConfigDialog_t::targetConfigWidget() const { return d->editor; }
QPushButton* positionTargetConfigDialog_t::okButton() const { return d->ok; }

// Disconnects everything the followed objects send to this dialog and clears both modes. Running
// it before each mode switch stops a previous object's destruction from closing the dialog.
void positionTargetConfigDialog_t::unfollow() {
    for (QObject* o : {d->followedSource, d->followedTarget})
        if (o)
            disconnect(o, nullptr, this, nullptr);
    d->followedSource = d->followedTarget = nullptr;
    d->source = nullptr;
    d->target = nullptr;
}

void positionTargetConfigDialog_t::setNewTarget(blendedPositionSource_t* source) {
    unfollow();
    d->source = source;
    d->followedSource = source;
    if (!source)
        return;
    connect(source, &QObject::destroyed, this, &positionTargetConfigDialog_t::handleSourceDestroyed);
    // The editor needs the device for display conversion and calibration. A new target starts from
    // a default config.
    d->editor->setDevice(source->blendedDevice());
    d->editor->setConfig(vorn_common_qt::blendedPositionTargetConfig_t());
}

void positionTargetConfigDialog_t::setTarget(blendedPositionTarget_t* target) {
    unfollow();
    d->target = target;
    d->followedTarget = target;
    if (!target)
        return;
    // A target without a source leaves the editor without a device.
    d->editor->setDevice(target->source() ? target->source()->blendedDevice() : nullptr);
    connect(target, &QObject::destroyed, this, &positionTargetConfigDialog_t::handleTargetDestroyed);
    d->editor->setConfig(target->config());
}

void positionTargetConfigDialog_t::submit() {
    vorn_common_qt::blendedPositionTargetConfig_t config;
    vorn_common_qt_gui::errorText_t errors;
    d->editor->getConfig(config, errors);
    // In edit mode the owner is the target's source.
    blendedPositionSource_t* owner = d->source ? d->source.data() : (d->target ? d->target->source() : nullptr);
    if (!config.name.isEmpty() && owner) {
        blendedPositionTarget_t* other = owner->targetForName(config.name);
        // Keeping an edited target's own name is allowed; only a different target with that name
        // counts as a clash.
        if (other && other != d->target)
            errors << tr("The source already has a target with that name") << "\n";
    }
    if (!errors.isEmpty()) {
        errors.report(this);
        return;
    }
    if (d->source)
        d->source->addTarget(config);
    else if (d->target)
        d->target->setConfig(config);
    accept();
}

void positionTargetConfigDialog_t::handleSourceDestroyed() {
    // Ignores any destroyed signal except one from the object currently followed.
    if (!d->followedSource || sender() != d->followedSource)
        return;
    unfollow();
    reject();
}

void positionTargetConfigDialog_t::handleTargetDestroyed() {
    if (!d->followedTarget || sender() != d->followedTarget)
        return;
    unfollow();
    reject();
}

void positionTargetConfigDialog_t::calibrateTarget() {
    // In new-target mode the source itself owns the calibration. Without an owner the request is
    // dropped.
    blendedPositionSource_t* owner = d->target ? d->target->source() : d->source.data();
    if (!owner)
        return;
    const vorn_common_qt::blendedPositionSourceConfig_t& config = owner->config();
    // portId is narrowed to uint8_t.
    d->editor->configureCalibration(uint8_t(owner->portId()),
                                    vorn_common_qt::xyz_t{config.xOffset, config.yOffset, config.zOffset});
}
