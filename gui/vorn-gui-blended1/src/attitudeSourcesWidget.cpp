/*
 * Attitude version of blendedSourcesWidget_t: it lists the sources of the device's attitude
 * blender, one item_t per source, showing a description of its port. Tree and button signals lead
 * to the handlers here. Add opens the config dialog with no source. Configure and double-click
 * open it on the selected source. Remove asks through the confirm dialog, and accepting that
 * dialog removes the source from the blender by id. The blender's sourceAdded and sourceRemoved
 * keep the rows in step, and each source's configUpdated refreshes its own row.
 */
#include <vorn-gui-blended1/attitudeSourcesWidget.h>

#include <vorn-gui-blended1/attitudeSourceConfigDialog.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>

#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QPushButton>
#include <QTreeWidget>

using vorn_common_qt::blendedAttitudeSource_t;
using vorn_common_qt::remoteBlendedDevice_t;

attitudeSourcesWidget_t::item_t::item_t(blendedAttitudeSource_t* source, remoteBlendedDevice_t* device)
    : sourceItem_t(source, device) {
    // Column 0 is filled at once, so a new row never shows empty.
    update();
}

blendedAttitudeSource_t* attitudeSourcesWidget_t::item_t::source() const {
    return static_cast<blendedAttitudeSource_t*>(baseSource());
}

void attitudeSourcesWidget_t::item_t::update() {
    // With no source the text is left as it was.
    if (blendedAttitudeSource_t* s = source())
        setText(0, portDescription(uint8_t(s->portId()), device()));
}

attitudeSourcesWidget_t::attitudeSourcesWidget_t(QWidget* parent)
    : blendedSourcesWidget_t(QStringLiteral("attitudeSourcesWidget"), {tr("Source")}, parent) {
    configDialog_ = new attitudeSourceConfigDialog_t(this);
    setConfigDialog(configDialog_);
    connect(sourceTree(), &QTreeWidget::itemSelectionChanged, this, &attitudeSourcesWidget_t::updateSelectionState);
    connect(sourceTree(), &QTreeWidget::itemDoubleClicked, this, &attitudeSourcesWidget_t::configureSelectedSource);
    connect(addButton(), &QPushButton::clicked, this, &attitudeSourcesWidget_t::configureNewSource);
    connect(removeButton(), &QPushButton::clicked, this, &attitudeSourcesWidget_t::confirmRemoveSelectedSource);
    connect(configureButton(), &QPushButton::clicked, this, &attitudeSourcesWidget_t::configureSelectedSource);
    connect(confirmDialog(), &QDialog::accepted, this, &attitudeSourcesWidget_t::removeSourceFromDialog);
}

attitudeSourcesWidget_t::~attitudeSourcesWidget_t() = default;

void attitudeSourcesWidget_t::setDevice(remoteBlendedDevice_t* device) {
    storeDevice(device);
    // Rows for sources that already exist are made by the loop; later ones arrive through
    // sourceAdded. A null device only clears the stored device and refreshes the buttons and the
    // dialog.
    if (device) {
        vorn_common_qt::attitudeBlender_t* blender = device->attitudeBlender();
        connect(blender, &vorn_common_qt::attitudeBlender_t::sourceAdded, this, &attitudeSourcesWidget_t::initSource);
        connect(blender, &vorn_common_qt::attitudeBlender_t::sourceRemoved, this, &attitudeSourcesWidget_t::removeSource);
        // initSource goes through refreshRow, which updates a row that already has the id rather
        // than adding another.
        for (unsigned i = 0; i < blender->sourceCount(); ++i)
            initSource(blender->sourceAt(i));
    }
    updateSelectionState();
    configDialog_->setDevice(device);
}

attitudeSourcesWidget_t::item_t* attitudeSourcesWidget_t::selectedItem() const {
    return static_cast<item_t*>(firstSelectedItem());
}

attitudeSourcesWidget_t::item_t* attitudeSourcesWidget_t::itemForId(endian::u32_t id) const {
    return static_cast<item_t*>(rowForId(id));
}

void attitudeSourcesWidget_t::updateItem(blendedAttitudeSource_t* source) { refreshRow(source); }
attitudeSourceConfigDialog_t* attitudeSourcesWidget_t::configDialog() const { return configDialog_; }

blendedSourcesWidget_t::sourceItem_t* attitudeSourcesWidget_t::makeItem(vorn_common_qt::blendedSource_t* source) {
    return new item_t(static_cast<blendedAttitudeSource_t*>(source), device());
}

void attitudeSourcesWidget_t::updateSelectionState() { enableRowButtons(); }

void attitudeSourcesWidget_t::configureNewSource() {
    // A null source marks a new source; usedPorts lets the dialog keep the ports of listed sources
    // out of its choices.
    configDialog_->setSource(nullptr, usedPorts());
    showConfigDialog();
}

void attitudeSourcesWidget_t::configureSelectedSource() {
    item_t* item = selectedItem();
    // Double-click and the Configure button both land here; with nothing selected it does nothing.
    if (!item || !item->source())
        return;
    configDialog_->setSource(item->source(), usedPorts());
    showConfigDialog();
}

void attitudeSourcesWidget_t::confirmRemoveSelectedSource() { askToRemoveSelected(); }

void attitudeSourcesWidget_t::removeSourceFromDialog() {
    if (!device())
        return;
    vorn_common_qt::attitudeBlender_t* blender = device()->attitudeBlender();
    // The id comes from the confirm dialog, where askToRemoveSelected stored it, not from the
    // current selection. The row itself is deleted in removeSource, which setDevice connected to
    // the blender's sourceRemoved.
    if (blendedAttitudeSource_t* source = blender->sourceForId(confirmDialog()->sourceId()))
        blender->removeSource(source);
}

void attitudeSourcesWidget_t::initSource(blendedAttitudeSource_t* source_) {
    // Every configUpdated from this source comes back through updateSenderItem to refresh its row.
    connect(source_, &blendedAttitudeSource_t::configUpdated, this, &attitudeSourcesWidget_t::updateSenderItem);
    updateItem(source_);
}

void attitudeSourcesWidget_t::removeSource(endian::u32_t srcId_) { deleteRow(srcId_); }

void attitudeSourcesWidget_t::updateSenderItem() {
    // sender() tells which source emitted; on a direct call qobject_cast gives null and nothing
    // happens.
    if (auto* source = qobject_cast<blendedAttitudeSource_t*>(sender()))
        updateItem(source);
}
