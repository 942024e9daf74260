/*
 * Lists the ship manager's auxiliary vessels in a sortable tree, one row per vessel with its name,
 * position device, primary offset and a colour swatch. One table of row actions creates both the
 * dialog buttons and the context menu entries. Those entries forward to the selected vessel's own
 * settings, shape and offset actions, or delete the vessel. The tree is rebuilt from the ship
 * manager when auxiliaryVesselsModified fires or when any listed vessel emits settingsModified.
 * Creating and deleting vessels first pass checkPassword, and deletions also need an operator
 * confirmation.
 */
#include <hestrel-overhead1/dlgAuxiliaryVessels.h>

#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/device.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <memory>

namespace hestrel::overhead {

// Each row copies the vessel's values when it is built and does not follow later changes, so
// updateVesselsList rebuilds the rows instead. Column 3 has no text, only a background colour.
dlgAuxiliaryVessels_t::item_t::item_t(vessel_t* vessel) : QTreeWidgetItem(0), vessel_(vessel) {
    const vesselSettings_t& s = vessel->vesselSettings();
    setText(0, s.shipName());
    setText(1, s.inputDevice() ? s.inputDevice()->name() : vorn_common_qt::NoDataString);
    setText(2, s.sensorOffset() ? s.sensorOffset()->name() : vorn_common_qt::NoDataString);
    setBackground(3, s.shipColor());
}

vessel_t* dlgAuxiliaryVessels_t::item_t::vessel() const { return vessel_; }

// Compares the text of the tree's current sort column, or column 0 when the row is not in a tree.
// Sorting on column 3 therefore compares empty strings, and the row order is left undefined.
bool dlgAuxiliaryVessels_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column) < other.text(column);
}

struct dlgAuxiliaryVessels_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    // Buttons that act on the selected vessel; checkSelection enables or disables them as a group,
    // while removeAll depends only on the row count.
    std::vector<QPushButton*> rowButtons;
    QPushButton* removeAll = nullptr;
    std::unique_ptr<QMenu> menu;
    QSet<vessel_t*> followed;   // vessels whose settings changes reach the list
};

dlgAuxiliaryVessels_t::dlgAuxiliaryVessels_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgAuxiliaryVessels"));
    setWindowTitle(tr("Auxiliary Vessels"));
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("vesselsTreeWidget"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Name"), tr("Position Device"), tr("Primary Offset"), tr("Color")});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* add = buttons->addButton(tr("New"), QDialogButtonBox::ActionRole);
    d->menu = std::make_unique<QMenu>();
    // Each entry yields a dialog button and a menu action bound to the same slot, so the two stay
    // in step and both are enabled only through the rowButtons list.
    const struct { const char* text; void (dlgAuxiliaryVessels_t::*slot)(); } rowActions[] = {
        {"Settings", &dlgAuxiliaryVessels_t::vesselSettings},
        {"Shape", &dlgAuxiliaryVessels_t::vesselShape},
        {"Offsets", &dlgAuxiliaryVessels_t::vesselOffsets},
        {"Offset Positions", &dlgAuxiliaryVessels_t::vesselOffsetPositions},
        {"Delete", &dlgAuxiliaryVessels_t::deleteVessel},
    };
    for (const auto& a : rowActions) {
        QPushButton* button = buttons->addButton(tr(a.text), QDialogButtonBox::ActionRole);
        connect(button, &QPushButton::clicked, this, a.slot);
        d->rowButtons.push_back(button);
        // The separator is added to the menu only, just before Delete, setting it apart from the
        // editing actions.
        if (a.slot == &dlgAuxiliaryVessels_t::deleteVessel)
            d->menu->addSeparator();
        connect(d->menu->addAction(tr(a.text)), &QAction::triggered, this, a.slot);
    }
    d->removeAll = buttons->addButton(tr("Delete All"), QDialogButtonBox::ActionRole);
    d->tree->setContextMenu(d->menu.get());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree, 1);
    layout->addWidget(buttons);
    resize(764, 387);

    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(add, &QPushButton::clicked, this, &dlgAuxiliaryVessels_t::newVessel);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgAuxiliaryVessels_t::vesselSettings);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgAuxiliaryVessels_t::deleteAll);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgAuxiliaryVessels_t::checkSelection);
    connect(&shipManager_t::instance(), &shipManager_t::auxiliaryVesselsModified, this,
            &dlgAuxiliaryVessels_t::updateVesselsList);
    // The tree is still empty here, so every row button and Delete All start disabled.
    checkSelection();
    checkAnyVessels();
}

dlgAuxiliaryVessels_t::~dlgAuxiliaryVessels_t() { delete d; }

void dlgAuxiliaryVessels_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    // Column layout is stored under the dialog's output key with index -1 rather than the index
    // passed in.
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgAuxiliaryVessels_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

