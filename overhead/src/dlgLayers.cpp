/*
 * Shows the project's CAD layers as rows and keeps the operator's edits in those rows until Apply
 * writes them back to layerManager_t. Each item_t owns a record holding a layer copy and a deleted
 * flag; Delete only hides a row, and submit hands the rows not marked deleted to the manager and
 * saves. New and Edit load the shared dlgLayerDetails_t editor, whose accepted signal lands in
 * editLayerDone to add a row or update the one in d->edited. Reset, manager changes and unit
 * changes rebuild every row from the manager, dropping unapplied edits, and reattach the editor's
 * row afterwards.
 */
#include <hestrel-overhead1/dlgLayers.h>

#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/dlgLayerDetails.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/operatorPrompts.h>

#include <hestrel1/abstractTreeWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace hestrel::overhead {

// The record starts not deleted and is owned by the item, which frees it in its destructor.
dlgLayers_t::item_t::item_t(const cadObject_t& layer) : record(new record_t{layer, false}) { update(); }

dlgLayers_t::item_t::~item_t() { delete record; }

// Refreshes all six columns from the record; a deleted row stays in the tree but hidden until
// Apply drops it.
void dlgLayers_t::item_t::update() {
    const cadObject_t& layer = record->layer;
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    setHidden(record->deleted);
    setText(0, layer.name);
    const lxgeodesy::coordLL_t& display = layer.displayPosition();
    // Latitude must lie within ±π/2 and longitude within ±π radians; anything else shows the
    // no-data string.
    const bool valid = display.latitude >= -M_PI_2 && display.latitude <= M_PI_2 && display.longitude >= -M_PI &&
                       display.longitude <= M_PI;
    setText(1, valid ? vorn_common_qt::latitudeString(display.latitude, gui.latLonOptions()) + QLatin1Char('\n') +
                           vorn_common_qt::longitudeString(display.longitude, gui.latLonOptions())
                     : vorn_common_qt::NoDataString);
    const lxgeodesy::coordXY_t& xy = layer.projectedPosition();
    // Northing (y) above easting (x), each with three decimals in the current display unit.
    setText(2, vorn_common_qt::distanceString(xy.y, gui.distanceUnit(), 3) + QLatin1Char('\n') +
                   vorn_common_qt::distanceString(xy.x, gui.distanceUnit(), 3));
    setText(3, layer.visible ? vorn_common_qt::YesString : vorn_common_qt::NoString);
    // One error per line, the last one with or without its line break.
    setText(4, QString::number(layer.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()));
    setText(5, layer.path);
}

struct dlgLayers_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgLayerDetails_t* details = nullptr;
    // The menu has no parent widget, so this pointer is what frees it with the private data.
    std::unique_ptr<QMenu> menu;
    QPushButton *add = nullptr, *edit = nullptr, *center = nullptr, *remove = nullptr, *removeAll = nullptr;
    QAction *editAction = nullptr, *centerAction = nullptr, *removeAction = nullptr;
    // The row the editor was loaded from (null for a new layer or once it is gone).
    item_t* edited = nullptr;
};

