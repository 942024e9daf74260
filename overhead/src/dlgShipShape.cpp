/*
 * Lets the operator choose a vessel's hull outline, either a preset shape type or a custom list of
 * points edited in a tree, and draws the choice live on a map of a separate preview vessel. The
 * real vessel's settings and offsets flow into the preview through updateVesselSettings,
 * updateVesselOffsets and updateVesselInputOffsets. Edits reach the real vessel only through
 * submit, after the password check and validation. The tree is the working copy of the outline,
 * saveCustomShape copies it into d->custom while the custom type is selected, and drawShip pushes
 * the current choice into the preview after each change.
 */
#include <hestrel-overhead1/dlgShipShape.h>

#include <hestrel-overhead1/dlgShipPoint.h>
#include <hestrel-overhead1/map.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/shipShapeType.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/abstractTreeWidget.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace hestrel::overhead {

namespace {
// Zoom bounds are given to the view's setZoomLimits and reused by checkZoomConstraints to enable
// or disable the zoom buttons.
constexpr double minZoom = 0.0625;
constexpr double maxZoom = 8.0;
// The unit is read on every call, so row texts, imports and exports follow the current global
// setting.
vorn_common_qt::distanceUnit_t displayUnit() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
// A chosen file's folder is where the next file dialog starts.
void followFile(const QString& file) { QDir::setCurrent(QFileInfo(file).absolutePath()); }
}

// Each row owns its point in metres, since imports convert to metres and exports convert from
// them; column texts are derived from the point and never parsed back.
dlgShipShape_t::item_t::item_t(const QPointF& point_) : QTreeWidgetItem(0), point(point_) {}

// number is the 1-based row label, so rows must be relabelled after a deletion (see
// updatePointTree).
void dlgShipShape_t::item_t::updateTexts(int number) {
    setText(0, QString::number(number));
    setText(1, vorn_common_qt::distanceString(point.x(), displayUnit(), 2));
    setText(2, vorn_common_qt::distanceString(point.y(), displayUnit(), 2));
}

struct dlgShipShape_t::private_t {
    // One editor serves both Add and Edit; it is parented to this dialog, which deletes it through
    // Qt.
    dlgShipPoint_t* pointEditor = nullptr;
    // Owned here and deleted in the destructor; unapplied edits are drawn on this copy so the real
    // vessel stays unchanged until submit.
    vessel_t* preview = nullptr;
    map_t* map = nullptr;
    QVector<QPointF> custom;   // the custom outline as last taken from the list
    // Set by newPoint and cleared by editPoint; editPointDone reads it to decide between appending
    // a row and overwriting editing.
    bool adding = false;
    item_t* editing = nullptr;   // the row the editor was opened on by Edit
    // The menu has no Qt parent, so the unique_ptr owns it and the tree only borrows it.
    std::unique_ptr<QMenu> menu;
    QLabel* shapeLabel = nullptr;
    QComboBox* shape = nullptr;
    QGroupBox* pointsGroup = nullptr;
    hestrel::abstractTreeWidget_t* tree = nullptr;
    QPushButton *zoomIn = nullptr, *zoomOut = nullptr;
};

