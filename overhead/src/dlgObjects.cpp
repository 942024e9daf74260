/*
 * A dialog that lists the object manager's objects in a sortable tree and lets the operator add,
 * edit, delete and center on them as staged changes, written back only on Apply. Each row owns a
 * surveyRow_t holding a copy of its object and a deleted flag. Edits accepted in the
 * dlgObjectDetails_t editor go into that copy, and deletions hide the row. rowFill_t rebuilds the
 * rows when the manager's list or the current point changes, and rowsFilled re-binds an open
 * editor by name. Map-pick traffic passes through to the editor and the base dialog.
 */
#include <hestrel-overhead1/dlgObjects.h>

#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/dlgObjectDetails.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>

#include "rowFill.h"
#include "surveyRows.h"

#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/textColorForBackground.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

// made is passed to the row: true for rows created from the editor, false for rows filled from the
// manager.
dlgObjects_t::item_t::item_t(const object_t& object, bool made)
    : QTreeWidgetItem(0), row_(std::make_unique<surveyRow_t<object_t>>(object, made)) {
    updateTexts();
}

dlgObjects_t::item_t::~item_t() = default;

surveyRow_t<object_t>& dlgObjects_t::item_t::row() { return *row_; }
const surveyRow_t<object_t>& dlgObjects_t::item_t::row() const { return *row_; }
const object_t& dlgObjects_t::item_t::object() const { return row_->copy; }

// Column 3 has no text, only the object's colour as background; a deleted row is hidden rather
// than taken out of the tree.
void dlgObjects_t::item_t::updateTexts() {
    const object_t& o = row_->copy;
    setText(0, o.name());
    setText(1, surveyText::latLon(o.displayPosition()));
    setText(2, surveyText::northEast(o.projectedPosition()));
    setText(3, QString());
    setBackground(3, o.color());
    setText(4, objectTypeString(objectType_t(o.type())));
    setText(5, surveyText::yesNo(o.isVisible()));
    setText(6, QString::number(o.points().size()));
    setText(7, surveyText::yesNo(o.isPolyline()));
    setText(8, QString::number(o.lineWidth()));
    setHidden(row_->deleted);
}

// Rows sort by typed values, not by text; for example, a point count of 9 sorts before 10, whereas
// text would put "10" first.
bool dlgObjects_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o)
        return QTreeWidgetItem::operator<(other);
    const object_t& a = object();
    const object_t& b = o->object();
    // A row outside a tree compares as column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    bool less = false;
    // Columns that lessInLeadingColumn handles are decided there; the switch covers the rest.
    if (lessInLeadingColumn(column, a, b, less))
        return less;
    switch (column) {
    // Colours compare by their name string.
    case 3: return a.color().name() < b.color().name();
    case 4: return a.type() < b.type();
    case 5: return a.isVisible() < b.isVisible();
    case 6: return a.points().size() < b.points().size();
    case 7: return a.isPolyline() < b.isPolyline();
    case 8: return a.lineWidth() < b.lineWidth();
    default: return QTreeWidgetItem::operator<(other);
    }
}

struct dlgObjects_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgObjectDetails_t* details = nullptr;
    QPushButton *add = nullptr, *edit = nullptr, *center = nullptr, *remove = nullptr, *removeAll = nullptr;
    // The context menu has no parent widget, so it is owned here.
    std::unique_ptr<QMenu> menu;
    // True for the whole of submit, so change signals the manager emits while applying do not
    // rebuild the rows mid-apply.
    bool applying = false;
    // The row the open editor edits; null for a new object or after a rebuild.
    item_t* target = nullptr;
    // The name of the row the editor was opened on.
    QString boundName;
    rowFill_t* fill = nullptr;
    // The stored object an open editor shows, to follow into the rebuilt list.
    QString shown;
};

