/*
 * Lists the point manager's points in a sortable tree and lets the operator stage new points,
 * edits and deletions that reach the manager only on Apply. Each row owns a surveyRow_t that holds
 * a working copy of its point and the made and deleted flags. rowFill_t fills the tree from the
 * stored points and calls rowsFilled when it finishes; complete() is called first wherever every
 * row must be present. The details dialog edits copies of the rows recorded in targets, and
 * editPointAccepted writes its result back into those rows. Every list, current-point or
 * display-format change rebuilds the tree and drops staged changes, except while submit is writing
 * to the manager.
 */
#include <hestrel-overhead1/dlgPoints.h>

#include <hestrel-overhead1/dlgPointDetails.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>

#include "rowFill.h"
#include "surveyRows.h"

#include <hestrel1/abstractTreeWidget.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

// made is false for rows the fill builds from stored points and true for a point created in this
// dialog (see editPointAccepted).
dlgPoints_t::item_t::item_t(const point_t& point, bool made)
    : QTreeWidgetItem(0), row_(std::make_unique<surveyRow_t<point_t>>(point, made)) {
    updateTexts();
}

dlgPoints_t::item_t::~item_t() = default;

surveyRow_t<point_t>& dlgPoints_t::item_t::row() { return *row_; }
const surveyRow_t<point_t>& dlgPoints_t::item_t::row() const { return *row_; }
const point_t& dlgPoints_t::item_t::point() const { return row_->copy; }

// Refreshes all eight columns from the row's copy rather than from the stored point, so staged
// edits show at once. A NoGo point shows the no-data string for watch circle and joined point, and
// shows its warn distance over its alert distance in column 7. Any other type shows the no-data
// string in column 7. A row marked deleted is hidden but stays in the tree until Apply.
void dlgPoints_t::item_t::updateTexts() {
    const point_t& p = row_->copy;
    const bool noGo = p.type() == pointNoGo;
    const QString& none = vorn_common_qt::NoDataString;
    setText(0, p.name());
    setText(1, surveyText::latLon(p.displayPosition()));
    setText(2, surveyText::northEast(p.projectedPosition()));
    setText(3, pointTypeString(pointType_t(p.type())));
    setText(4, surveyText::yesNo(p.isVisible()));
    setText(5, noGo ? none : surveyText::distance(p.watchCircle(), 2));
    setText(6, noGo ? none : surveyText::yesNo(p.joinedPoint()));
    setText(7, noGo ? surveyText::distance(p.noGoWarnDistance(), 2) + QLatin1Char('\n') +
                          surveyText::distance(p.noGoAlertDistance(), 2)
                    : none);
    setHidden(row_->deleted);
}

// Compares the working copies in the current sort column. A non-item_t row falls back to Qt's text
// comparison.
bool dlgPoints_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o)
        return QTreeWidgetItem::operator<(other);
    const point_t& a = point();
    const point_t& b = o->point();
    // An item not yet in a tree sorts as if by column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    bool less = false;
    // lessInLeadingColumn is asked first; when it returns true, its result in less decides.
    if (lessInLeadingColumn(column, a, b, less))
        return less;
    switch (column) {
    case 3: return a.type() < b.type();
    case 4: return a.isVisible() < b.isVisible();
    case 5: return a.watchCircle() < b.watchCircle();
    case 6: return a.joinedPoint() < b.joinedPoint();
    // The alert distances are passed as the first pair and the warn distances as the second.
    case 7: return surveyText::lessByTwo(a.noGoAlertDistance(), b.noGoAlertDistance(), a.noGoWarnDistance(), b.noGoWarnDistance());
    default: return QTreeWidgetItem::operator<(other);
    }
}

// Per-dialog state behind d.
struct dlgPoints_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgPointDetails_t* details = nullptr;
    QPushButton *add = nullptr, *edit = nullptr, *center = nullptr, *remove = nullptr, *removeAll = nullptr;
    std::unique_ptr<QMenu> menu;
    // True only inside submit, so that list-change signals the manager emits while it is being
    // written do not rebuild the tree under the apply.
    bool submitting = false;
    // The rows the open editor edits, in the order of its points; emptied by a rebuild.
    QList<item_t*> targets;
    rowFill_t* fill = nullptr;
    // The stored point an open editor shows, to follow into the rebuilt list.
    QString shown;
};