dlgShipShape_t::dlgShipShape_t(vessel_t& vessel) : vesselDialog_t(vessel), d(new private_t) {
    setObjectName(QStringLiteral("dlgShipShape"));
    setWindowTitle(tr("Ship Shape"));
    auto* mapGroup = new QGroupBox(this);
    mapGroup->setObjectName(QStringLiteral("mapGroupBox"));
    mapGroup->setMinimumWidth(400);
    auto* mapLayout = new QVBoxLayout(mapGroup);
    auto* zoomRow = new QHBoxLayout;
    d->zoomIn = new QPushButton(tr("Zoom In"), mapGroup);
    d->zoomIn->setObjectName(QStringLiteral("zoomInButton"));
    d->zoomOut = new QPushButton(tr("Zoom Out"), mapGroup);
    d->zoomOut->setObjectName(QStringLiteral("zoomOutButton"));
    zoomRow->addWidget(d->zoomIn);
    zoomRow->addWidget(d->zoomOut);
    mapLayout->addLayout(zoomRow);

    auto* typeGroup = new QGroupBox(tr("Ship Type"), this);
    auto* typeLayout = new QHBoxLayout(typeGroup);
    typeLayout->addWidget(new QLabel(tr("Ship Type:"), typeGroup));
    d->shapeLabel = new QLabel(typeGroup);
    d->shapeLabel->setObjectName(QStringLiteral("shapeLabel"));
    QFont bold = d->shapeLabel->font();
    bold.setBold(true);
    d->shapeLabel->setFont(bold);
    typeLayout->addWidget(d->shapeLabel);
    d->shape = new QComboBox(typeGroup);
    d->shape->setObjectName(QStringLiteral("shapeCombo"));
    typeLayout->addWidget(d->shape);

    d->pointsGroup = new QGroupBox(tr("Ship Points"), this);
    d->pointsGroup->setObjectName(QStringLiteral("pointsGroup"));
    auto* pointsLayout = new QVBoxLayout(d->pointsGroup);
    d->tree = new hestrel::abstractTreeWidget_t(d->pointsGroup);
    d->tree->setObjectName(QStringLiteral("treeWidget"));
    d->tree->setMinimumSize(275, 500);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Point"), tr("X"), tr("Y")});
    pointsLayout->addWidget(d->tree, 1);
    auto* pointButtons = new QHBoxLayout;
    QPushButton* add = new QPushButton(tr("Add"), d->pointsGroup);
    add->setObjectName(QStringLiteral("addButton"));
    QPushButton* edit = new QPushButton(tr("Edit"), d->pointsGroup);
    edit->setObjectName(QStringLiteral("editButton"));
    QPushButton* remove = new QPushButton(tr("Delete"), d->pointsGroup);
    remove->setObjectName(QStringLiteral("deleteButton"));
    for (QPushButton* b : {add, edit, remove})
        pointButtons->addWidget(b);
    pointsLayout->addLayout(pointButtons);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    QPushButton* importButton = buttons->addButton(tr("Import"), QDialogButtonBox::ActionRole);
    QPushButton* exportButton = buttons->addButton(tr("Export"), QDialogButtonBox::ActionRole);

    auto* side = new QVBoxLayout;
    side->addWidget(typeGroup);
    side->addWidget(d->pointsGroup, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(mapGroup, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(901, 733);

    d->pointEditor = new dlgShipPoint_t(this);
    // The preview starts as vesselInvalid and only shows the shape and offsets copied into it.
    d->preview = new vessel_t(vesselInvalid);
    d->map = new map_t(d->preview, mapLayout, map_t::gridRelative, this);
    // Panning is off and the vessel is pinned at the origin, so zoom alone frames the outline.
    d->map->view()->enablePan(false);
    d->map->view()->setZoomLimits(minZoom, maxZoom);
    d->map->setVesselPosition(lxgeodesy::coordXY_t(0, 0));
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));
    d->menu->addSeparator();
    QAction* deleteAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgShipShape_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &dlgShipShape_t::resetVesselSettings);
    // Switching the type refreshes the rows from a preset or from d->custom.
    connect(d->shape, &QComboBox::currentIndexChanged, this, &dlgShipShape_t::checkShipShapeType);
    connect(d->zoomIn, &QPushButton::clicked, d->map->view(), &lxgeoview::view_t::zoomIn);
    connect(d->zoomOut, &QPushButton::clicked, d->map->view(), &lxgeoview::view_t::zoomOut);
    connect(d->map->view(), &lxgeoview::view_t::zoomChanged, this, &dlgShipShape_t::checkZoomConstraints);
    connect(add, &QPushButton::clicked, this, &dlgShipShape_t::newPoint);
    connect(edit, &QPushButton::clicked, this, &dlgShipShape_t::editPoint);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgShipShape_t::editPoint);
    connect(remove, &QPushButton::clicked, this, &dlgShipShape_t::deletePoint);
    connect(importButton, &QPushButton::clicked, this, &dlgShipShape_t::importCustomPoints);
    connect(exportButton, &QPushButton::clicked, this, &dlgShipShape_t::exportPoints);
    // A point is applied only when the editor is accepted; cancelling leaves adding and editing
    // set, and the next newPoint or editPoint overwrites them.
    connect(d->pointEditor, &QDialog::accepted, this, &dlgShipShape_t::editPointDone);
    connect(&vessel, &vessel_t::settingsModified, this, &dlgShipShape_t::updateVesselSettings);
    connect(&vessel.offsetManager(), &offsetManager_t::offsetListChanged, this, &dlgShipShape_t::updateVesselOffsets);
    connect(&vessel.offsetManager(), &offsetManager_t::inputOffsetListChanged, this,
            &dlgShipShape_t::updateVesselInputOffsets);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgShipShape_t::updatePointTree);
    connect(editAction, &QAction::triggered, this, &dlgShipShape_t::editPoint);
    connect(deleteAction, &QAction::triggered, this, &dlgShipShape_t::deletePoint);

    // Combo rows are added in enum order, so a row index is used as a shipShapeType_t value
    // throughout.
    for (unsigned t = 0; t < shipShapeTypeCount; ++t)
        d->shape->addItem(shipShapeTypeString(shipShapeType_t(t)));
    updateVesselSettings();
    // setCurrentIndex emits no signal when the index is unchanged, so the rows and preview are
    // refreshed explicitly.
    checkShipShapeType();
}