dlgObjects_t::dlgObjects_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgObjects"));
    setWindowTitle(tr("Objects"));
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("objectsTreeWidget"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setFocusPolicy(Qt::WheelFocus);
    // Cells are never edited in place; all editing goes through the details dialog.
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    // Several rows may be selected for deletion; edit and center need exactly one.
    d->tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->header()->setCascadingSectionResizes(true);
    d->tree->header()->setDefaultSectionSize(120);
    d->tree->setDefaultSectionSizeAsLeast(true);
    d->tree->header()->setHighlightSections(false);
    d->tree->header()->setStretchLastSection(true);
    d->tree->setHeaderLabels({tr("Object Name"), tr("Center Position"), tr("Center Northing/Easting"), tr("Color"),
                              tr("Type"), tr("Visible"), tr("Number of Points"), tr("Polyline"), tr("Line Width")});
    d->tree->setSortingEnabled(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel | QDialogButtonBox::Reset,
                                         this);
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree, 1);
    layout->addWidget(buttons);
    resize(744, 423);

    d->details = new dlgObjectDetails_t(this);
    // Each stored object becomes a row built with made false; rowsFilled runs once the fill is
    // done.
    d->fill = new rowFill_t(
        this, d->tree, rowFill_t::objects,
        [](corePoint_t* o) { return new item_t(*static_cast<object_t*>(o), false); }, [this] { rowsFilled(); });
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));
    QAction* centerAction = d->menu->addAction(tr("Center Map"));
    d->menu->addSeparator();
    QAction* deleteAction = d->menu->addAction(tr("Delete"));
    d->tree->setContextMenu(d->menu.get());

    connect(d->add, &QPushButton::clicked, this, &dlgObjects_t::newObject);
    connect(d->edit, &QPushButton::clicked, this, qOverload<>(&dlgObjects_t::editObject));
    // A double click edits the current selection, not the clicked item passed by the signal.
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, qOverload<>(&dlgObjects_t::editObject));
    connect(editAction, &QAction::triggered, this, qOverload<>(&dlgObjects_t::editObject));
    connect(d->center, &QPushButton::clicked, this, &dlgObjects_t::centerOnObject);
    connect(centerAction, &QAction::triggered, this, &dlgObjects_t::centerOnObject);
    connect(d->remove, &QPushButton::clicked, this, &dlgObjects_t::deleteObject);
    connect(deleteAction, &QAction::triggered, this, &dlgObjects_t::deleteObject);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgObjects_t::deleteAll);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgObjects_t::checkSelection);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgObjects_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgObjects_t::updateObjectsList);
    connect(d->details, &QDialog::accepted, this, &dlgObjects_t::editObjectAccepted);
    // The editor's pick requests are forwarded through this dialog's own signals.
    connect(d->details, &dlgObjectDetails_t::setPointRequest, this, &overheadDialog_t::setPointRequest);
    connect(d->details, &dlgObjectDetails_t::cancelPointRequest, this, &overheadDialog_t::cancelPointRequest);
    objectManager_t& objects = objectManager_t::instance();
    // Each of these triggers a full rebuild that discards any unapplied row changes.
    connect(&objects, &objectManager_t::objectListChanged, this, &dlgObjects_t::updateObjectsList);
    connect(&objects, &objectManager_t::editObject, this, qOverload<const QString&>(&dlgObjects_t::editObject));
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgObjects_t::updateObjectsList);
    // The buttons start out matching an empty selection and the current row count.
    checkSelection();
    checkAnyObjects();
}

dlgObjects_t::~dlgObjects_t() {
    disconnectChildren(this);
    delete d;
}

dlgObjectDetails_t* dlgObjects_t::detailsDialog() const { return d->details; }

void dlgObjects_t::updateObjectsList() {
    if (d->applying)
        return;
    // An open editor of a stored object follows it by name into the new list,
    // also through several rebuilds; its own copy may carry a typed name.
    const QString shown = d->details->isVisible() && !d->details->newObject() ? d->boundName : QString();
    d->shown = shown;
    // The old rows are about to be destroyed, so the raw pointer is dropped; rowsFilled sets it
    // again if the name is still found.
    d->target = nullptr;
    d->fill->refill();
}

