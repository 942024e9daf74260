/*
 * Lists every point and object in a sortable four-column tree so the operator can choose the
 * project's current point. A rowFill_t builds the rows, one item_t per point, possibly over
 * several turns of the event loop. Each row is recorded in a hash keyed by its point, and the
 * second callback reselects the current point. updateList clears the hash and refills the tree
 * whenever the point or object list, the distance unit, the lat/lon format or the display
 * coordinate system changes. Apply stores the selected row's point in overheadSettings_t, while
 * Reset and a newCurrentPoint announcement reselect the stored one.
 */
#include <hestrel-overhead1/dlgCurrentPoint.h>

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/abstractTreeWidget.h>
#include <lxgeodesy1/coordLL.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include "rowFill.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// The values match the order of the header labels set in the constructor.
enum column_t { nameColumn = 0, positionColumn = 1, gridColumn = 2, typeColumn = 3 };

// Latitude goes on the first line and longitude on the second, in the GUI lat/lon format; an
// out-of-range position shows the no-data string.
QString positionText(const corePoint_t& p) {
    const lxgeodesy::coordLL_t& ll = p.displayPosition();
    if (!corePoint_t::isValidPosition(ll))
        return vorn_common_qt::NoDataString;
    const auto options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    return vorn_common_qt::latitudeString(ll.latitude, options) + QLatin1Char('\n') +
           vorn_common_qt::longitudeString(ll.longitude, options);
}

// Northing (y) comes first and easting (x) second, as the "Northing/Easting" header says; if
// either value is unset, the no-data string is shown.
QString gridText(const corePoint_t& p) {
    const lxgeodesy::coordXY_t& xy = p.projectedPosition();
    if (xy.x == lxgeodesy::unsetValue || xy.y == lxgeodesy::unsetValue)
        return vorn_common_qt::NoDataString;
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    return vorn_common_qt::distanceString(xy.y, unit, 3) + QLatin1Char('\n') +
           vorn_common_qt::distanceString(xy.x, unit, 3);
}

// The integer type is read as a pointType_t or an objectType_t depending on isPoint.
QString typeText(const corePoint_t& p) {
    return p.isPoint() ? pointTypeString(pointType_t(p.type())) : objectTypeString(objectType_t(p.type()));
}

// Orders by the first value and by the second only between equal firsts.
bool lessByPair(double a1, double a2, double b1, double b2) { return a1 != b1 ? a1 < b1 : a2 < b2; }
}

// The texts are computed once, so changes of unit or format take effect only when updateList
// rebuilds the rows.
dlgCurrentPoint_t::item_t::item_t(corePoint_t* point) : point_(point) {
    setText(nameColumn, point->name());
    setText(positionColumn, positionText(*point));
    setText(gridColumn, gridText(*point));
    setText(typeColumn, typeText(*point));
}

corePoint_t* dlgCurrentPoint_t::item_t::point() const { return point_.data(); }

// Called by Qt while sorting. The comparison falls back to plain text comparison when the other
// item is not an item_t or when either point has gone. Position compares latitude and then
// longitude; grid compares northing and then easting. For example, two points at latitude 0.5 with
// longitudes 0.1 and 0.2 sort in that order. Type compares the numeric type, not the text shown.
bool dlgCurrentPoint_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* that = dynamic_cast<const item_t*>(&other);
    const int column = treeWidget() ? treeWidget()->sortColumn() : nameColumn;
    if (!that || !point_ || !that->point_)
        return QTreeWidgetItem::operator<(other);
    const corePoint_t &a = *point_, &b = *that->point_;
    switch (column) {
    case nameColumn:
        return a.name() < b.name();
    case positionColumn:
        return lessByPair(a.displayPosition().latitude, a.displayPosition().longitude, b.displayPosition().latitude,
                          b.displayPosition().longitude);
    case gridColumn:
        return lessByPair(a.projectedPosition().y, a.projectedPosition().x, b.projectedPosition().y,
                          b.projectedPosition().x);
    case typeColumn:
        return a.type() < b.type();
    default:
        return QTreeWidgetItem::operator<(other);
    }
}

// Owns nothing directly: the tree and fill are children of the dialog, and the rows belong to the
// tree.
struct dlgCurrentPoint_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    rowFill_t* fill = nullptr;
    // Every row by the point or object it was made for.
    QHash<const QObject*, item_t*> rows;
    // Rows whose point has gone, to leave a long list at the next turn of the event loop.
    bool sweepDue = false;
};

