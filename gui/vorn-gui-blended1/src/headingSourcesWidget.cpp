/*
 * Lists a device's heading sources, one tree row per source showing its port and nominal accuracy.
 * The rows follow the heading blender: a row is added on sourceAdded, removed by ID on
 * sourceRemoved and refreshed whenever a source reports a config change. Add, Configure and
 * double-click open the one config dialog, for a new source or the selected one, and pass it the
 * ports already in use. Remove asks for confirmation, and on acceptance the source whose ID the
 * confirm dialog holds is removed from the blender.
 */
#include <vorn-gui-blended1/headingSourcesWidget.h>

#include <vorn-gui-blended1/headingSourceConfigDialog.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>

#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QPushButton>
#include <QTreeWidget>

using vorn_common_qt::blendedHeadingSource_t;
using vorn_common_qt::remoteBlendedDevice_t;

headingSourcesWidget_t::item_t::item_t(blendedHeadingSource_t* source, remoteBlendedDevice_t* device)
    : sourceItem_t(source, device) {
    // The row fills its text as soon as it is created.
    update();
}

blendedHeadingSource_t* headingSourcesWidget_t::item_t::source() const {
    return static_cast<blendedHeadingSource_t*>(baseSource());
}

void headingSourcesWidget_t::item_t::update() {
    if (blendedHeadingSource_t* s = source()) {
        // Column 0 shows the port, with the port ID narrowed to 8 bits, as the device describes
        // it.
        setText(0, portDescription(uint8_t(s->portId()), device()));
        // Column 1 shows the accuracy to two decimals, so 0.5 reads "0.50".
        setText(1, QString::number(s->config().nominalAccuracy, 'f', 2));
    }
}

headingSourcesWidget_t::headingSourcesWidget_t(QWidget* parent)
    : blendedSourcesWidget_t(QStringLiteral("headingSourcesWidget"), {tr("Source"), tr("Accuracy")}, parent) {
    // One config dialog, owned by this widget, serves both new and existing sources.
    configDialog_ = new headingSourceConfigDialog_t(this);
    setConfigDialog(configDialog_);
    connect(sourceTree(), &QTreeWidget::itemSelectionChanged, this, &headingSourcesWidget_t::updateSelectionState);
    connect(sourceTree(), &QTreeWidget::itemDoubleClicked, this, &headingSourcesWidget_t::configureSelectedSource);
    connect(addButton(), &QPushButton::clicked, this, &headingSourcesWidget_t::configureNewSource);
    connect(removeButton(), &QPushButton::clicked, this, &headingSourcesWidget_t::confirmRemoveSelectedSource);
    connect(configureButton(), &QPushButton::clicked, this, &headingSourcesWidget_t::configureSelectedSource);
    connect(confirmDialog(), &QDialog::accepted, this, &headingSourcesWidget_t::removeSourceFromDialog);
}

headingSourcesWidget_t::~headingSourcesWidget_t() = default;

void headingSourcesWidget_t::setDevice(remoteBlendedDevice_t* device) {
    storeDevice(device);
    if (device) {
        vorn_common_qt::headingBlender_t* blender = device->headingBlender();
        connect(blender, &vorn_common_qt::headingBlender_t::sourceAdded, this, &headingSourcesWidget_t::initSource);
        connect(blender, &vorn_common_qt::headingBlender_t::sourceRemoved, this, &headingSourcesWidget_t::removeSource);
        // Existing sources go through the same initSource path as sources added later, so each row
        // also follows its source's config changes.
        for (unsigned i = 0; i < blender->sourceCount(); ++i)
            initSource(blender->sourceAt(i));
    }
    updateSelectionState();
    // The config dialog gets the device only after the list is filled.
    configDialog_->setDevice(device);
}

headingSourcesWidget_t::item_t* headingSourcesWidget_t::selectedItem() const {
    return static_cast<item_t*>(firstSelectedItem());
}

headingSourcesWidget_t::item_t* headingSourcesWidget_t::itemForId(endian::u32_t id) const {
    return static_cast<item_t*>(rowForId(id));
}

void headingSourcesWidget_t::updateItem(blendedHeadingSource_t* source) { refreshRow(source); }
headingSourceConfigDialog_t* headingSourcesWidget_t::configDialog() const { return configDialog_; }

blendedSourcesWidget_t::sourceItem_t* headingSourcesWidget_t::makeItem(vorn_common_qt::blendedSource_t* source) {
    // The cast is unchecked, so only heading sources may be passed here.
    return new item_t(static_cast<blendedHeadingSource_t*>(source), device());
}

void headingSourcesWidget_t::updateSelectionState() { enableRowButtons(); }

void headingSourcesWidget_t::configureNewSource() {
    // A null source tells the dialog to create a new one; the used ports are passed so it can
    // exclude them.
    configDialog_->setSource(nullptr, usedPorts());
    showConfigDialog();
}

void headingSourcesWidget_t::configureSelectedSource() {
    item_t* item = selectedItem();
    // With no selection, or a row whose source is gone, nothing opens.
    if (!item || !item->source())
        return;
    configDialog_->setSource(item->source(), usedPorts());
    showConfigDialog();
}

void headingSourcesWidget_t::confirmRemoveSelectedSource() { askToRemoveSelected(); }

void headingSourcesWidget_t::removeSourceFromDialog() {
    // The removal goes through the blender, whose sourceRemoved signal then deletes the row.
    if (!device())
        return;
    vorn_common_qt::headingBlender_t* blender = device()->headingBlender();
    // The ID was stored in the confirm dialog when it was opened; if no source has that ID any
    // longer, nothing is removed.
    if (blendedHeadingSource_t* source = blender->sourceForId(confirmDialog()->sourceId()))
        blender->removeSource(source);
}

void headingSourcesWidget_t::initSource(blendedHeadingSource_t* source_) {
    // Every config change of this source refreshes its row through updateSenderItem.
    connect(source_, &blendedHeadingSource_t::configUpdated, this, &headingSourcesWidget_t::updateSenderItem);
    updateItem(source_);
}

void headingSourcesWidget_t::removeSource(endian::u32_t srcId_) { deleteRow(srcId_); }

void headingSourcesWidget_t::updateSenderItem() {
    // sender() tells which source changed; the cast ignores any other sender.
    if (auto* source = qobject_cast<blendedHeadingSource_t*>(sender()))
        updateItem(source);
}