dlgLayers_t::dlgLayers_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgLayers"));
    setWindowTitle(tr("Layers"));
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("layersTree"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setFocusPolicy(Qt::WheelFocus);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Name"), tr("Position"), tr("Northing/Easting"), tr("Visible"), tr("Errors"), tr("Path")});
    // Sorting is on from here, so a row added later is placed by the current sort.
    d->tree->sortByColumn(0, Qt::AscendingOrder);   // by name until the operator sorts
    d->tree->setSortingEnabled(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, this);
    d->add = buttons->addButton(tr("New"), QDialogButtonBox::ActionRole);
    d->edit = buttons->addButton(tr("Edit"), QDialogButtonBox::ActionRole);
    d->center = buttons->addButton(tr("Center Map"), QDialogButtonBox::ActionRole);
    d->remove = buttons->addButton(tr("Delete"), QDialogButtonBox::ActionRole);
    d->removeAll = buttons->addButton(tr("Delete All"), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree, 1);
    layout->addWidget(buttons);

    // One editor is reused for every New and Edit; it is a child of this dialog.
    d->details = new dlgLayerDetails_t(this);
    d->menu = std::make_unique<QMenu>();
    d->editAction = d->menu->addAction(tr("Edit"));
    d->centerAction = d->menu->addAction(tr("Center Map"));
    d->menu->addSeparator();
    d->removeAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgLayers_t::submit);
    // Reset rebuilds from the manager, which discards unapplied row edits and deletions.
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgLayers_t::updateLayersList);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(d->add, &QPushButton::clicked, this, &dlgLayers_t::newLayer);
    connect(d->edit, &QPushButton::clicked, this, &dlgLayers_t::editLayer);
    connect(d->editAction, &QAction::triggered, this, &dlgLayers_t::editLayer);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgLayers_t::editLayer);
    connect(d->center, &QPushButton::clicked, this, &dlgLayers_t::centerOnLayer);
    connect(d->centerAction, &QAction::triggered, this, &dlgLayers_t::centerOnLayer);
    connect(d->remove, &QPushButton::clicked, this, &dlgLayers_t::deleteLayer);
    connect(d->removeAction, &QAction::triggered, this, &dlgLayers_t::deleteLayer);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgLayers_t::deleteAll);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgLayers_t::checkSelection);
    connect(d->details, &QDialog::accepted, this, &dlgLayers_t::editLayerDone);
    // The editor's import start and end re-run checkSelection, which disables New and Edit
    // meanwhile.
    connect(d->details, &dlgLayerDetails_t::importingChanged, this, &dlgLayers_t::checkSelection);
    // These rebuilds also drop any unapplied edits in the rows.
    connect(&layerManager_t::instance(), &layerManager_t::layersChanged, this, &dlgLayers_t::updateLayersList);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgLayers_t::updateLayersList);
    // Sets button states for the empty tree before any layers are listed.
    checkSelection();
    checkAnyLayers();
}

dlgLayers_t::~dlgLayers_t() { delete d; }

dlgLayerDetails_t* dlgLayers_t::detailsDialog() const { return d->details; }

void dlgLayers_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    // Column layout is stored under the same key that loadSettings reads.
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgLayers_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

void dlgLayers_t::keyPressEvent(QKeyEvent* event) {
    // Delete goes through deleteLayer, confirmation included; other keys go to the base dialog.
    if (event->key() == Qt::Key_Delete) {
        deleteLayer();
        return;
    }
    overheadDialog_t::keyPressEvent(event);
}

void dlgLayers_t::hideEvent(QHideEvent* event) {
    // Hiding the list also closes the editor.
    d->details->close();
    overheadDialog_t::hideEvent(event);
}

void dlgLayers_t::updateLayersList() {
    // An import under way keeps the editor's layer (it takes no other): its
    // row is found again by its drawing.
    const bool importing = d->details->isImporting();
    const bool editing = d->details->isVisible() || importing;
    const QString editedName = d->details->layer().name, editedPath = d->details->layer().path;
    // Sorting is off while rows are added and back on at the end, which re-sorts once.
    d->tree->setSortingEnabled(false);
    // clear() deletes the items, so the pointer to the edited row is dropped first.
    d->edited = nullptr;
    d->tree->clear();
    for (const cadObject_t& layer : layerManager_t::instance().layers())
        d->tree->addTopLevelItem(new item_t(layer));
    checkSelection();
    checkAnyLayers();
    // A new layer being imported has no row to reattach. While importing, setLayer refuses, so
    // only d->edited is re-pointed and the editor keeps its layer; otherwise the editor is
    // reloaded from the fresh row matched by name. With no match d->edited stays null and
    // editLayerDone ignores an edit of an existing layer.
    if (editing && !(importing && d->details->newLayer()))
        if (item_t* item = importing ? findItemByPath(editedPath) : findItemByName(editedName)) {
            d->edited = item;
            d->details->setLayer(item->record->layer, false);
        }
    d->tree->setSortingEnabled(true);
}

dlgLayers_t::item_t* dlgLayers_t::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // Returns the first selected row, or null when nothing is selected.
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

dlgLayers_t::item_t* dlgLayers_t::findItemByName(const QString& name) const {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        if (auto* item = static_cast<item_t*>(d->tree->topLevelItem(i)); item->record->layer.name == name)
            return item;
    return nullptr;
}

dlgLayers_t::item_t* dlgLayers_t::findItemByPath(const QString& path) const {
    // The same file by any spelling: relative, "..", a symbolic or a hard link.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        if (auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
            item->record->layer.path == path || convertThread_t::sameFile(item->record->layer.path, path))
            return item;
    return nullptr;
}

// Hidden rows deleted but not yet applied still count, so their files cannot be added again before
// Apply.
bool dlgLayers_t::doesPathExist(const QString& path) const { return findItemByPath(path) != nullptr; }

