/*
 * Lists a device's position sources as top-level tree rows, with each source's targets as child
 * rows. Rows are keyed by source id and target id, and are refreshed from blender, source and
 * target signals. The buttons open shared dialogs through pages: a type picker, then the source
 * configuration dialog for new sources, the target dialog, and a delete confirmation. Removals go
 * through the blender or the source. The rows disappear only when the matching removal signal
 * arrives, so the tree always mirrors what the device reports. A change of the user's distance
 * unit reformats every row.
 */
#include <vorn-gui-blended1/positionSourcesWidget.h>

#include <vorn-gui-blended1/blendedSourcesWidget.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>
#include <vorn-gui-blended1/positionSourceConfigDialog.h>
#include <vorn-gui-blended1/positionSourceTypeDialog.h>
#include <vorn-gui-blended1/positionTargetConfigDialog.h>

#include <vorn-common-qt-gui1/dialogPage.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QPushButton>
#include <QTreeWidget>

using vorn_common_qt::blendedPositionSource_t;
using vorn_common_qt::blendedPositionTarget_t;
using vorn_common_qt::remoteBlendedDevice_t;
using vorn_common_qt_gui::dialogPage_t;

namespace {
// Formats a distance in the user's chosen unit with two decimals; updateItems re-runs it when the
// unit changes.
QString distanceText(double metres) {
    return vorn_common_qt::distanceString(metres, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), 2);
}
}

// In the base row, both accessors return null. Callers tell sources from targets by which accessor
// is non-null.
positionSourcesWidget_t::item_t::item_t(endian::u32_t id) : QTreeWidgetItem(0), id_(id) {}
positionSourcesWidget_t::item_t::~item_t() = default;
blendedPositionSource_t* positionSourcesWidget_t::item_t::source() const { return nullptr; }
blendedPositionTarget_t* positionSourcesWidget_t::item_t::target() const { return nullptr; }

positionSourcesWidget_t::sourceItem_t::sourceItem_t(blendedPositionSource_t* source, remoteBlendedDevice_t* device)
    : item_t(source->sourceId()), source_(source), device_(device) {
    update();
}

blendedPositionSource_t* positionSourcesWidget_t::sourceItem_t::source() const { return source_; }

void positionSourcesWidget_t::sourceItem_t::update() {
    if (!source_)
        return;
    setText(0, portDescription(uint8_t(source_->portId()), device_));
    setText(1, vorn_common_qt::toString(source_->positionSourceType()));
    const vorn_common_qt::blendedPositionSourceConfig_t& config = source_->config();
    QString accuracy;
    // Only GPS and LBL sources show an accuracy. GPS shows its high and low quality values on two
    // lines, LBL shows its target's accuracy, and other types leave the cell blank.
    if (const auto* gps = dynamic_cast<const vorn_common_qt::blendedGpsSourceConfig_t*>(&config))
        accuracy = QObject::tr("High: %1\nLow: %2").arg(distanceText(gps->highQualityAccuracy), distanceText(gps->lowQualityAccuracy));
    else if (const auto* lbl = dynamic_cast<const vorn_common_qt::blendedLblSourceConfig_t*>(&config))
        accuracy = distanceText(lbl->target.accuracy);
    setText(2, accuracy);
}

positionSourcesWidget_t::targetItem_t::targetItem_t(blendedPositionTarget_t* target)
    : item_t(target->targetId()), target_(target) {
    // The type column is fixed at creation; update rewrites only the name and accuracy.
    setText(1, QObject::tr("Target"));
    update();
}

blendedPositionTarget_t* positionSourcesWidget_t::targetItem_t::target() const { return target_; }

void positionSourcesWidget_t::targetItem_t::update() {
    if (!target_)
        return;
    setText(0, QString::fromUtf8(target_->config().name));
    setText(2, distanceText(target_->config().accuracy));
}