void dlgObjects_t::rowsFilled() {
    checkSelection();
    checkAnyObjects();
    // If the name is gone, target stays null, and a later accept in the editor is refused with a
    // warning.
    if (item_t* item = d->shown.isEmpty() ? nullptr : findItemByName(d->shown)) {
        d->target = item;
        // The editor is reloaded from the freshly built row's object.
        d->details->setObject(item->object(), false);
    }
}

void dlgObjects_t::checkAnyObjects() {
    // Rows set aside by "Delete All" still count until the rebuild, as hidden ones did.
    d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0 || !d->fill->setAside().empty());
}

void dlgObjects_t::checkSelection() {
    const QList<item_t*> selected = selectedItems();
    // Re-styling the page re-polishes every widget on it: only a new sheet is set.
    if (selected.isEmpty()) {
        // With nothing selected, the selected-row style is plain white.
        applyStyleSheet(this, QStringLiteral("QTreeView::item:selected { background-color: white }"));
    } else if (selected.size() == 1) {
        // One selected row is highlighted in its own colour, read from column 3, with a text
        // colour chosen to stay readable on it.
        const QColor colour = selected.front()->background(3).color();
        applyStyleSheet(this, QStringLiteral("QTreeView::item:selected { background-color: %1; color: %2; }")
                                  .arg(colour.name(), hestrel::textColorForBackground(colour).name()));
    } else {
        // With several rows selected, the empty sheet leaves the default highlight.
        applyStyleSheet(this, QString());
    }
    d->edit->setEnabled(selected.size() == 1);
    d->remove->setEnabled(!selected.isEmpty());
    // This is the same position test that centerOnObject applies.
    d->center->setEnabled(selected.size() == 1 && surveyText::inRange(selected.front()->object().position()) &&
                          surveyText::isSet(selected.front()->object().projectedPosition()));
}

void dlgObjects_t::openEditor(item_t* row) {
    d->target = row;
    // The name is recorded separately, because the editor's copy may be renamed before a rebuild.
    d->boundName = row->object().name();
    d->details->setObject(row->object(), false);
    d->details->show();
}

void dlgObjects_t::newObject() {
    d->target = nullptr;
    // An empty name and a null target mark the editor as holding a new object, which rebuilds
    // never follow.
    d->boundName.clear();
    d->details->setObject(object_t(), true);
    d->details->show();
}

void dlgObjects_t::editObject() {
    const QList<item_t*> selected = selectedItems();
    if (!selected.isEmpty())
        openEditor(selected.front());
}

void dlgObjects_t::editObject(const QString& name) {
    // An unknown name does nothing; otherwise the row is made current, the list is shown and the
    // editor opened.
    item_t* item = findItemByName(name);
    if (!item)
        return;
    d->tree->setCurrentItem(item);
    show();
    openEditor(item);
}

void dlgObjects_t::editObjectAccepted() {
    // The change is staged in the rows only; the manager sees it on Apply.
    if (d->details->newObject()) {
        d->tree->addTopLevelItem(new item_t(d->details->object(), true));
    } else if (d->target) {
        d->target->row().takeEdit(d->details->object());
        d->target->updateTexts();
    } else {
        // A rebuild that lost the row leaves no target, so the edit is refused rather than applied
        // to another row.
        operatorPrompts_t::current().warning(
            tr("Objects Changed"),
            tr("The objects list was reloaded while the editor was open.  The edit was not applied."));
        return;
    }
    checkAnyObjects();
}

void dlgObjects_t::centerOnObject() {
    const QList<item_t*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    const object_t& o = selected.front()->object();
    if (surveyText::inRange(o.position()) && surveyText::isSet(o.projectedPosition())) {
        emit setMapCenter(o.position());
        return;
    }
    operatorPrompts_t::current().warning(
        tr("Invalid Position Coordinates"),
        tr("The position of the selected object is invalid in this coordinate system and cannot be centered on."));
}