void dlgLayers_t::checkSelection() {
    const item_t* item = selectedItem();
    // The editor takes no other layer while its import runs.
    const bool editorFree = !d->details->isImporting();
    d->add->setEnabled(editorFree);
    d->edit->setEnabled(item && editorFree);
    // Delete stays available during an import; only New and Edit need the editor.
    d->remove->setEnabled(item);
    d->editAction->setEnabled(item && editorFree);
    d->removeAction->setEnabled(item);
    // Centering needs a selected row whose layer has a valid position.
    const bool centre = item && item->record->layer.hasValidPosition();
    d->center->setEnabled(centre);
    d->centerAction->setEnabled(centre);
}

// Counts every row, including hidden deleted ones.
void dlgLayers_t::checkAnyLayers() { d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0); }

void dlgLayers_t::newLayer() {
    if (d->details->isImporting())
        return;
    const QString file = operatorPrompts_t::current().chooseFile(
        tr("Add CAD File"), tr("CAD files (*.dwg *.dxf *.bdxf);;All Files (*)"), false);
    // Nothing chosen ends without change.
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    QDir::setCurrent(info.absolutePath());   // the next "New" starts here
    if (doesPathExist(file)) {
        operatorPrompts_t::current().warning(
            tr("Error Adding CAD File"),
            tr("The selected CAD file has already been added.  Please select a different file and try again."));
        return;
    }
    cadObject_t layer;
    // baseName stops at the first dot: "site.v2.dxf" gives "site".
    layer.name = info.baseName();
    layer.path = file;
    // Cleared so editLayerDone takes the new-layer branch and no old row is overwritten.
    d->edited = nullptr;
    d->details->setLayer(layer, true);
    // The editor is non-modal; its result arrives later through accepted and editLayerDone.
    d->details->show();
}

void dlgLayers_t::editLayer() {
    item_t* item = selectedItem();
    if (!item || d->details->isImporting())
        return;
    d->edited = item;
    d->details->setLayer(item->record->layer, false);
    d->details->show();
}

void dlgLayers_t::editLayerDone() {
    if (d->details->newLayer()) {
        // The new layer exists only as a row until Apply; sorting places it.
        d->tree->addTopLevelItem(new item_t(d->details->layer()));
    } else if (d->edited) {
        // Copies the editor's result back into the row it was loaded from.
        d->edited->record->layer = d->details->layer();
        d->edited->update();
        // The position may have changed, which decides whether Center Map is enabled.
        checkSelection();
    }
    checkAnyLayers();
}

void dlgLayers_t::centerOnLayer() {
    const item_t* item = selectedItem();
    if (!item)
        return;
    if (!item->record->layer.hasValidPosition()) {
        operatorPrompts_t::current().warning(tr("Invalid Reference Layer Coordinates"),
                                             tr("The reference layer of the selected layer is invalid in this "
                                                "coordinate system and cannot be centered on."));
        return;
    }
    // The map is centered on the layer's reference position.
    emit setMapCenter(item->record->layer.referencePosition());
}

void dlgLayers_t::deleteLayer() {
    item_t* item = selectedItem();
    if (!item)
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Layer"), tr("Do you really want to delete this layer?")))
        return;
    // Soft delete: the row is hidden and skipped by submit; Reset brings it back.
    item->record->deleted = true;
    item->update();
    checkSelection();
    checkAnyLayers();
}

void dlgLayers_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Layers"), tr("Do you really want to delete all layers?")))
        return;
    // Marks every row, including rows already deleted.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        item->record->deleted = true;
        item->update();
    }
    checkSelection();
    checkAnyLayers();
}

void dlgLayers_t::submit() {
    layerManager_t& manager = layerManager_t::instance();
    // The manager's list is partial while it loads: applying now would drop layers.
    if (manager.isThreadRunning()) {
        operatorPrompts_t::current().warning(tr("Layers Loading"),
                                             tr("The project's layers are still loading.  Please apply again when "
                                                "the load has finished."));
        return;
    }
    // The password is checked only once the manager has finished loading.
    if (!checkPassword())
        return;
    std::vector<cadObject_t> layers;
    // Rows are collected in their current tree order, which follows the sort.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        if (const auto* item = static_cast<const item_t*>(d->tree->topLevelItem(i)); !item->record->deleted)
            layers.push_back(item->record->layer);
    manager.setLayers(layers);
    // The new list replaces the manager's one before it is saved.
    manager.saveLayers();
    emit projectConfigurationModified();
}

}