// The map is deleted before the preview vessel it was built on.
dlgShipShape_t::~dlgShipShape_t() {
    delete d->map;
    delete d->preview;
    delete d;
}

vessel_t& dlgShipShape_t::previewVessel() const { return *d->preview; }
map_t* dlgShipShape_t::previewMap() const { return d->map; }

void dlgShipShape_t::saveSettings(lxconfig::config_t& cfg, int index) {
    vesselDialog_t::saveSettings(cfg, index);
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgShipShape_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    vesselDialog_t::loadSettings(cfg, index);
}

// Row order is the outline's vertex order.
QVector<QPointF> dlgShipShape_t::listedPoints() const {
    QVector<QPointF> points;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        points << static_cast<item_t*>(d->tree->topLevelItem(i))->point;
    return points;
}

void dlgShipShape_t::showPoints(const QVector<QPointF>& points) {
    // Cleared first because clear() deletes the row editing may point to.
    d->editing = nullptr;
    d->tree->clear();
    for (const QPointF& p : points)
        d->tree->addTopLevelItem(new item_t(p));
    updatePointTree();
}

void dlgShipShape_t::clearPoints() {
    d->editing = nullptr;
    d->tree->clear();
}

void dlgShipShape_t::checkShipShapeType() {
    const int index = d->shape->currentIndex();
    // Points can be edited only for the custom type; preset rows are shown read-only.
    d->pointsGroup->setEnabled(index == shipShapeCustom);
    // A vessel without custom points starts its custom outline from the preset shown.
    if (index == shipShapeCustom && d->custom.isEmpty())
        return;
    // Example: choosing a preset lists shipPointsFromType for it; choosing custom again lists
    // d->custom, not the preset rows.
    showPoints(index == shipShapeCustom ? d->custom : shipPointsFromType(shipShapeType_t(index)));
    drawShip();
}

// Starts from the preview's own settings so only the type and, for custom, the listed points
// change; presets are drawn from their type.
void dlgShipShape_t::drawShip() {
    vesselSettings_t s(d->preview->vesselSettings());
    const int index = d->shape->currentIndex();
    if (index == shipShapeCustom)
        s.setPoints(listedPoints());
    s.setShipShapeType(shipShapeType_t(index));
    d->preview->setVesselSettings(s);
}

void dlgShipShape_t::saveCustomShape() {
    // Only while custom is selected, so preset rows never overwrite the custom outline.
    if (d->shape->currentIndex() == shipShapeCustom)
        d->custom = listedPoints();
}

// Points are copied only for a custom vessel, because presets are drawn from the type alone.
void dlgShipShape_t::previewVesselShape() {
    const vesselSettings_t& vs = vessel().vesselSettings();
    vesselSettings_t s(d->preview->vesselSettings());
    s.setShipShapeType(vs.shipShapeType());
    if (vs.shipShapeType() == shipShapeCustom)
        s.setPoints(vs.shipPoints());
    d->preview->setVesselSettings(s);
}

// Runs on the real vessel's settingsModified, so any change there discards unapplied edits here
// through resetVesselSettings.
void dlgShipShape_t::updateVesselSettings() {
    const vesselSettings_t& vs = vessel().vesselSettings();
    previewVesselShape();
    setWindowTitle(tr("Ship Shape (%1)").arg(vs.shipName()));
    // The label shows the applied type; the combo holds the pending choice.
    d->shapeLabel->setText(shipShapeTypeString(vs.shipShapeType()));
    updateVesselOffsets();
    resetVesselSettings();
}

