/*
 * Lists a vessel's offsets, except datum offsets, in a sortable tree. The operator can add, edit
 * and delete them locally before Apply writes them back to the vessel's offset manager. Each row
 * is an item_t that holds its own copy of an offset, plus the name it had in the manager when
 * loaded (empty for rows added here). Edits go through one shared dlgOffsetDetails_t, whose
 * accepted signal updates or appends a row; deleting only hides a row until submit. Reset, a
 * change of the manager's list and a change of the distance unit all reload the rows from the
 * manager, dropping local changes.
 */
#include <hestrel-overhead1/dlgOffsets.h>

#include <hestrel-overhead1/dlgOffsetDetails.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/vessel.h>

#include "treeRows.h"

#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/textColorForBackground.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace hestrel::overhead {

// Stores the offset copy and the source name, then fills the columns from them.
dlgOffsets_t::item_t::item_t(const offset_t& offset_, const QString& sourceName_)
    : QTreeWidgetItem(0), offset(offset_), sourceName(sourceName_) {
    updateTexts();
}

// Columns: 0 name; 1 to 3 raw X, Y and Z in the display unit with three decimals; 4 colour as
// background; 5 symbol; 6 watch circle radius, or the no-data text when disabled.
void dlgOffsets_t::item_t::updateTexts() {
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    setText(0, offset.name());
    setText(1, vorn_common_qt::distanceString(offset.rawOffsets().x, unit, 3));
    setText(2, vorn_common_qt::distanceString(offset.rawOffsets().y, unit, 3));
    setText(3, vorn_common_qt::distanceString(offset.rawOffsets().z, unit, 3));
    setBackground(4, offset.color());
    setText(5, offsetSymbolString(offset.symbol()));
    setText(6, offset.watchCircleEnabled() ? vorn_common_qt::distanceString(offset.watchCircle(), unit, 1)
                                           : vorn_common_qt::NoDataString);
    // Deleted rows stay in the tree but hidden, so submit can still find and delete their offsets
    // in the manager.
    setHidden(deleted);
}

// Compares by the column the tree is sorted on, using the stored values rather than the shown
// text. Distances therefore sort by number whatever the unit. Column 5, and items of any other
// type, use the default text comparison.
bool dlgOffsets_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o)
        return QTreeWidgetItem::operator<(other);
    const offset_t& a = offset;
    const offset_t& b = o->offset;
    switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
    case 0: return a.name() < b.name();
    case 1: return a.rawOffsets().x < b.rawOffsets().x;
    case 2: return a.rawOffsets().y < b.rawOffsets().y;
    case 3: return a.rawOffsets().z < b.rawOffsets().z;
    // Colours compare by their "#rrggbb" names.
    case 4: return a.color().name() < b.color().name();
    // Disabled watch circles sort before enabled ones. When both have the same state, the radius
    // decides.
    case 6:
        if (a.watchCircleEnabled() != b.watchCircleEnabled())
            return !a.watchCircleEnabled();
        return a.watchCircle() < b.watchCircle();
    default: return QTreeWidgetItem::operator<(other);
    }
}

struct dlgOffsets_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgOffsetDetails_t* details = nullptr;
    QPushButton *edit = nullptr, *remove = nullptr, *removeAll = nullptr;
    // The context menu has no Qt parent, so this unique_ptr owns it.
    std::unique_ptr<QMenu> menu;
    item_t* editing = nullptr;   // the row the editor was opened on; null for a new one
    // True while submit changes the manager, so that a list rebuild caused by those changes
    // returns at once instead of clearing the rows being walked.
    bool submitting = false;
};