dlgPoints_t::dlgPoints_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgPoints"));
    setWindowTitle(tr("Points"));
    auto* listGroup = new QGroupBox(this);
    d->tree = new hestrel::abstractTreeWidget_t(listGroup);
    d->tree->setObjectName(QStringLiteral("pointsTreeWidget"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setFocusPolicy(Qt::WheelFocus);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Point"), tr("Position"), tr("Northing/Easting"), tr("Type"), tr("Visible"),
                              tr("Watch Circle"), tr("Joined Point"), tr("NoGo Warn/Alert")});
    // Sorting uses item_t::operator< for every row the tree holds.
    d->tree->setSortingEnabled(true);
    (new QVBoxLayout(listGroup))->addWidget(d->tree);

    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel,
                                         buttonGroup);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto action = [buttons](const QString& text, const char* name) {
        QPushButton* b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    d->add = action(tr("New"), "newButton");
    d->edit = action(tr("Edit"), "editButton");
    d->center = action(tr("Center Map"), "centerMapButton");
    d->remove = action(tr("Delete"), "deleteButton");
    d->removeAll = action(tr("Delete All"), "deleteAllButton");
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addWidget(buttonGroup);
    resize(768, 423);

    d->details = new dlgPointDetails_t(this);
    // Each stored point becomes a row with made false, and rowsFilled runs after every fill.
    d->fill = new rowFill_t(
        this, d->tree, rowFill_t::points,
        [](corePoint_t* p) { return new item_t(*static_cast<point_t*>(p), false); }, [this] { rowsFilled(); });
    // The menu is owned here, not by a Qt parent; the tree only uses it.
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));
    QAction* centerAction = d->menu->addAction(tr("Center Map"));
    d->menu->addSeparator();
    QAction* deleteAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgPoints_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgPoints_t::updatePointsList);
    connect(d->add, &QPushButton::clicked, this, &dlgPoints_t::newPoint);
    // The no-argument overload works on the selection; the QString overload at 153 serves the
    // manager's request to edit a point by name.
    connect(d->edit, &QPushButton::clicked, this, qOverload<>(&dlgPoints_t::editPoint));
    connect(editAction, &QAction::triggered, this, qOverload<>(&dlgPoints_t::editPoint));
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, qOverload<>(&dlgPoints_t::editPoint));
    connect(d->center, &QPushButton::clicked, this, &dlgPoints_t::centerOnPoint);
    connect(centerAction, &QAction::triggered, this, &dlgPoints_t::centerOnPoint);
    connect(d->remove, &QPushButton::clicked, this, &dlgPoints_t::deletePoint);
    connect(deleteAction, &QAction::triggered, this, &dlgPoints_t::deletePoint);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgPoints_t::deleteAll);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgPoints_t::checkSelection);
    connect(d->details, &QDialog::accepted, this, &dlgPoints_t::editPointAccepted);
    connect(d->details, &dlgPointDetails_t::setPointRequest, this, &overheadDialog_t::setPointRequest);
    connect(d->details, &dlgPointDetails_t::cancelPointRequest, this, &overheadDialog_t::cancelPointRequest);
    pointManager_t& points = pointManager_t::instance();
    // Each of these connections rebuilds the list through updatePointsList, which discards rows
    // staged since the last Apply.
    connect(&points, &pointManager_t::pointListChanged, this, &dlgPoints_t::updatePointsList);
    connect(&points, &pointManager_t::editPoint, this, qOverload<const QString&>(&dlgPoints_t::editPoint));
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgPoints_t::updatePointsList);
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this, &dlgPoints_t::updatePointsList);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this, &dlgPoints_t::updatePointsList);
    checkSelection();
    checkAnyPoints();
}

dlgPoints_t::~dlgPoints_t() {
    // Runs before d is freed, because the slots connected in the constructor dereference d.
    disconnectChildren(this);
    delete d;
}

dlgPointDetails_t* dlgPoints_t::detailsDialog() const { return d->details; }

void dlgPoints_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    // The column layout goes under a key that does not depend on index; loading reads it before
    // the base settings.
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgPoints_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

