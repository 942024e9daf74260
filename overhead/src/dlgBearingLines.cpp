/*
 * Edits a vessel's bearing lines as a staged list. Each row holds its own copy of a bearingLine_t
 * and a deleted flag, and New, Edit and Delete change only these rows. Edits go through one shared
 * dlgBearingLineDetails_t, whose accepted signal either adds a row for a new line or overwrites
 * the row recorded in editing. Apply passes every row to the bearingLineManager, deleting,
 * updating or adding by id. Reset, and any change in the manager, offsets, points, objects,
 * distance unit or vessel settings, rebuilds the rows from the manager and drops staged edits.
 */
#include <hestrel-overhead1/dlgBearingLines.h>

#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dlgBearingLineDetails.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/vessel.h>

#include "treeRows.h"

#include <hestrel1/abstractTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace hestrel::overhead {

dlgBearingLines_t::item_t::item_t(const bearingLine_t& line_) : QTreeWidgetItem(0), line(line_) { updateTexts(); }

void dlgBearingLines_t::item_t::updateTexts() {
    setText(0, line.offset() ? line.offset()->name() : vorn_common_qt::NoDataString);
    setText(1, line.point() ? line.point()->name() : vorn_common_qt::NoDataString);
    // Deleted rows are hidden rather than removed, so submit can still delete their ids from the
    // manager.
    setHidden(deleted);
}

bool dlgBearingLines_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o)
        return QTreeWidgetItem::operator<(other);
    // A row without that end sorts first.
    if (treeWidget() && treeWidget()->sortColumn() == 1) {
        if (!line.point() || !o->line.point())
            return !line.point() && o->line.point();
        return line.point()->name() < o->line.point()->name();
    }
    // Every column other than 1 sorts by offset name.
    if (!line.offset() || !o->line.offset())
        return !line.offset() && o->line.offset();
    return line.offset()->name() < o->line.offset()->name();
}

struct dlgBearingLines_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgBearingLineDetails_t* details = nullptr;
    QPushButton *edit = nullptr, *remove = nullptr, *removeAll = nullptr;
    std::unique_ptr<QMenu> menu;
    item_t* editing = nullptr;   // the row the editor was opened on; null for a new line
    // Set while submit writes to the manager. If the manager signals a list change during that
    // loop, the rebuild is skipped instead of deleting the rows being walked.
    bool submitting = false;
};

dlgBearingLines_t::dlgBearingLines_t(vessel_t& vessel) : vesselDialog_t(vessel), d(new private_t) {
    setObjectName(QStringLiteral("dlgBearingLines"));
    setWindowTitle(tr("Bearing Lines"));
    auto* listGroup = new QGroupBox(this);
    d->tree = new hestrel::abstractTreeWidget_t(listGroup);
    d->tree->setObjectName(QStringLiteral("bearingLinesTreeWidget"));
    d->tree->setMinimumHeight(275);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Offset"), tr("Point")});
    (new QVBoxLayout(listGroup))->addWidget(d->tree);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, buttonGroup);
    QPushButton* add = buttons->addButton(tr("New"), QDialogButtonBox::ActionRole);
    d->edit = buttons->addButton(tr("Edit"), QDialogButtonBox::ActionRole);
    d->remove = buttons->addButton(tr("Delete"), QDialogButtonBox::ActionRole);
    d->removeAll = buttons->addButton(tr("Delete All"), QDialogButtonBox::ActionRole);
    (new QHBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addWidget(buttonGroup);
    resize(575, 365);

    // One editor, parented to this dialog, serves both new and existing lines.
    d->details = new dlgBearingLineDetails_t(this, vessel.offsetManager());
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));
    d->menu->addSeparator();
    QAction* deleteAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    bearingLineManager_t& lines = vessel.bearingLineManager();
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgBearingLines_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &dlgBearingLines_t::updateBearingLinesList);
    connect(add, &QPushButton::clicked, this, &dlgBearingLines_t::newBearingLine);
    // qOverload selects the no-argument overload, because an unsigned overload exists for the
    // manager's editBearingLine signal.
    connect(d->edit, &QPushButton::clicked, this, qOverload<>(&dlgBearingLines_t::editBearingLine));
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, qOverload<>(&dlgBearingLines_t::editBearingLine));
    connect(editAction, &QAction::triggered, this, qOverload<>(&dlgBearingLines_t::editBearingLine));
    connect(d->remove, &QPushButton::clicked, this, &dlgBearingLines_t::deleteBearingLine);
    connect(deleteAction, &QAction::triggered, this, &dlgBearingLines_t::deleteBearingLine);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgBearingLines_t::deleteAll);
    connect(d->details, &QDialog::accepted, this, &dlgBearingLines_t::editBearingLineAccepted);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgBearingLines_t::checkSelection);
    connect(&lines, &bearingLineManager_t::bearingLineListChanged, this, &dlgBearingLines_t::updateBearingLinesList);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgBearingLines_t::updateBearingLinesList);
    connect(&vessel.offsetManager(), &offsetManager_t::offsetListChanged, this,
            &dlgBearingLines_t::updateBearingLinesList);
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this,
            &dlgBearingLines_t::updateBearingLinesList);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this,
            &dlgBearingLines_t::updateBearingLinesList);
    connect(&vessel, &vessel_t::settingsModified, this, &dlgBearingLines_t::updateVesselSettings);
    connect(&lines, &bearingLineManager_t::editBearingLine, this, qOverload<unsigned>(&dlgBearingLines_t::editBearingLine));
    checkSelection();
    checkAnyBearingLines();
    // This sets the titled window name and performs the first fill of the list.
    updateVesselSettings();
}