dlgOffsets_t::dlgOffsets_t(vessel_t& vessel) : vesselDialog_t(vessel), d(new private_t) {
    setObjectName(QStringLiteral("dlgOffsets"));
    setWindowTitle(tr("Offsets"));
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("offsetsTreeWidget"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels(
        {tr("Offset"), tr("X"), tr("Y"), tr("Z"), tr("Color"), tr("Symbol"), tr("Watch Circle")});
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    QPushButton* add = buttons->addButton(tr("New"), QDialogButtonBox::ActionRole);
    d->edit = buttons->addButton(tr("Edit"), QDialogButtonBox::ActionRole);
    d->remove = buttons->addButton(tr("Delete"), QDialogButtonBox::ActionRole);
    d->removeAll = buttons->addButton(tr("Delete All"), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree, 1);
    layout->addWidget(buttons);
    resize(738, 387);

    // The details editor is parented to this dialog, which it asks for the datum name and for row
    // names while checking.
    d->details = new dlgOffsetDetails_t(this);
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));
    d->menu->addSeparator();
    QAction* deleteAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgOffsets_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // Reset discards local changes by reloading the rows from the manager.
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgOffsets_t::updateOffsetsList);
    connect(add, &QPushButton::clicked, this, &dlgOffsets_t::newOffset);
    connect(d->edit, &QPushButton::clicked, this, &dlgOffsets_t::editOffset);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgOffsets_t::editOffset);
    connect(editAction, &QAction::triggered, this, &dlgOffsets_t::editOffset);
    connect(d->remove, &QPushButton::clicked, this, &dlgOffsets_t::deleteOffset);
    connect(deleteAction, &QAction::triggered, this, &dlgOffsets_t::deleteOffset);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgOffsets_t::deleteAll);
    // Runs once the details editor's submit has passed its checks and accepted.
    connect(d->details, &QDialog::accepted, this, &dlgOffsets_t::editOffsetAccepted);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgOffsets_t::checkSelection);
    connect(&vessel.offsetManager(), &offsetManager_t::offsetListChanged, this, &dlgOffsets_t::updateOffsetsList);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgOffsets_t::updateOffsetsList);
    connect(&vessel, &vessel_t::settingsModified, this, &dlgOffsets_t::updateVesselSettings);
    checkSelection();
    checkAnyOffsets();
    // Sets the title and, through updateOffsetsList, fills the tree for the first time.
    updateVesselSettings();
}

dlgOffsets_t::~dlgOffsets_t() { delete d; }

dlgOffsetDetails_t* dlgOffsets_t::detailsDialog() const { return d->details; }
const QString& dlgOffsets_t::datumName() const { return vessel().datumName(); }

// Compares against the names the rows hold now, not the names they had in the manager.
bool dlgOffsets_t::rowNamed(const QString& name) const {
    for (const item_t* item : treeItems<item_t>(d->tree))
        if (item->offset.name() == name)
            return true;
    return false;
}

void dlgOffsets_t::saveSettings(lxconfig::config_t& cfg, int index) {
    vesselDialog_t::saveSettings(cfg, index);
    // Column widths and order are kept under this dialog's own key.
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgOffsets_t::loadSettings(lxconfig::config_t& cfg, int index) {
    // The columns are restored before the base dialog settings.
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    vesselDialog_t::loadSettings(cfg, index);
}

void dlgOffsets_t::updateVesselSettings() {
    setWindowTitle(tr("Offsets (%1)").arg(vessel().shipName()));
    updateOffsetsList();
}

void dlgOffsets_t::updateOffsetsList() {
    if (d->submitting)
        return;
    // Name of the offset open in the editor, used to bind the editor to its reloaded row. A new
    // offset still has an empty name here, so it is bound to no row.
    const QString shown = d->details->isVisible() ? d->details->offset().name() : QString();
    // Sorting is off while rows are added and walked by index below, and is switched back on at
    // the end, which sorts once.
    d->tree->setSortingEnabled(false);
    // clear() destroys the old rows, so the pointer to one of them is dropped first.
    d->editing = nullptr;
    d->tree->clear();
    // Datum offsets are never listed.
    for (const offset_t* o : vessel().offsetManager().offsets())
        if (!o->datumOffset())
            d->tree->addTopLevelItem(new item_t(*o, o->name()));
    checkSelection();
    checkAnyOffsets();
    if (!shown.isEmpty())
        for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
            auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
            if (item->offset.name() == shown) {
                // The editor is refilled from the reloaded row, replacing any values typed but not
                // yet accepted.
                d->details->setOffset(item->offset, false);
                d->editing = item;
                break;
            }
        }
    d->tree->setSortingEnabled(true);
}

void dlgOffsets_t::checkSelection() {
    item_t* item = selectedItem();
    if (item) {
        // The selected row is drawn in the offset's own colour, with a text colour chosen for
        // contrast. With no selection, it is reset to white.
        const QColor color = item->background(4).color();
        d->tree->setStyleSheet(QStringLiteral("QTreeView::item:selected { background-color: %1; color: %2; }")
                                   .arg(color.name(), hestrel::textColorForBackground(color).name()));
    } else {
        d->tree->setStyleSheet(QStringLiteral("QTreeView::item:selected { background-color: white }"));
    }
    // Edit and Delete need a selected row.
    d->edit->setEnabled(item != nullptr);
    d->remove->setEnabled(item != nullptr);
}

void dlgOffsets_t::checkAnyOffsets() { d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0); }

void dlgOffsets_t::newOffset() {
    // A blank offset marked as new. Clearing the row pointer means an accept appends a row rather
    // than changing one.
    d->editing = nullptr;
    d->details->setOffset(offset_t(), true);
    d->details->show();
}

