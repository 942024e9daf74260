/*
 * Edits a single bearing line by picking a source offset from a combo box and a destination point
 * from a single-selection tree of points and objects filled through rowFill_t. The caller passes a
 * line with setBearingLine, which preselects its offset and point in the widgets. OK runs submit,
 * which validates both choices, writes them into the stored copy and accepts the dialog. The
 * caller then reads bearingLine and newBearingLine. The combo follows offsetListChanged, and the
 * tree is refilled on point, object, distance-unit and lat/lon-format changes.
 */
#include <hestrel-overhead1/dlgBearingLineDetails.h>

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/vesselDialog.h>

#include "rowFill.h"

#include <hestrel1/abstractTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace hestrel::overhead {

namespace {
// Coordinates are in radians: latitude within ±π/2 and longitude within ±π. Any other value is
// shown as no data.
bool validLatLon(const lxgeodesy::coordLL_t& p) {
    return std::fabs(p.latitude) <= M_PI / 2 && std::fabs(p.longitude) <= M_PI;
}
}

dlgBearingLineDetails_t::item_t::item_t(corePoint_t* point) : QTreeWidgetItem(0), point_(point) {
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    setText(0, point->name());
    const lxgeodesy::coordLL_t& ll = point->displayPosition();
    // Latitude and longitude are stacked on two lines in the GUI lat/lon format.
    setText(1, validLatLon(ll) ? vorn_common_qt::latitudeString(ll.latitude, gui.latLonOptions()) + "\n" +
                                     vorn_common_qt::longitudeString(ll.longitude, gui.latLonOptions())
                               : vorn_common_qt::NoDataString);
    const lxgeodesy::coordXY_t& xy = point->projectedPosition();
    // The double maximum in either axis marks a projected position as unset.
    const double unset = std::numeric_limits<double>::max();
    auto distance = [&gui](double metres) {
        return QString::number(
            vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres, gui.distanceUnit()), 'f', 3);
    };
    // y is shown above x, matching the "Northing/Easting" header, converted from metres to the GUI
    // unit with three decimals. Example: y = 1234.5 m in metres shows "1234.500".
    setText(2, xy.x != unset && xy.y != unset ? distance(xy.y) + "\n" + distance(xy.x) : vorn_common_qt::NoDataString);
}

corePoint_t* dlgBearingLineDetails_t::item_t::point() const { return point_; }

// Rows sort by their numeric coordinates rather than the displayed text, so the chosen display
// format or unit does not change the order. Column 1 sorts by latitude, then longitude; column 2
// by y, then x; any other column by name. The base comparison is used if either row is not an
// item_t or lacks a point.
bool dlgBearingLineDetails_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o || !point_ || !o->point_)
        return QTreeWidgetItem::operator<(other);
    const corePoint_t& a = *point_;
    const corePoint_t& b = *o->point_;
    switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
    case 1:
        if (a.displayPosition().latitude != b.displayPosition().latitude)
            return a.displayPosition().latitude < b.displayPosition().latitude;
        return a.displayPosition().longitude < b.displayPosition().longitude;
    case 2:
        if (a.projectedPosition().y != b.projectedPosition().y)
            return a.projectedPosition().y < b.projectedPosition().y;
        return a.projectedPosition().x < b.projectedPosition().x;
    default: return a.name() < b.name();
    }
}

struct dlgBearingLineDetails_t::private_t {
    offsetManager_t* offsets = nullptr;
    bearingLine_t line;
    // Reported to the caller by newBearingLine, so it can tell whether to add a line or replace
    // the one it edited.
    bool isNew = true;
    QComboBox* offset = nullptr;
    hestrel::abstractTreeWidget_t* tree = nullptr;
    rowFill_t* fill = nullptr;
};