// For a preset, setCurrentIndex refreshes the rows through the combo signal if the index changed;
// a custom vessel is loaded directly below.
void dlgShipShape_t::resetVesselSettings() {
    const vesselSettings_t& vs = vessel().vesselSettings();
    previewVesselShape();
    d->shape->setCurrentIndex(int(vs.shipShapeType()));
    if (vs.shipShapeType() == shipShapeCustom) {
        // The combo is already on custom, so saveCustomShape accepts the rows; showPoints runs
        // first so d->custom is taken from the vessel's points.
        showPoints(vs.shipPoints());
        saveCustomShape();
        drawShip();
    }
}

void dlgShipShape_t::updateVesselOffsets() {
    offsetManager_t& offsets = d->preview->offsetManager();
    offsets.setOffsets(vessel().offsetManager().offsets());
    offsets.triggerSignal();
    // The preview has no live heading: it draws the vessel bow up, offsets included.
    for (offset_t* o : offsets.offsets())
        o->calculateAdjustedOffsets(0, 0, 0);
}

void dlgShipShape_t::updateVesselInputOffsets() {
    offsetManager_t& offsets = d->preview->offsetManager();
    offsets.setInputOffsets(vessel().offsetManager().inputOffsets());
    for (offset_t* o : offsets.inputOffsets())
        o->calculateAdjustedOffsets(0, 0, 0);
}

// Example: with a zoom step of 2, Zoom In stays enabled while scale is at least 0.125 and Zoom Out
// while it is at most 4.
void dlgShipShape_t::checkZoomConstraints(double scale) {
    const double step = d->map->view()->zoomStep();
    d->zoomIn->setEnabled(minZoom * step <= scale);
    d->zoomOut->setEnabled(scale <= maxZoom / step);
}

// Relabels every row and reformats its coordinates, used after deletions and when the distance
// unit changes.
void dlgShipShape_t::updatePointTree() {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        static_cast<item_t*>(d->tree->topLevelItem(i))->updateTexts(i + 1);
}

// The editor is opened with show(), so it is non-modal and the tree can change while it is open.
void dlgShipShape_t::newPoint() {
    d->adding = true;
    d->editing = nullptr;
    d->pointEditor->setPoint(QPointF(0, 0));
    d->pointEditor->show();
}

// Acts on the selected row, whichever of button, double click or context menu triggered it.
void dlgShipShape_t::editPoint() {
    item_t* item = selectedItem();
    if (!item)
        return;
    d->adding = false;
    d->editing = item;
    d->pointEditor->setPoint(item->point);
    d->pointEditor->show();
}

void dlgShipShape_t::editPointDone() {
    if (d->adding) {
        auto* item = new item_t(d->pointEditor->newPoint());
        d->tree->addTopLevelItem(item);
        // The appended row's label is the new row count.
        item->updateTexts(d->tree->topLevelItemCount());
    } else if (d->editing) {
        d->editing->point = d->pointEditor->newPoint();
        // The label is recomputed from the row's current position, which may have shifted since
        // Edit.
        d->editing->updateTexts(d->tree->indexOfTopLevelItem(d->editing) + 1);
    }
    saveCustomShape();
    drawShip();
}

void dlgShipShape_t::deletePoint() {
    item_t* item = selectedItem();
    if (!item)
        return;
    // Declining the prompt leaves the rows and the preview untouched.
    if (!operatorPrompts_t::current().question(tr("Delete Point"), tr("Do you really want to delete this point?")))
        return;
    // Cleared so a pending Edit cannot write into the freed row.
    if (d->editing == item)
        d->editing = nullptr;
    delete item;
    // Example: deleting row 2 of 4 relabels former rows 3 and 4 as 2 and 3.
    updatePointTree();
    saveCustomShape();
    drawShip();
}

void dlgShipShape_t::submit() {
    if (!checkPassword())
        return;
    vesselSettings_t s(vessel().vesselSettings());
    const int index = d->shape->currentIndex();
    vorn_common_qt_gui::errorText_t errors;
    if (index == shipShapeCustom) {
        saveCustomShape();
        // Example: a custom outline with 2 rows adds an error, and reportValidation stops before
        // the vessel is changed.
        if (d->custom.size() < 3)
            errors << tr("Custom Ship Shape must have at least 3 points.") << "\n";
        s.setPoints(d->custom);
    }
    // For a preset only the type changes; the vessel's stored points are left as they were.
    s.setShipShapeType(shipShapeType_t(index));
    if (!reportValidation(errors))
        return;
    vessel().setVesselSettings(s);
    emit configurationModified();
}