void dlgObjects_t::deleteObject() {
    const QList<item_t*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Object(s)"),
                                               selected.size() == 1 ? tr("Do you really want to delete this object?")
                                                                    : tr("Do you really want to delete these objects?")))
        return;
    // Rows are only flagged and hidden; the deletion is carried out by submit.
    markSurveyItemsDeleted(selected);
    checkSelection();
    checkAnyObjects();
}

void dlgObjects_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Objects"),
                                               tr("Do you really want to delete all objects?")))
        return;
    // Every row is set aside and flagged as deleted, and checkAnyObjects still counts the
    // set-aside rows until the next rebuild.
    markSurveyRowsDeleted<item_t>(d->fill->setAsideAll());
    checkSelection();
    checkAnyObjects();
}

void dlgObjects_t::submit() {
    objectManager_t& manager = objectManager_t::instance();
    // While a load or an import replaces the list, the rows may mirror a list about to go.
    auto busy = [this, &manager] {
        if (!manager.isThreadRunning())
            return false;
        operatorPrompts_t::current().warning(
            tr("Objects Busy"),
            tr("The objects are being loaded or imported.  Please apply again when that has finished."));
        return true;
    };
    // The busy check runs again after the password prompt, because a load or import may have
    // started while the prompt was open.
    if (busy() || !checkPassword() || busy())
        return;
    // The fill is finished first so that every row is present when rows are collected for
    // applying.
    d->fill->complete();
    d->applying = true;
    // Rows, including set-aside ones, are applied against the stored list; deletions go through
    // deleteObjects, and each add reports success, with refused names returned.
    const QStringList refused = applySurveyRows<object_t>(
        surveyRowsOf<object_t, item_t>(d->tree, d->fill->setAside()), manager.objects(),
        [&](const std::vector<object_t*>& gone) { manager.deleteObjects(gone); },
        [&](const object_t& o) { return manager.addObject(o); });
    manager.saveObjects();
    d->applying = false;
    // Signalled only after applying is cleared, so the rebuild this causes does run.
    manager.triggerSignal();
    emit projectConfigurationModified();
    if (!refused.isEmpty())
        operatorPrompts_t::current().warning(tr("Objects Not Added"),
                                             tr("An object of this name already exists: %1").arg(refused.join(", ")));
}

void dlgObjects_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    d->details->receiveMapPoint(point);
    overheadDialog_t::receiveMapPoint(point);
}

void dlgObjects_t::handleSetPointRequest() {
    d->details->handleSetPointRequest();
    overheadDialog_t::handleSetPointRequest();
}

void dlgObjects_t::handleCancelPointRequest() {
    d->details->handleCancelPointRequest();
    overheadDialog_t::handleCancelPointRequest();
}

void dlgObjects_t::keyPressEvent(QKeyEvent* event) {
    // The Delete key acts like the Delete button, including the confirmation, and is not passed to
    // the base dialog.
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        deleteObject();
        return;
    }
    overheadDialog_t::keyPressEvent(event);
}

void dlgObjects_t::hideEvent(QHideEvent* event) {
    // Hiding the list also closes the editor, which through its own close handling ends any pick.
    d->details->close();
    overheadDialog_t::hideEvent(event);
}

dlgObjects_t::item_t* dlgObjects_t::findItemByName(const QString& name) const {
    // The fill is completed first so the search sees every row, not only those filled so far.
    d->fill->complete();
    return findSurveyItem<item_t>(d->tree, name);
}

bool dlgObjects_t::doesNameExist(const QString& name) const { return findItemByName(name) != nullptr; }

QList<dlgObjects_t::item_t*> dlgObjects_t::selectedItems() const { return selectedTreeItems<item_t>(d->tree); }

}