void dlgAuxiliaryVessels_t::updateVesselsList() {
    // Sorting is off while rows are added and is turned back on at the end, so the list is sorted
    // once. clear() deletes the old rows and drops the selection, which is why the button states
    // are checked again.
    d->tree->setSortingEnabled(false);
    d->tree->clear();
    for (vessel_t* v : shipManager_t::instance().auxiliaryVessels()) {
        d->tree->addTopLevelItem(new item_t(v));
        // Each vessel is connected only once; without this check every rebuild would add another
        // connection, and one settings change would trigger several rebuilds. The destroyed hook
        // removes the pointer, so a later vessel at the same address gets connected again.
        if (!d->followed.contains(v)) {
            d->followed.insert(v);
            connect(v, &vessel_t::settingsModified, this, &dlgAuxiliaryVessels_t::updateVesselsList);
            connect(v, &QObject::destroyed, this, [this, v] { d->followed.remove(v); });
        }
    }
    checkSelection();
    checkAnyVessels();
    d->tree->setSortingEnabled(true);
}

void dlgAuxiliaryVessels_t::checkSelection() {
    const bool selected = selectedVessel() != nullptr;
    for (QPushButton* b : d->rowButtons)
        b->setEnabled(selected);
}

void dlgAuxiliaryVessels_t::checkAnyVessels() { d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0); }

void dlgAuxiliaryVessels_t::newVessel() {
    if (!checkPassword())
        return;
    shipManager_t& ships = shipManager_t::instance();
    // The count names the vessel; after a deletion that name may be taken, so
    // the next free number is used instead.
    unsigned number = unsigned(ships.auxiliaryVessels().size());
    // A name counts as taken if isSameVesselName matches it against the primary vessel or any
    // auxiliary vessel.
    auto taken = [&ships](const QString& name) {
        if (ships.primaryVessel() && isSameVesselName(ships.primaryVessel()->shipName(), name))
            return true;
        for (const vessel_t* v : ships.auxiliaryVessels())
            if (isSameVesselName(v->shipName(), name))
                return true;
        return false;
    };
    // Example: vessels "Aux Vessel 0" and "Aux Vessel 2" give a count of 2. "Aux Vessel 2" is
    // taken, so the loop moves on to 3.
    while (taken(QStringLiteral("Aux Vessel %1").arg(number)))
        ++number;
    auto* vessel = new vessel_t(vesselAuxiliary);
    vesselSettings_t s(vessel->vesselSettings());
    s.setShipName(QStringLiteral("Aux Vessel %1").arg(number));
    vessel->setVesselSettings(s);
    // If the manager refuses the vessel, it is deleted here, and no settings dialog opens.
    if (!ships.addAuxiliaryVessel(vessel)) {
        delete vessel;
        return;
    }
    // A newly added vessel opens its settings action straight away, when it has one.
    if (QAction* settings = vessel->vesselSettingsAction())
        settings->trigger();
}

vessel_t* dlgAuxiliaryVessels_t::selectedVessel() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // Only the first selected row is used. The cast relies on updateVesselsList adding only item_t
    // rows.
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first())->vessel();
}

void dlgAuxiliaryVessels_t::vesselSettings() {
    // These four slots do nothing when no row is selected or the vessel lacks the matching action;
    // vesselSettings also serves a double-click.
    if (vessel_t* v = selectedVessel(); v && v->vesselSettingsAction())
        v->vesselSettingsAction()->trigger();
}

void dlgAuxiliaryVessels_t::vesselShape() {
    if (vessel_t* v = selectedVessel(); v && v->vesselShapeAction())
        v->vesselShapeAction()->trigger();
}

void dlgAuxiliaryVessels_t::vesselOffsets() {
    if (vessel_t* v = selectedVessel(); v && v->vesselOffsetsAction())
        v->vesselOffsetsAction()->trigger();
}

void dlgAuxiliaryVessels_t::vesselOffsetPositions() {
    if (vessel_t* v = selectedVessel(); v && v->vesselOffsetPositionsAction())
        v->vesselOffsetPositionsAction()->trigger();
}

void dlgAuxiliaryVessels_t::deleteVessel() {
    if (!checkPassword())
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Vessel"), tr("Do you really want to delete this vessel?")))
        return;
    if (vessel_t* v = selectedVessel())
        shipManager_t::instance().deleteAuxiliaryVessel(v->shipName());
}

void dlgAuxiliaryVessels_t::deleteAll() {
    if (!checkPassword())
        return;
    if (!operatorPrompts_t::current().question(tr("Delete All Vessels"),
                                               tr("Do you really want to delete all vessels?")))
        return;
    shipManager_t::instance().clearAuxiliaryVessels();
    // Buttons are re-evaluated here directly after the manager clears its list.
    checkSelection();
    checkAnyVessels();
}

}