// Example: the editor is open on stored point "A", so shown becomes "A". After the refill,
// rowsFilled finds A's new row, makes it the only target and reloads the editor from it. With a
// new point or several points open, shown stays empty and targets stay empty, so OK on several
// points then warns instead of writing into rows that no longer exist.
void dlgPoints_t::updatePointsList() {
    if (d->submitting)
        return;
    // An open editor of one stored point follows it by name into the new list;
    // the editor's copy keeps that name until OK, also through several rebuilds.
    d->shown.clear();
    if (d->details->isVisible() && !d->details->newPoint() && d->details->points().size() == 1)
        d->shown = d->details->points().front().name();
    d->targets.clear();
    d->fill->refill();
}

void dlgPoints_t::rowsFilled() {
    checkSelection();
    checkAnyPoints();
    // When the followed name is gone from the rebuilt list, targets stay empty.
    if (item_t* item = d->shown.isEmpty() ? nullptr : findItemByName(d->shown)) {
        d->targets = {item};
        d->details->setPoints({item->point()}, false);
    }
}

void dlgPoints_t::checkAnyPoints() {
    // Rows set aside by "Delete All" still count until the rebuild, as hidden ones did.
    d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0 || !d->fill->setAside().empty());
}

// Edit and Delete are enabled for exactly one row, or for several that include no NoGo point.
// Example: three rows with one NoGo among them disables both. Center Map needs exactly one row
// whose position passes the same two tests centerOnPoint applies.
void dlgPoints_t::checkSelection() {
    const QList<item_t*> selected = selectedItems();
    bool noGoAmong = false;
    for (const item_t* item : selected)
        noGoAmong = noGoAmong || item->point().type() == pointNoGo;
    const bool one = selected.size() == 1;
    const bool editable = one || (selected.size() > 1 && !noGoAmong);
    d->edit->setEnabled(editable);
    d->remove->setEnabled(editable);
    d->center->setEnabled(one && surveyText::inRange(selected.front()->point().position()) &&
                          surveyText::isSet(selected.front()->point().projectedPosition()));
}

// targets keeps the rows in the same order as the copies handed to the editor, so
// editPointAccepted can pair edited[i] with targets[i].
void dlgPoints_t::openEditor(const QList<item_t*>& rows) {
    QVector<point_t> points;
    for (const item_t* item : rows)
        points.push_back(item->point());
    d->targets = rows;
    d->details->setPoints(points, false);
    d->details->show();
}

// No row is targeted: on OK the new point is added as a fresh row, not written into an existing
// one.
void dlgPoints_t::newPoint() {
    d->targets.clear();
    d->details->setPoints({point_t()}, true);
    d->details->show();
}

// An unknown name is ignored. The dialog is shown and the row made current before the editor opens
// on it.
void dlgPoints_t::editPoint(const QString& name) {
    item_t* item = findItemByName(name);
    if (!item)
        return;
    d->tree->setCurrentItem(item);
    show();
    openEditor({item});
}

void dlgPoints_t::editPoint() {
    const QList<item_t*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // A double-click or the context menu reaches this even while the Edit button is disabled, so
    // the NoGo rule is checked again here.
    if (selected.size() > 1)
        for (const item_t* item : selected)
            if (item->point().type() == pointNoGo) {
                operatorPrompts_t::current().warning(tr("Invalid Selection"),
                                                     tr("NoGo points can only be edited one at a time"));
                return;
            }
    openEditor(selected);
}

// A new point becomes a made row; its name is not checked here, and submit reports any name the
// manager refuses. For stored points, each edited copy goes to the row at the same index. The loop
// stops at the shorter list, so surplus entries on either side are skipped.
void dlgPoints_t::editPointAccepted() {
    const QVector<point_t>& edited = d->details->points();
    if (d->details->newPoint()) {
        if (!edited.isEmpty())
            d->tree->addTopLevelItem(new item_t(edited.front(), true));
        checkAnyPoints();
        return;
    }
    // Empty targets here means a rebuild ran while the editor was open and could not follow its
    // rows.
    if (d->targets.isEmpty()) {
        operatorPrompts_t::current().warning(
            tr("Points Changed"),
            tr("The points list was reloaded while the editor was open.  The edit was not applied."));
        return;
    }
    for (qsizetype i = 0; i < d->targets.size() && i < edited.size(); ++i) {
        d->targets[i]->row().takeEdit(edited[i]);
        d->targets[i]->updateTexts();
    }
    checkAnyPoints();
}