// Each dialog is wrapped in its own page, and the widget shows the page rather than the dialog.
struct positionSourcesWidget_t::private_t {
    QPointer<remoteBlendedDevice_t> device;
    QTreeWidget* tree = nullptr;
    QPushButton *addSource = nullptr, *addTarget = nullptr, *remove = nullptr, *configure = nullptr;
    positionSourceConfigDialog_t* sourceDialog = nullptr;
    positionTargetConfigDialog_t* targetDialog = nullptr;
    positionSourceTypeDialog_t* typeDialog = nullptr;
    confirmDeleteDialog_t* confirm = nullptr;
    dialogPage_t *sourcePage = nullptr, *targetPage = nullptr, *typePage = nullptr, *confirmPage = nullptr;
};

positionSourcesWidget_t::positionSourcesWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    // The dialogs are children of this widget; their pages are deleted explicitly in the
    // destructor.
    d->sourceDialog = new positionSourceConfigDialog_t(this);
    d->sourcePage = new dialogPage_t(d->sourceDialog);
    d->targetDialog = new positionTargetConfigDialog_t(this);
    d->targetPage = new dialogPage_t(d->targetDialog);
    d->typeDialog = new positionSourceTypeDialog_t(this);
    d->typePage = new dialogPage_t(d->typeDialog);
    d->confirm = new confirmDeleteDialog_t(this);
    d->confirmPage = new dialogPage_t(d->confirm);

    setObjectName(QStringLiteral("positionSourcesWidget"));
    resize(791, 383);
    std::vector<QPushButton*> buttons;
    d->tree = buildSourceListForm(this, {tr("Source/Target"), tr("Type"), tr("Accuracy")},
                                  {{"addSourceButton", tr("Add Source")},
                                   {"addTargetButton", tr("Add Target")},
                                   {"removeButton", tr("Remove")},
                                   {"configureButton", tr("Configure")}},
                                  buttons);
    // Double-click opens the configuration dialog, so it must not also expand or collapse the row.
    d->tree->setExpandsOnDoubleClick(false);
    // The buttons come back in the order they were listed above.
    d->addSource = buttons[0];
    d->addTarget = buttons[1];
    d->remove = buttons[2];
    d->configure = buttons[3];

    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &positionSourcesWidget_t::updateSelectionState);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &positionSourcesWidget_t::configureSelectedItem);
    connect(d->addSource, &QPushButton::clicked, this, &positionSourcesWidget_t::askSourceType);
    connect(d->addTarget, &QPushButton::clicked, this, &positionSourcesWidget_t::configureNewTarget);
    connect(d->remove, &QPushButton::clicked, this, &positionSourcesWidget_t::confirmRemoveSelectedItem);
    connect(d->configure, &QPushButton::clicked, this, &positionSourcesWidget_t::configureSelectedItem);
    connect(d->typeDialog, &positionSourceTypeDialog_t::sourceTypeSelected, this, &positionSourcesWidget_t::configureNewSource);
    connect(d->confirm, &QDialog::accepted, this, &positionSourcesWidget_t::removeItemFromDialog);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &positionSourcesWidget_t::updateItems);
    // Nothing is selected at first, so Remove, Configure and Add Target start disabled.
    updateSelectionState();
}

positionSourcesWidget_t::~positionSourcesWidget_t() {
    delete d->sourcePage;
    delete d->targetPage;
    delete d->typePage;
    delete d->confirmPage;
    delete d;
}

void positionSourcesWidget_t::setDevice(remoteBlendedDevice_t* device) {
    d->device = device;
    // The signals are connected before the existing sources are loaded. updateSourceItem matches
    // rows by id, so a source reported by both paths still gets a single row.
    if (device) {
        vorn_common_qt::positionBlender_t* blender = device->positionBlender();
        connect(blender, &vorn_common_qt::positionBlender_t::sourceAdded, this, &positionSourcesWidget_t::initSource);
        connect(blender, &vorn_common_qt::positionBlender_t::sourceRemoved, this, &positionSourcesWidget_t::removeSource);
        for (unsigned i = 0; i < blender->sourceCount(); ++i)
            initSource(blender->sourceAt(i));
    }
    updateSelectionState();
    // The source dialog needs the device so it can add new sources to its blender.
    d->sourceDialog->setDevice(device);
}

int positionSourcesWidget_t::sourceCount() const { return d->tree->topLevelItemCount(); }