dlgBearingLines_t::~dlgBearingLines_t() { delete d; }

dlgBearingLineDetails_t* dlgBearingLines_t::detailsDialog() const { return d->details; }

void dlgBearingLines_t::saveSettings(lxconfig::config_t& cfg, int index) {
    vesselDialog_t::saveSettings(cfg, index);
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgBearingLines_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    vesselDialog_t::loadSettings(cfg, index);
}

void dlgBearingLines_t::updateVesselSettings() {
    setWindowTitle(tr("Bearing Lines (%1)").arg(vessel().shipName()));
    updateBearingLinesList();
}

void dlgBearingLines_t::updateBearingLinesList() {
    if (d->submitting)
        return;
    d->tree->setSortingEnabled(false);
    // Cleared before clear() deletes the rows, so editing never points at a freed row. An edit
    // accepted after a rebuild then changes nothing.
    d->editing = nullptr;
    d->tree->clear();
    for (const bearingLine_t* line : vessel().bearingLineManager().bearingLines())
        d->tree->addTopLevelItem(new item_t(*line));
    checkSelection();
    checkAnyBearingLines();
    d->tree->setSortingEnabled(true);
}

void dlgBearingLines_t::checkSelection() {
    const bool selected = selectedItem() != nullptr;
    d->edit->setEnabled(selected);
    d->remove->setEnabled(selected);
}

void dlgBearingLines_t::checkAnyBearingLines() { d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0); }

void dlgBearingLines_t::newBearingLine() {
    d->editing = nullptr;
    // A default-constructed line marked new; on acceptance it is appended as a row and reaches the
    // manager only on Apply.
    d->details->setBearingLine(bearingLine_t(), true);
    d->details->show();
}

void dlgBearingLines_t::openEditor(item_t* item) {
    d->editing = item;
    d->details->setBearingLine(item->line, false);
    d->details->show();
}

void dlgBearingLines_t::editBearingLine() {
    if (item_t* item = selectedItem())
        openEditor(item);
}

// Finds the row whose line has this id, hidden rows included, then shows and raises the dialog and
// opens the editor. An unknown id does nothing.
void dlgBearingLines_t::editBearingLine(unsigned id) {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        if (item->line.id() != id)
            continue;
        d->tree->setCurrentItem(item);
        show();
        raise();
        openEditor(item);
        return;
    }
}

void dlgBearingLines_t::editBearingLineAccepted() {
    if (d->details->newBearingLine()) {
        // With sorting enabled, the added row takes its sorted place.
        d->tree->addTopLevelItem(new item_t(d->details->bearingLine()));
    } else if (d->editing) {
        d->editing->line = d->details->bearingLine();
        d->editing->updateTexts();
    }
    checkAnyBearingLines();
}

void dlgBearingLines_t::deleteBearingLine() {
    item_t* item = selectedItem();
    if (!item)
        return;
    if (operatorPrompts_t::current().question(tr("Delete Bearing Line"),
                                              tr("Do you really want to delete this bearing line?")))
        markItemDeleted(item, item->deleted);
    checkSelection();
    checkAnyBearingLines();
}

void dlgBearingLines_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Bearing Lines"),
                                               tr("Do you really want to delete all bearing lines?")))
        return;
    // Every row is affected, already hidden ones included.
    for (item_t* item : treeItems<item_t>(d->tree))
        markItemDeleted(item, item->deleted);
    checkSelection();
    checkAnyBearingLines();
}

void dlgBearingLines_t::submit() {
    if (!checkPassword())
        return;
    bearingLineManager_t& manager = vessel().bearingLineManager();
    d->submitting = true;
    // Every row is visited, including hidden ones. Deleted rows remove their id, rows whose id the
    // manager knows overwrite that line, and any other row is added.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        const bearingLine_t line(item->line);
        if (item->deleted)
            manager.deleteBearingLine(line.id());
        else if (bearingLine_t* managed = manager.bearingLineForId(line.id()))
            *managed = line;
        else
            manager.addBearingLine(line);   // a new line (id 0) gets the next id
    }
    d->submitting = false;
    // Runs after submitting is cleared, so any list update this signal causes is not skipped.
    manager.triggerSignal();
    emit newAlertMessage(tr("Vessel Bearing Lines updated"), 5);
}

void dlgBearingLines_t::keyPressEvent(QKeyEvent* event) {
    // Delete goes through the same confirmation as the Delete button; other keys reach the base
    // class.
    if (event->key() == Qt::Key_Delete) {
        deleteBearingLine();
        return;
    }
    vesselDialog_t::keyPressEvent(event);
}

void dlgBearingLines_t::hideEvent(QHideEvent* event) {
    // The editor is closed with this dialog, so it is not left showing while the list it edits is
    // hidden.
    d->details->close();
    vesselDialog_t::hideEvent(event);
}

dlgBearingLines_t::item_t* dlgBearingLines_t::selectedItem() const {
    return firstSelectedItem<item_t>(d->tree);
}

}