// Only the first selected row is used.
void dlgPoints_t::centerOnPoint() {
    const QList<item_t*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    const point_t& p = selected.front()->point();
    // Same tests as the Center Map button's enable rule.
    if (surveyText::inRange(p.position()) && surveyText::isSet(p.projectedPosition())) {
        emit setMapCenter(p.position());
        return;
    }
    operatorPrompts_t::current().warning(
        tr("Invalid Position Coordinates"),
        tr("The position of the selected point is invalid in this coordinate system and cannot be centered on."));
}

// Rows are only marked deleted and hidden; the stored points go only on Apply. The Delete key also
// reaches this through keyPressEvent.
void dlgPoints_t::deletePoint() {
    const QList<item_t*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Point(s)"),
                                               selected.size() == 1 ? tr("Do you really want to delete this point?")
                                                                    : tr("Do you really want to delete these points?")))
        return;
    markSurveyItemsDeleted(selected);
    checkSelection();
    checkAnyPoints();
}

void dlgPoints_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Points"), tr("Do you really want to delete all points?")))
        return;
    // The rows rowFill_t sets aside are marked deleted; checkAnyPoints still counts them, so
    // Delete All stays enabled until a rebuild.
    markSurveyRowsDeleted<item_t>(d->fill->setAsideAll());
    checkSelection();
    checkAnyPoints();
}

// Writes the staged rows to the point manager. The fill is completed so every row takes part, and
// the set-aside rows are included with the tree's rows. applySurveyRows compares them with the
// stored points, sends removals to deletePoints and additions to addPoint, and returns the names
// it could not add. The points are then saved. submitting is cleared before triggerSignal, so a
// list change signalled from there rebuilds the tree from the stored points.
void dlgPoints_t::submit() {
    pointManager_t& manager = pointManager_t::instance();
    // While a load or an import replaces the list, the rows may mirror a list about to go.
    auto busy = [this, &manager] {
        if (!manager.isThreadRunning())
            return false;
        operatorPrompts_t::current().warning(
            tr("Points Busy"), tr("The points are being loaded or imported.  Please apply again when that has finished."));
        return true;
    };
    // busy is asked again after the password prompt, since a load or import can start while the
    // prompt is open.
    if (busy() || !checkPassword() || busy())
        return;
    d->fill->complete();
    d->submitting = true;
    const QStringList refused = applySurveyRows<point_t>(
        surveyRowsOf<point_t, item_t>(d->tree, d->fill->setAside()), manager.points(),
        [&](const std::vector<point_t*>& gone) { manager.deletePoints(gone); },
        [&](const point_t& p) { return manager.addPoint(p); });
    manager.savePoints();
    d->submitting = false;
    manager.triggerSignal();
    emit projectConfigurationModified();
    if (!refused.isEmpty())
        operatorPrompts_t::current().warning(tr("Points Not Added"),
                                             tr("A point of this name already exists: %1").arg(refused.join(", ")));
}

// The editor sees map points first, then the base dialog.
void dlgPoints_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    d->details->receiveMapPoint(point);
    overheadDialog_t::receiveMapPoint(point);
}

void dlgPoints_t::handleSetPointRequest() {
    d->details->handleSetPointRequest();
    overheadDialog_t::handleSetPointRequest();
}

void dlgPoints_t::handleCancelPointRequest() {
    d->details->handleCancelPointRequest();
    overheadDialog_t::handleCancelPointRequest();
}

// Delete is consumed here and handled like the Delete button; other keys go to the base dialog.
void dlgPoints_t::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        deletePoint();
        return;
    }
    overheadDialog_t::keyPressEvent(event);
}

// Hiding this dialog also closes the point editor.
void dlgPoints_t::hideEvent(QHideEvent* event) {
    d->details->close();
    overheadDialog_t::hideEvent(event);
}

// Completes the fill first, so a name is found even in a row not yet built; this is why a const
// lookup can change the tree.
dlgPoints_t::item_t* dlgPoints_t::findItemByName(const QString& name) const {
    d->fill->complete();
    return findSurveyItem<item_t>(d->tree, name);
}

bool dlgPoints_t::doesNameExist(const QString& name) const { return findItemByName(name) != nullptr; }

QList<dlgPoints_t::item_t*> dlgPoints_t::selectedItems() const { return selectedTreeItems<item_t>(d->tree); }

}