dlgCurrentPoint_t::dlgCurrentPoint_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgCurrentPoint"));
    setWindowTitle(tr("Current Point"));
    resize(738, 433);
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("treeWidget"));
    d->tree->setMinimumSize(700, 300);
    d->tree->setFocusPolicy(Qt::WheelFocus);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::SingleSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setSortingEnabled(true);
    d->tree->setHeaderLabels({tr("Name"), tr("Position"), tr("Northing/Easting"), tr("Type")});
    // Cancel emits rejected, which closes the dialog; Apply and Reset are connected by hand below.
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree);
    layout->addWidget(buttons);

    // Builds rows for points and objects alike; every row created is registered in the hash before
    // the tree receives it.
    d->fill = new rowFill_t(this, d->tree, rowFill_t::pointsAndObjects, [this](corePoint_t* p) {
        auto* row = new item_t(p);
        d->rows.insert(p, row);
        // The managers delete points on a reload or a "clear first" import
        // before they announce the new list: a row must not outlive its point.
        connect(p, &QObject::destroyed, this, &dlgCurrentPoint_t::forgetPoint, Qt::UniqueConnection);
        return row;
    }, [this] { resetCurrentPoint(); });

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgCurrentPoint_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &dlgCurrentPoint_t::resetCurrentPoint);
    // Reselects the row whenever another part of the program sets a new current point.
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgCurrentPoint_t::resetCurrentPoint);
    // Any change to either list, to the display unit or format, or to the coordinate system
    // rebuilds every row, because row texts are fixed when rows are made.
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this, &dlgCurrentPoint_t::updateList);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this, &dlgCurrentPoint_t::updateList);
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this, &dlgCurrentPoint_t::updateList);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this, &dlgCurrentPoint_t::updateList);
    connect(&hestrel::geodetics::geodeticSettings_t::instance(),
            &hestrel::geodetics::geodeticSettings_t::displayCSChanged, this, &dlgCurrentPoint_t::updateList);
}

dlgCurrentPoint_t::~dlgCurrentPoint_t() { delete d; }

// The column layout is stored under a key that ignores index, so every instance shares it.
void dlgCurrentPoint_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgCurrentPoint_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

// The hash is cleared before refilling so that rows from the old list are never looked up.
// Resetting sweepDue turns any sweep timer already queued into a no-op.
void dlgCurrentPoint_t::updateList() {
    d->rows.clear();
    d->sweepDue = false;
    d->fill->refill();
    // Rows still to come: a current point is chosen all the same, and its row
    // selected once they are in.
    if (!d->fill->isComplete())
        resetCurrentPoint();
}

// The selection is cleared first, so a current point that has no row yet leaves nothing selected.
void dlgCurrentPoint_t::resetCurrentPoint() {
    d->tree->setCurrentItem(nullptr);
    d->tree->clearSelection();
    overheadSettings_t& settings = overheadSettings_t::instance();
    if (corePoint_t* current = settings.currentPoint()) {
        if (item_t* row = findItemByPoint(current))
            d->tree->setCurrentItem(row);
    } else {
        // Chooses one and announces it, which selects its row through this slot.
        settings.determineNewCurrentPoint();
    }
}

void dlgCurrentPoint_t::submit() {
    if (!checkPassword())
        return;
    // Builds any rows still to come before the selection is read.
    d->fill->complete();
    vorn_common_qt_gui::errorText_t error;
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // Single selection makes the first item the only one. point() is null if the point was
    // destroyed, and that case produces the same error as an empty selection.
    corePoint_t* chosen = selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first())->point();
    if (chosen)
        overheadSettings_t::instance().setCurrentPoint(chosen);
    else
        error << tr("Please select a point or object as the \"Current Point\".") << "\n";
    // The primary vessel takes its own settings again, so that range and
    // bearing follow the new point at once.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel()) {
        // A copy of the settings is taken and written back unchanged; this happens even when
        // nothing was chosen.
        const vesselSettings_t settings = primary->vesselSettings();
        primary->setVesselSettings(settings);
    }
    // No project-modified or alert signal is emitted when no point was chosen.
    if (!error.isEmpty()) {
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    emit projectConfigurationModified();
    emit newAlertMessage(tr("Current Point updated"), 7);
}

// Rows that are not in the hash, because updateList has already cleared it, are ignored. With the
// tree at or below slicedWork_t::minimumSteps rows, the row is deleted at once. Above that, a
// single zero-delay timer is queued no matter how many points go, and sweepDue stops further
// timers.
void dlgCurrentPoint_t::forgetPoint(QObject* point) {
    item_t* row = d->rows.take(point);
    if (!row)
        return;
    // A short list loses the row at once. From a long one the points mostly go
    // all together (a reload, a "clear first" import): their rows leave in one
    // rebuild once they are gone, their pointers null meanwhile.
    if (d->tree->topLevelItemCount() <= slicedWork_t::minimumSteps) {
        delete row;
        return;
    }
    if (d->sweepDue)
        return;
    d->sweepDue = true;
    // Runs after the current batch of destroyed signals has been handled. The flag is checked
    // again because an updateList in the meantime will already have rebuilt the tree.
    QTimer::singleShot(0, this, [this] {
        if (d->sweepDue)
            updateList();
    });
}

// Returns null for a null point, for a point with no row, or for a row whose point has already
// gone.
dlgCurrentPoint_t::item_t* dlgCurrentPoint_t::findItemByPoint(const corePoint_t* point) const {
    item_t* row = point ? d->rows.value(point) : nullptr;
    return row && row->point() ? row : nullptr;
}

}