dlgBearingLineDetails_t::dlgBearingLineDetails_t(vesselDialog_t* parent, offsetManager_t& offsets)
    : QDialog(parent), d(new private_t) {
    d->offsets = &offsets;
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("dlgBearingLineDetails"));
    setWindowTitle(tr("Bearing Line Details"));
    auto* source = new QGroupBox(tr("Source Offset"), this);
    source->setMinimumWidth(476);
    auto* sourceLayout = new QHBoxLayout(source);
    sourceLayout->addWidget(new QLabel(tr("Offset:"), source));
    d->offset = new QComboBox(source);
    d->offset->setObjectName(QStringLiteral("offsetCombo"));
    d->offset->setMinimumWidth(150);
    sourceLayout->addWidget(d->offset, 1);
    auto* destination = new QGroupBox(tr("Destination Point"), this);
    d->tree = new hestrel::abstractTreeWidget_t(destination);
    d->tree->setObjectName(QStringLiteral("treeWidget"));
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::SingleSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Name"), tr("Position"), tr("Northing/Easting")});
    (new QVBoxLayout(destination))->addWidget(d->tree);
    // Every row is created by this factory, which the casts to item_t in setBearingLine and submit
    // rely on.
    d->fill = new rowFill_t(this, d->tree, rowFill_t::pointsAndObjects, [](corePoint_t* p) { return new item_t(p); },
                            {});
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(destination, 1);
    layout->addWidget(buttonGroup);
    resize(545, 425);

    connect(buttons, &QDialogButtonBox::accepted, this, &dlgBearingLineDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(&offsets, &offsetManager_t::offsetListChanged, this, &dlgBearingLineDetails_t::updateOffsetsList);
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgBearingLineDetails_t::updatePointsList);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this,
            &dlgBearingLineDetails_t::updatePointsList);
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this,
            &dlgBearingLineDetails_t::updatePointsList);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this,
            &dlgBearingLineDetails_t::updatePointsList);
    updateOffsetsList();
    updatePointsList();
}

dlgBearingLineDetails_t::~dlgBearingLineDetails_t() { delete d; }

const bearingLine_t& dlgBearingLineDetails_t::bearingLine() const { return d->line; }
bool dlgBearingLineDetails_t::newBearingLine() const { return d->isNew; }

void dlgBearingLineDetails_t::setBearingLine(const bearingLine_t& line, bool isNew) {
    d->line = line;
    d->isNew = isNew;
    d->fill->complete();
    d->tree->setCurrentItem(nullptr);
    d->tree->clearSelection();
    // A line without an offset selects the first entry. If its offset's name is not in the list,
    // findText returns -1 and the combo is left blank, so validateInputs rejects it until a new
    // choice is made.
    d->offset->setCurrentIndex(line.offset() ? d->offset->findText(line.offset()->name(), Qt::MatchExactly | Qt::MatchCaseSensitive) : 0);
    // Rows are matched by pointer identity, and only when the line has a point; otherwise nothing
    // is selected.
    for (int i = 0; line.point() && i < d->tree->topLevelItemCount(); ++i) {
        auto* row = static_cast<item_t*>(d->tree->topLevelItem(i));
        if (row->point() == line.point()) {
            d->tree->setCurrentItem(row);
            break;
        }
    }
}

void dlgBearingLineDetails_t::updateOffsetsList() {
    d->offset->clear();
    // Rebuilding the combo discards the current choice, and the first offset becomes current.
    for (const offset_t* o : d->offsets->offsets())
        d->offset->addItem(o->name());
}

void dlgBearingLineDetails_t::updatePointsList() { d->fill->refill(); }

bool dlgBearingLineDetails_t::validateInputs() {
    // Both problems are collected so they are reported together; nothing is stored unless
    // reportValidation returns true.
    vorn_common_qt_gui::errorText_t errors;
    if (d->offset->currentText().isEmpty())
        errors << tr("Invalid offset selection.") << "\n";
    if (d->tree->selectedItems().isEmpty())
        errors << tr("Please select a point.") << "\n";
    return reportValidation(errors);
}

void dlgBearingLineDetails_t::submit() {
    if (!validateInputs())
        return;
    // The offset is resolved back from its displayed name. The point comes from the only
    // selectable row.
    d->line.setOffset(d->offsets->offsetForName(d->offset->currentText()));
    d->line.setPoint(static_cast<item_t*>(d->tree->selectedItems().first())->point());
    accept();
}

}