void dlgOffsets_t::editOffset() {
    item_t* item = selectedItem();
    if (!item)
        return;
    d->editing = item;
    d->details->setOffset(item->offset, false);
    d->details->show();
}

void dlgOffsets_t::editOffsetAccepted() {
    // A new offset becomes a row with no source name, which submit adds to the manager. An edited
    // row gets the new copy.
    if (d->details->newOffset()) {
        d->tree->addTopLevelItem(new item_t(d->details->offset(), QString()));
    } else if (item_t* item = d->editing) {
        // The source name stays: the row still stands for its offset in the manager.
        item->offset = d->details->offset();
        item->updateTexts();
    }
    checkAnyOffsets();
}

void dlgOffsets_t::deleteOffset() {
    item_t* item = selectedItem();
    if (!item)
        return;
    auto& prompts = operatorPrompts_t::current();
    if (!prompts.question(tr("Delete Offset"), tr("Do you really want to delete this offset?")))
        return;
    // An offset counts as primary when it is flagged current, or when its manager name matches the
    // vessel's sensor offset. Deleting a primary offset needs a second confirmation.
    const offset_t* primary = vessel().vesselSettings().sensorOffset();
    const bool isPrimary = item->offset.currentOffset() ||
                           (primary && !item->sourceName.isEmpty() && primary->name() == item->sourceName);
    if (isPrimary && !prompts.question(tr("Delete Primary Offset"),
                                       tr("Deleting this offset will revert the Primary Offset to %1")
                                           .arg(vessel().datumName())))
        return;
    // Only marks the row; the manager changes on Apply.
    markItemDeleted(item, item->deleted);
    checkSelection();
    checkAnyOffsets();
}

void dlgOffsets_t::deleteAll() {
    if (!operatorPrompts_t::current().question(
            tr("Delete All Offsets"),
            tr("Do you really want to delete all offsets?\nThe Primary Offset will revert to %1")
                .arg(vessel().datumName())))
        return;
    // Every row is marked, so the whole list is removed on Apply.
    for (item_t* item : treeItems<item_t>(d->tree))
        markItemDeleted(item, item->deleted);
    checkSelection();
    checkAnyOffsets();
}

void dlgOffsets_t::submit() {
    // Nothing is written unless checkPassword succeeds.
    if (!checkPassword())
        return;
    offsetManager_t& manager = vessel().offsetManager();
    d->submitting = true;
    // Every row finds its offset before anything changes, so that a rename
    // never lets another row reach the wrong offset.
    const QList<item_t*> rows = treeItems<item_t>(d->tree);
    std::map<item_t*, offset_t*> targets;
    // Only kept rows that came from the manager look up their offset, by source name.
    for (item_t* item : rows)
        if (!item->sourceName.isEmpty() && !item->deleted)
            targets[item] = manager.offsetForName(item->sourceName);
    // Deleted rows that came from the manager remove their offset by its original name, whatever
    // the row now shows.
    for (item_t* item : rows)
        if (item->deleted && !item->sourceName.isEmpty())
            manager.deleteOffset(item->sourceName);
    // Offsets found earlier are overwritten in place with the row's copy, so a rename is carried
    // over.
    for (item_t* item : rows)
        if (offset_t* target = targets.count(item) ? targets[item] : nullptr)
            *target = item->offset;
    // Rows added here are added as new offsets, and so are kept rows whose source name found
    // nothing. For example, a row loaded as "Bow" is added again if "Bow" is gone from the
    // manager.
    for (item_t* item : rows)
        if (!item->deleted && (item->sourceName.isEmpty() || !targets[item]))
            manager.addOffset(item->offset);
    d->submitting = false;
    // Called after the flag is cleared, so that whatever it signals can rebuild the tree.
    manager.triggerSignal();
    emit configurationModified();
    emit newAlertMessage(tr("Offsets updated"), 5);
}

void dlgOffsets_t::keyPressEvent(QKeyEvent* event) {
    // The Delete key acts as the Delete button on the selected row.
    if (event->key() == Qt::Key_Delete) {
        deleteOffset();
        return;
    }
    vesselDialog_t::keyPressEvent(event);
}

void dlgOffsets_t::hideEvent(QHideEvent* event) {
    // The details editor is a window of its own, so it is closed here when this dialog hides.
    d->details->close();
    vesselDialog_t::hideEvent(event);
}

dlgOffsets_t::item_t* dlgOffsets_t::selectedItem() const {
    return firstSelectedItem<item_t>(d->tree);
}

}