void dlgShipShape_t::importCustomPoints() {
    auto& prompts = operatorPrompts_t::current();
    const QString fileName =
        prompts.chooseFile(tr("Import Custom Shape Points"), tr("CSV Files (*.csv);;All Files (*)"), false);
    if (fileName.isEmpty())
        return;
    // The chosen file's folder becomes the next dialog's start.
    followFile(fileName);
    QStringList errors;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors << tr("Failed to open the file for reading\n");
    } else {
        // Valid lines are kept even when other lines fail, and they replace the previous custom
        // outline.
        d->custom = readOutlineCsv(file, displayUnit(), errors);
        // If custom is already selected no index change fires, so the rows are refreshed directly;
        // otherwise selecting custom refreshes them through the combo signal.
        if (d->shape->currentIndex() == shipShapeCustom)
            checkShipShapeType();
        else
            d->shape->setCurrentIndex(shipShapeCustom);
    }
    if (errors.isEmpty()) {
        prompts.information(tr("Successfully Imported Points"), tr("Successfully imported all points"));
        return;
    }
    QString list;
    for (const QString& e : errors)
        list += e.endsWith('\n') ? e : e + '\n';
    prompts.warning(tr("Error(s) Importing Points"), tr("The following errors occurred during import:\n\n%1").arg(list));
}

QVector<QPointF> dlgShipShape_t::readOutlineCsv(QIODevice& file, vorn_common_qt::distanceUnit_t unit,
                                                QStringList& errors) {
    QVector<QPointF> points;
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        const QStringList fields = in.readLine().split(',');
        if (fields.size() != 2) {
            errors << tr("%1: Incorrect number of fields").arg(number);
            continue;
        }
        bool xOk = false, yOk = false;
        const double x = fields[0].toDouble(&xOk);
        const double y = fields[1].toDouble(&yOk);
        // "inf" and "nan" read as numbers but are no outline point.
        xOk = xOk && std::isfinite(x);
        yOk = yOk && std::isfinite(y);
        if (!xOk)
            errors << tr("%1: Invalid x coordinate").arg(number);
        if (!yOk)
            errors << tr("%1: Invalid y coordinate").arg(number);
        if (xOk && yOk)
            points << QPointF(vorn_common_qt::convertDistance(x, unit, vorn_common_qt::distanceMetres),
                              vorn_common_qt::convertDistance(y, unit, vorn_common_qt::distanceMetres));
    }
    return points;
}

// Writes one "x,y" line per row in the display unit with 2 decimals, the format readOutlineCsv
// reads back in the same unit.
void dlgShipShape_t::exportPoints() {
    auto& prompts = operatorPrompts_t::current();
    const QString fileName = prompts.chooseFile(tr("Export Shape Points"), tr("CSV file (*.csv);;All Files (*)"), true);
    if (fileName.isEmpty())
        return;
    followFile(fileName);
    QByteArray text;
    const auto unit = displayUnit();
    for (const QPointF& p : listedPoints())
        text += QString::number(vorn_common_qt::convertDistance(p.x(), vorn_common_qt::distanceMetres, unit), 'f', 2)
                    .toUtf8() +
                ',' +
                QString::number(vorn_common_qt::convertDistance(p.y(), vorn_common_qt::distanceMetres, unit), 'f', 2)
                    .toUtf8() +
                '\n';
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        prompts.warning(tr("Failed to Export Points"),
                        tr("There was an error exporting the points to\n%1\nPlease check the permissions and try again")
                            .arg(fileName));
        return;
    }
    prompts.information(tr("Successfully Exported Points"), tr("Successfully exported points to\n%1").arg(fileName));
}

void dlgShipShape_t::keyPressEvent(QKeyEvent* event) {
    // The Delete key deletes the selected point, with its prompt, instead of reaching the base
    // handler.
    if (event->key() == Qt::Key_Delete) {
        deletePoint();
        return;
    }
    vesselDialog_t::keyPressEvent(event);
}

void dlgShipShape_t::hideEvent(QHideEvent* event) {
    // The non-modal point editor is closed with the dialog so it cannot apply a point to a hidden
    // dialog.
    d->pointEditor->close();
    vesselDialog_t::hideEvent(event);
}

dlgShipShape_t::item_t* dlgShipShape_t::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // Only the first selected row is used; null when nothing is selected.
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

}