positionSourcesWidget_t::item_t* positionSourcesWidget_t::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // This assumes every row in the tree is an item_t. With several rows selected, only the first
    // is used.
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

// Only top-level rows are searched, so this finds source rows, never target rows.
positionSourcesWidget_t::item_t* positionSourcesWidget_t::sourceItemForId(endian::u32_t id) const {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

positionSourcesWidget_t::item_t* positionSourcesWidget_t::targetItemForId(item_t* sourceItem, endian::u32_t id) const {
    // A missing source row gives null, which removeTarget then deletes harmlessly.
    if (!sourceItem)
        return nullptr;
    for (int i = 0; i < sourceItem->childCount(); ++i) {
        auto* item = static_cast<item_t*>(sourceItem->child(i));
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

void positionSourcesWidget_t::updateSourceItem(blendedPositionSource_t* source) {
    if (!source)
        return;
    // A known source refreshes its row. An unknown one gets a new row and a sourceCountChanged
    // signal.
    if (item_t* item = sourceItemForId(source->sourceId())) {
        item->update();
        return;
    }
    d->tree->addTopLevelItem(new sourceItem_t(source, d->device));
    emit sourceCountChanged();
}

void positionSourcesWidget_t::updateTargetItem(blendedPositionTarget_t* target) {
    // A target without a source, or whose source has no row yet, is skipped.
    if (!target || !target->source())
        return;
    item_t* sourceRow = sourceItemForId(target->source()->sourceId());
    if (!sourceRow)
        return;
    if (item_t* item = targetItemForId(sourceRow, target->targetId())) {
        item->update();
        return;
    }
    sourceRow->addChild(new targetItem_t(target));
    // The source row is expanded, so a newly added target is visible at once.
    sourceRow->setExpanded(true);
}

// Collects the ports of all listed sources, so a new source cannot pick a port already in use.
std::set<unsigned> positionSourcesWidget_t::usedPorts() const {
    std::set<unsigned> ports;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        if (blendedPositionSource_t* s = static_cast<item_t*>(d->tree->topLevelItem(i))->source())
            ports.insert(s->portId());
    return ports;
}

QTreeWidget* positionSourcesWidget_t::sourceTree() const { return d->tree; }
QPushButton* positionSourcesWidget_t::addSourceButton() const { return d->addSource; }
QPushButton* positionSourcesWidget_t::addTargetButton() const { return d->addTarget; }
QPushButton* positionSourcesWidget_t::removeButton() const { return d->remove; }
QPushButton* positionSourcesWidget_t::configureButton() const { return d->configure; }
positionSourceTypeDialog_t* positionSourcesWidget_t::typeDialog() const { return d->typeDialog; }
positionSourceConfigDialog_t* positionSourcesWidget_t::sourceDialog() const { return d->sourceDialog; }
positionTargetConfigDialog_t* positionSourcesWidget_t::targetDialog() const { return d->targetDialog; }
confirmDeleteDialog_t* positionSourcesWidget_t::confirmDialog() const { return d->confirm; }

void positionSourcesWidget_t::updateSelectionState() {
    item_t* item = selectedItem();
    d->remove->setEnabled(item != nullptr);
    d->configure->setEnabled(item != nullptr);
    blendedPositionSource_t* source = item ? item->source() : nullptr;
    // Add Target needs a selected source row that allows targets. It stays disabled while a target
    // row or nothing is selected.
    d->addTarget->setEnabled(source && source->allowsTargetCreation());
}

void positionSourcesWidget_t::askSourceType() { d->typePage->show(); }

void positionSourcesWidget_t::configureNewSource(vorn_common_qt::blendedPositionSourceType_t type_) {
    // Every used port is excluded for a new source. setSource later releases the edited source's
    // own port.
    d->sourceDialog->setNewSource(type_, usedPorts());
    d->sourcePage->show();
}

void positionSourcesWidget_t::configureNewTarget() {
    item_t* item = selectedItem();
    if (!item || !item->source())
        return;
    d->targetDialog->setNewTarget(item->source());
    d->targetPage->show();
}

void positionSourcesWidget_t::configureSelectedItem() {
    item_t* item = selectedItem();
    if (!item)
        return;
    if (blendedPositionSource_t* source = item->source()) {
        d->sourceDialog->setSource(source, usedPorts());
        d->sourcePage->show();
    } else if (blendedPositionTarget_t* target = item->target()) {
        d->targetDialog->setTarget(target);
        d->targetPage->show();
    }
}

void positionSourcesWidget_t::confirmRemoveSelectedItem() {
    item_t* item = selectedItem();
    if (!item)
        return;
    if (blendedPositionSource_t* source = item->source()) {
        // Ids are stored rather than pointers, and removeItemFromDialog looks them up again. If
        // the object has gone by then, nothing is removed.
        d->confirm->setKind(true);
        d->confirm->setSourceId(source->sourceId());
    } else if (blendedPositionTarget_t* target = item->target()) {
        // A target no longer attached to a source cannot be found again later, so no confirmation
        // is shown.
        if (!target->source())
            return;
        d->confirm->setKind(false);
        d->confirm->setSourceId(target->source()->sourceId());
        d->confirm->setTargetId(target->targetId());
    } else {
        return;
    }
    d->confirmPage->show();
}

void positionSourcesWidget_t::removeItemFromDialog() {
    if (!d->device)
        return;
    vorn_common_qt::positionBlender_t* blender = d->device->positionBlender();
    blendedPositionSource_t* source = blender->sourceForId(d->confirm->sourceId());
    if (!source)
        return;
    // Only the blender or the source is changed here. The row goes away when sourceRemoved or
    // targetRemoved arrives.
    if (d->confirm->kind())
        blender->removeSource(source);
    else if (blendedPositionTarget_t* target = source->targetForId(d->confirm->targetId()))
        source->removeTarget(target);
}

void positionSourcesWidget_t::initSource(blendedPositionSource_t* source_) {
    // configUpdated is connected before the first row update, so a change arriving later is not
    // missed. The existing targets are loaded after the source row exists, since target rows need
    // their parent.
    connect(source_, &blendedPositionSource_t::configUpdated, this, &positionSourcesWidget_t::updateSenderSourceItem);
    updateSourceItem(source_);
    connect(source_, &blendedPositionSource_t::targetAdded, this, &positionSourcesWidget_t::initTarget);
    connect(source_, &blendedPositionSource_t::targetRemoved, this, &positionSourcesWidget_t::removeTarget);
    for (unsigned i = 0; i < source_->targetCount(); ++i)
        initTarget(source_->targetAt(i));
}

void positionSourcesWidget_t::removeSource(endian::u32_t srcId_) {
    if (item_t* item = sourceItemForId(srcId_)) {
        // Deleting a tree item also removes it from the tree, together with its target child rows.
        delete item;
        emit sourceCountChanged();
    }
}

void positionSourcesWidget_t::updateSenderSourceItem() {
    if (auto* source = qobject_cast<blendedPositionSource_t*>(sender()))
        updateSourceItem(source);
}

void positionSourcesWidget_t::initTarget(blendedPositionTarget_t* target_) {
    connect(target_, &blendedPositionTarget_t::configUpdated, this, &positionSourcesWidget_t::updateSenderTargetItem);
    updateTargetItem(target_);
}

void positionSourcesWidget_t::removeTarget(endian::u32_t tgtId_) {
    // The target id alone does not locate a row, so the sending source is used to find the parent
    // row.
    auto* source = qobject_cast<blendedPositionSource_t*>(sender());
    if (!source)
        return;
    item_t* sourceRow = sourceItemForId(source->sourceId());
    delete targetItemForId(sourceRow, tgtId_);
}

void positionSourcesWidget_t::updateSenderTargetItem() {
    if (auto* target = qobject_cast<blendedPositionTarget_t*>(sender()))
        updateTargetItem(target);
}

// Refreshes every source row and its target rows, for example after the distance unit changes.
void positionSourcesWidget_t::updateItems() {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        item->update();
        for (int c = 0; c < item->childCount(); ++c)
            static_cast<item_t*>(item->child(c))->update();
    }
}
