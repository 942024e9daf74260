/*
 * Edits the ghost vessel: its visibility, color, edge badge, sensor offset, heading, position and
 * the primary-to-ghost minimum coverage alert. A stacked widget switches between a settings page
 * and a position page. On the settings page, bold labels show the values in force beside their
 * editors. On the position page, a position can be typed as latitude/longitude, northing/easting,
 * or range/bearing from a reference position, and editing any one set recomputes the others. A
 * position can also be taken from the point tree, the map, or the reference itself. The update*
 * slots refresh the labels from the vessel and ship manager and then call the matching reset*
 * method, which copies those values into the editors. submit validates the editors and writes them
 * back. Project save and load persist coverage, heading and position.
 */
#include <hestrel-overhead1/dlgGhostShipConfiguration.h>

#include <hestrel-overhead1/coordMetaTypes.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselDialog.h>

#include "rowFill.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/abstractTreeWidget.h>
#include <lxcommon-qt-gui0/colorPicker.h>
#include <lxgeodesy1/coordUV.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace hestrel::overhead {

using hestrel::geodetics::geodeticSettings_t;

namespace {
// Keys under which saveProjectSettings writes and loadProjectSettings reads the ghost's project
// values.
const char* const minCoverageKey = "ghost_min_coverage";
const char* const headingKey = "ghost_ship_heading";
const char* const latitudeKey = "ghost_ship_latitude";
const char* const longitudeKey = "ghost_ship_longitude";

// A projected coordinate equal to this counts as having no value in the current coordinate system.
constexpr double unset = std::numeric_limits<double>::max();
// Takes radians. For example, a latitude of 1.6 exceeds π/2 (about 1.5708) and fails, as does a
// longitude beyond ±π.
bool validLatLon(const lxgeodesy::coordLL_t& p) {
    return std::fabs(p.latitude) <= M_PI / 2 && std::fabs(p.longitude) <= M_PI;
}
const QString& yesNo(bool on) { return on ? vorn_common_qt::YesString : vorn_common_qt::NoString; }
vorn_common_qt::distanceUnit_t displayUnit() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
double toDisplayUnit(double metres) {
    return vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres, displayUnit());
}
double toMetres(double value) {
    return vorn_common_qt::convertDistance(value, displayUnit(), vorn_common_qt::distanceMetres);
}
// Masks such as "999.99; " show unfilled positions as spaces, so spaces are stripped before
// parsing; " 12.50" then reads as 12.5. The optional ok reports whether the parse succeeded.
double readNumber(const QLineEdit* edit, bool* ok = nullptr) { return edit->text().remove(' ').toDouble(ok); }
vessel_t* ghost() { return shipManager_t::instance().ghostVessel(); }
vessel_t* primary() { return shipManager_t::instance().primaryVessel(); }
// A position of the store, valid only when it holds one.
lxgeodesy::coordLL_t storedPosition(vessel_t* v) {
    double time = 0;
    QVariant value;
    if (!v || !v->dataStore().getValue(rawOffsetPosition, time, value))
        return lxgeodesy::coordLL_t();
    return dataStore_t::toCoordLL(value);
}
// Yields the stored heading in radians. It returns false, leaving heading untouched, for a null
// vessel, a missing value, or one that isn't numeric.
bool storedHeading(vessel_t* v, double& heading) {
    double time = 0;
    QVariant value;
    if (!v || !v->dataStore().getValue(dataStoreId_t::heading, time, value) || !value.canConvert<double>())
        return false;
    heading = value.toDouble();
    return true;
}
}

// Column 1 sorts by display longitude, then latitude; column 2 by projected x, then y; any other
// column sorts by name. Rows without an item_t point fall back to the default text comparison.
bool dlgGhostShipConfiguration_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o || !point() || !o->point())
        return QTreeWidgetItem::operator<(other);
    const corePoint_t& a = *point();
    const corePoint_t& b = *o->point();
    switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
    case 1:
        if (a.displayPosition().longitude != b.displayPosition().longitude)
            return a.displayPosition().longitude < b.displayPosition().longitude;
        return a.displayPosition().latitude < b.displayPosition().latitude;
    case 2:
        if (a.projectedPosition().x != b.projectedPosition().x)
            return a.projectedPosition().x < b.projectedPosition().x;
        return a.projectedPosition().y < b.projectedPosition().y;
    default: return a.name() < b.name();
    }
}

// Besides the widgets, holds the reference position for range/bearing and Use Here. It is set from
// the ghost's stored position on refresh, and from the primary vessel's raw offset position
// whenever that value changes.
struct dlgGhostShipConfiguration_t::private_t {
    lxgeodesy::coordLL_t referenceRaw, referenceDisplay;   // unset until a position arrives
    QStackedWidget* pages = nullptr;
    QWidget *settingsPage = nullptr, *positionPage = nullptr;
    QPushButton *getPoint = nullptr, *useHere = nullptr, *setPosition = nullptr, *settings = nullptr,
                *centerMap = nullptr, *useHeading = nullptr;
    QLabel *enabledLabel = nullptr, *offsetLabel = nullptr, *colorLabel = nullptr, *edgeBadgeLabel = nullptr,
           *coverageAlertLabel = nullptr, *minCoverageLabel = nullptr, *latitudeLabel = nullptr,
           *longitudeLabel = nullptr, *headingLabel = nullptr;
    QComboBox *enabled = nullptr, *offset = nullptr, *edgeBadge = nullptr, *coverageAlert = nullptr;
    rizerudi_ra_vod::colorPicker_t* color = nullptr;
    QLineEdit *minCoverage = nullptr, *heading = nullptr, *northing = nullptr, *easting = nullptr, *range = nullptr,
              *bearing = nullptr;
    vorn_common_qt_gui::latitudeEdit_t* latitude = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitude = nullptr;
    hestrel::abstractTreeWidget_t* tree = nullptr;
    rowFill_t* fill = nullptr;
};

dlgGhostShipConfiguration_t::dlgGhostShipConfiguration_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgGhostShipConfiguration"));
    setWindowTitle(tr("Ghost Ship Configuration"));
    // Sets the object name and returns the same pointer with its type intact, so the call can be
    // used inline.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto valueLabel = [&](QWidget* parent, const char* name) {
        auto* l = named(new QLabel(QStringLiteral("--"), parent), name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    auto yesNoCombo = [&](QWidget* parent, const char* name) {
        auto* c = named(new QComboBox(parent), name);
        c->addItems({tr("No"), tr("Yes")});
        return c;
    };
    // The mask is applied before the text, so the initial text is laid out in the mask's
    // positions.
    auto masked = [&](QWidget* parent, const char* name, const char* mask, const char* text) {
        auto* e = named(new QLineEdit(parent), name);
        e->setInputMask(QString::fromLatin1(mask));
        e->setText(QString::fromLatin1(text));
        return e;
    };

    d->pages = new QStackedWidget(this);
    d->settingsPage = named(new QWidget(d->pages), "settingsPage");
    auto* settingsLayout = new QHBoxLayout(d->settingsPage);
    auto* settingsGroup = new QGroupBox(tr("Settings"), d->settingsPage);
    auto* sg = new QGridLayout(settingsGroup);
    // Each call appends one row: the caption in column 0, the current-value label in column 1 and
    // the editor in column 2. A null widget leaves its cell empty.
    auto addRow = [](QGridLayout* g, const QString& text, QWidget* current, QWidget* editor) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(text), r, 0);
        if (current)
            g->addWidget(current, r, 1);
        if (editor)
            g->addWidget(editor, r, 2);
    };
    d->enabledLabel = valueLabel(settingsGroup, "enabledLabel");
    d->enabled = yesNoCombo(settingsGroup, "enabledCombo");
    addRow(sg, tr("Enabled:"), d->enabledLabel, d->enabled);
    d->offsetLabel = valueLabel(settingsGroup, "offsetLabel");
    d->offset = named(new QComboBox(settingsGroup), "offsetCombo");
    d->offset->setMinimumWidth(150);
    addRow(sg, tr("Offset:"), d->offsetLabel, d->offset);
    d->colorLabel = valueLabel(settingsGroup, "colorLabel");
    d->color = named(new rizerudi_ra_vod::colorPicker_t(settingsGroup), "colorButton");
    d->color->setMinimumSize(95, 20);
    addRow(sg, tr("Color:"), d->colorLabel, d->color);
    d->edgeBadgeLabel = valueLabel(settingsGroup, "edgeBadgeLabel");
    d->edgeBadge = yesNoCombo(settingsGroup, "edgeBadgeCombo");
    addRow(sg, tr("Display Edge Badge:"), d->edgeBadgeLabel, d->edgeBadge);
    d->coverageAlertLabel = valueLabel(settingsGroup, "coverageAlertLabel");
    d->coverageAlert = yesNoCombo(settingsGroup, "coverageAlertCombo");
    addRow(sg, tr("Enable Coverage Alert:"), d->coverageAlertLabel, d->coverageAlert);
    d->minCoverageLabel = valueLabel(settingsGroup, "minCoverageLabel");
    // Three whole digits give the 1–100 percent range that validateInputs enforces.
    d->minCoverage = masked(settingsGroup, "minCoverageLineEdit", "999; ", "000");
    addRow(sg, tr("Minimum Coverage (%):"), d->minCoverageLabel, d->minCoverage);
    auto* positionGroup = new QGroupBox(tr("Position"), d->settingsPage);
    auto* pg = new QGridLayout(positionGroup);
    d->latitudeLabel = valueLabel(positionGroup, "latitudeLabel");
    addRow(pg, tr("Latitude:"), d->latitudeLabel, nullptr);
    d->longitudeLabel = valueLabel(positionGroup, "longitudeLabel");
    addRow(pg, tr("Longitude:"), d->longitudeLabel, nullptr);
    d->headingLabel = valueLabel(positionGroup, "headingLabel");
    d->heading = masked(positionGroup, "headingLineEdit", "999.99; ", "000.00");
    d->heading->setMaxLength(6);
    addRow(pg, tr("Heading:"), d->headingLabel, d->heading);
    d->useHeading = named(new QPushButton(tr("Use Heading"), positionGroup), "useHeadingButton");
    // Places the button on a row of its own under the heading editor.
    pg->addWidget(d->useHeading, pg->rowCount(), 2);
    settingsLayout->addWidget(settingsGroup);
    settingsLayout->addWidget(positionGroup);

    d->positionPage = named(new QWidget(d->pages), "positionPage");
    auto* positionLayout = new QHBoxLayout(d->positionPage);
    d->tree = named(new hestrel::abstractTreeWidget_t(d->positionPage), "treeWidget");
    d->tree->setMinimumSize(375, 350);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::SingleSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Name"), tr("Position"), tr("Northing/Easting")});
    positionLayout->addWidget(d->tree, 1);
    // The factory wraps each point in item_t, so the tree's rows get item_t's column sorting and
    // usePointPosition can cast them.
    d->fill = new rowFill_t(this, d->tree, rowFill_t::pointsAndObjects, [](corePoint_t* p) { return new item_t(p); },
                            {});
    auto* fields = new QVBoxLayout;
    auto* llGroup = new QGroupBox(d->positionPage);
    llGroup->setMinimumWidth(400);
    auto* llg = new QGridLayout(llGroup);
    d->latitude = named(new vorn_common_qt_gui::latitudeEdit_t(llGroup), "latitudeEdit");
    d->longitude = named(new vorn_common_qt_gui::longitudeEdit_t(llGroup), "longitudeEdit");
    addRow(llg, tr("Latitude:"), nullptr, d->latitude);
    addRow(llg, tr("Longitude:"), nullptr, d->longitude);
    auto* xyGroup = new QGroupBox(d->positionPage);
    auto* xyg = new QGridLayout(xyGroup);
    d->northing = masked(xyGroup, "northingLineEdit", "99999999.999; ", "00000000.000");
    d->easting = masked(xyGroup, "eastingLineEdit", "99999999.999; ", "00000000.000");
    addRow(xyg, tr("Northing:"), nullptr, d->northing);
    addRow(xyg, tr("Easting:"), nullptr, d->easting);
    auto* rbGroup = named(new QGroupBox(d->positionPage), "rangeBearingGroup");
    auto* rbg = new QGridLayout(rbGroup);
    d->range = masked(rbGroup, "rangeLineEdit", "999999.999; ", "000000.000");
    d->bearing = masked(rbGroup, "bearingLineEdit", "999.99; ", "000.00");
    addRow(rbg, tr("Range:"), nullptr, d->range);
    addRow(rbg, tr("Bearing:"), nullptr, d->bearing);
    for (QGroupBox* g : {llGroup, xyGroup, rbGroup})
        fields->addWidget(g);
    fields->addStretch();
    positionLayout->addLayout(fields);
    d->pages->addWidget(d->settingsPage);
    d->pages->addWidget(d->positionPage);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    d->getPoint = named(new QPushButton(buttons), "getPointButton");
    // Checked means this dialog has a map point pick in progress; receiveMapPoint and endOwnPick
    // test this state.
    d->getPoint->setCheckable(true);
    d->getPoint->setToolTip(tr("Get point"));
    d->getPoint->setIcon(QIcon(QStringLiteral(":/getPoint.png")));
    buttons->addButton(d->getPoint, QDialogButtonBox::ActionRole);
    d->useHere = buttons->addButton(tr("Use Here"), QDialogButtonBox::ActionRole);
    d->setPosition = buttons->addButton(tr("Set Position"), QDialogButtonBox::ActionRole);
    d->settings = buttons->addButton(tr("Settings"), QDialogButtonBox::ActionRole);
    d->centerMap = buttons->addButton(tr("Center Map"), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->pages, 1);
    layout->addWidget(buttons);
    resize(817, 455);

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &dlgGhostShipConfiguration_t::submit);
    // Cancel only hides the dialog, so it is reused; hideEvent still ends any pick in progress.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::reset);
    connect(d->centerMap, &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::centerOnGhostShip);
    connect(d->getPoint, &QPushButton::toggled, this, &dlgGhostShipConfiguration_t::handleGetPointToggled);
    connect(d->useHere, &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::useHere);
    connect(d->setPosition, &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::showPositionPage);
    connect(d->settings, &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::showSettingsPage);
    connect(d->useHeading, &QPushButton::clicked, this, &dlgGhostShipConfiguration_t::useHeading);
    connect(d->latitude, &vorn_common_qt_gui::coordinateEdit_t::editingFinished, this,
            &dlgGhostShipConfiguration_t::updateValuesFromLatLon);
    connect(d->longitude, &vorn_common_qt_gui::coordinateEdit_t::editingFinished, this,
            &dlgGhostShipConfiguration_t::updateValuesFromLatLon);
    connect(d->northing, &QLineEdit::editingFinished, this, &dlgGhostShipConfiguration_t::updateValuesFromXY);
    connect(d->easting, &QLineEdit::editingFinished, this, &dlgGhostShipConfiguration_t::updateValuesFromXY);
    connect(d->range, &QLineEdit::editingFinished, this, &dlgGhostShipConfiguration_t::updateValuesFromRangeBearing);
    connect(d->bearing, &QLineEdit::editingFinished, this, &dlgGhostShipConfiguration_t::updateValuesFromRangeBearing);
    connect(d->coverageAlert, &QComboBox::currentIndexChanged, this,
            &dlgGhostShipConfiguration_t::handleCoverageAlertComboChanged);
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    // The fields follow a unit change; the page is made at start-up and mostly
    // hidden, and a hidden page has no typed position to complain about.
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this, [this] {
        if (isVisible() || validLatLon(lxgeodesy::coordLL_t(d->longitude->radians(), d->latitude->radians())))
            updateValuesFromLatLon();
    });
    // The point rows show distances too, so the tree is rebuilt when the unit changes.
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgGhostShipConfiguration_t::updatePointsList);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this,
            &dlgGhostShipConfiguration_t::updateGhostShipPosition);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this,
            &dlgGhostShipConfiguration_t::updatePointsList);
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this,
            &dlgGhostShipConfiguration_t::updatePointsList);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this,
            &dlgGhostShipConfiguration_t::updatePointsList);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgGhostShipConfiguration_t::usePointPosition);
    shipManager_t& ships = shipManager_t::instance();
    // Connections are made once, here. A primary or ghost vessel absent at construction is never
    // connected by this dialog.
    if (vessel_t* p = primary()) {
        connect(p, &vessel_t::settingsModified, this, &dlgGhostShipConfiguration_t::handlePrimaryVesselSettingsChanged);
        connect(&p->dataStore(), &dataStore_t::valueChanged, this, &dlgGhostShipConfiguration_t::checkDataStoreUpdate);
    }
    if (vessel_t* g = ghost()) {
        connect(g, &vessel_t::settingsModified, this, &dlgGhostShipConfiguration_t::updateGhostShipConfigSettings);
        connect(g, &vessel_t::positionChanged, this, &dlgGhostShipConfiguration_t::updateGhostShipPosition);
        connect(&g->offsetManager(), &offsetManager_t::offsetListChanged, this,
                &dlgGhostShipConfiguration_t::updateOffsetsList);
    }
    connect(&ships, &shipManager_t::primaryToGhostMinCoverageModified, this,
            &dlgGhostShipConfiguration_t::updateMinCoverage);
    // Initial sync: each update fills its labels and then resets the matching editors.
    // showSettingsPage runs last, which also hides the position-only buttons.
    handlePrimaryVesselSettingsChanged();
    handleCoverageAlertComboChanged();
    updateGhostShipConfigSettings();
    updateGhostShipPosition();
    updateGhostShipOffset();
    updateMinCoverage();
    showSettingsPage();
}

dlgGhostShipConfiguration_t::~dlgGhostShipConfiguration_t() { delete d; }

void dlgGhostShipConfiguration_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    // Column layout is stored alongside the dialog's own settings, under the key from outputKey.
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgGhostShipConfiguration_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

// Current values.

void dlgGhostShipConfiguration_t::updateGhostShipConfigSettings() {
    // The offset combo is rebuilt first, so the offset reset can find the sensor offset's name in
    // it.
    updateOffsetsList();
    if (vessel_t* g = ghost()) {
        const vesselSettings_t& s = g->vesselSettings();
        d->enabledLabel->setText(yesNo(s.isVisible()));
        d->colorLabel->setText(s.shipColor().name());
        d->edgeBadgeLabel->setText(yesNo(s.showEdgeBadge()));
    }
    updateGhostShipOffset();
    resetGhostConfigSettings();
}

void dlgGhostShipConfiguration_t::updateOffsetsList() {
    d->offset->clear();
    if (vessel_t* g = ghost())
        for (const offset_t* o : g->offsetManager().offsets())
            d->offset->addItem(o->name());
    updateGhostShipOffset();
}

void dlgGhostShipConfiguration_t::updateGhostShipOffset() {
    const offset_t* sensor = ghost() ? ghost()->vesselSettings().sensorOffset() : nullptr;
    d->offsetLabel->setText(sensor ? sensor->name() : vorn_common_qt::NoDataString);
    resetGhostShipOffset();
}

void dlgGhostShipConfiguration_t::updateMinCoverage() {
    // The manager holds a fraction, while the label shows a percentage: 0.25 becomes "25%". Zero
    // or less reads as alert "No" with no data.
    const double m = shipManager_t::instance().primaryToGhostMinCoverage() * 100.0;
    d->coverageAlertLabel->setText(yesNo(m > 0));
    d->minCoverageLabel->setText(m > 0 ? QString::number(m, 'g', 6) + '%' : vorn_common_qt::NoDataString);
    resetMinCoverage();
}

void dlgGhostShipConfiguration_t::updateGhostShipPosition() {
    double heading = 0;
    if (storedHeading(ghost(), heading))
        d->headingLabel->setText(QString::number(heading * 180.0 / M_PI, 'f', 2));
    const lxgeodesy::coordLL_t raw = storedPosition(ghost());
    // With no valid stored position, the labels, the reference and the position editors are all
    // left as they were.
    if (!validLatLon(raw))
        return;
    setReferencePosition(raw);
    lxgeodesy::coordLL_t display;
    const auto options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    // If the conversion fails, the labels show zero and the editors are not reset.
    if (geodeticSettings_t::instance().rawToDisplay(raw, display)) {
        d->latitudeLabel->setText(vorn_common_qt::latitudeString(display.latitude, options));
        d->longitudeLabel->setText(vorn_common_qt::longitudeString(display.longitude, options));
        resetGhostShipPosition();
    } else {
        d->latitudeLabel->setText(vorn_common_qt::latitudeString(0, options));
        d->longitudeLabel->setText(vorn_common_qt::longitudeString(0, options));
    }
}

void dlgGhostShipConfiguration_t::handlePrimaryVesselSettingsChanged() {
    // Use Here and Use Heading need the primary vessel to have an input device.
    const bool device = primary() && primary()->vesselSettings().inputDevice();
    d->useHere->setEnabled(device);
    d->useHeading->setEnabled(device);
}

void dlgGhostShipConfiguration_t::handleCoverageAlertComboChanged() {
    // Index 0 is "No", so the coverage field is editable only while the alert is on.
    d->minCoverage->setEnabled(d->coverageAlert->currentIndex() != 0);
}

// Editors from the values in force.

void dlgGhostShipConfiguration_t::reset() {
    resetGhostConfigSettings();
    resetGhostShipPosition();
    resetGhostShipOffset();
    resetMinCoverage();
}

void dlgGhostShipConfiguration_t::resetGhostConfigSettings() {
    if (vessel_t* g = ghost()) {
        const vesselSettings_t& s = g->vesselSettings();
        // Combo index 1 is "Yes", matching the order given in yesNoCombo.
        d->enabled->setCurrentIndex(s.isVisible() ? 1 : 0);
        d->color->setSelectedColor(s.shipColor());
        d->edgeBadge->setCurrentIndex(s.showEdgeBadge() ? 1 : 0);
    }
}

void dlgGhostShipConfiguration_t::resetGhostShipPosition() {
    double heading = 0;
    if (storedHeading(ghost(), heading))
        d->heading->setText(zeroPadded(heading * 180.0 / M_PI, 6, 2));
    const lxgeodesy::coordLL_t raw = storedPosition(ghost());
    if (!validLatLon(raw))
        return;
    lxgeodesy::coordLL_t display;
    if (!geodeticSettings_t::instance().rawToDisplay(raw, display))
        display = lxgeodesy::coordLL_t(0, 0);
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
    // Recomputes northing/easting and range/bearing from the new latitude/longitude.
    updateValuesFromLatLon();
}

void dlgGhostShipConfiguration_t::resetGhostShipOffset() {
    const offset_t* sensor = ghost() ? ghost()->vesselSettings().sensorOffset() : nullptr;
    // With no sensor offset, the first entry is chosen. A name not found gives findText's -1,
    // which leaves no entry selected.
    d->offset->setCurrentIndex(sensor ? d->offset->findText(sensor->name(), Qt::MatchExactly | Qt::MatchCaseSensitive) : 0);
}

void dlgGhostShipConfiguration_t::resetMinCoverage() {
    const double m = shipManager_t::instance().primaryToGhostMinCoverage() * 100.0;
    d->coverageAlert->setCurrentIndex(m > 0 ? 1 : 0);
    // For example, a stored 0.05 becomes 5 and is padded to three digits. With the alert off,
    // "000" matches the editor's initial text.
    d->minCoverage->setText(m > 0 ? zeroPadded(m, 3, 0) : QStringLiteral("000"));
}

// Position entry.

void dlgGhostShipConfiguration_t::setReferencePosition(const lxgeodesy::coordLL_t& raw) {
    // Clearing first means an invalid position leaves the reference unset, so Use Here does
    // nothing. A failed display conversion leaves only the raw part set.
    d->referenceRaw = lxgeodesy::coordLL_t();
    d->referenceDisplay = lxgeodesy::coordLL_t();
    if (!validLatLon(raw))
        return;
    d->referenceRaw = raw;
    lxgeodesy::coordLL_t display;
    if (geodeticSettings_t::instance().rawToDisplay(raw, display))
        d->referenceDisplay = display;
}

// Connected to every value change in the primary's store; only the raw offset position moves the
// reference, and the time is ignored.
void dlgGhostShipConfiguration_t::checkDataStoreUpdate(unsigned key, double, const QVariant& value) {
    if (key == rawOffsetPosition)
        setReferencePosition(dataStore_t::toCoordLL(value));
}

void dlgGhostShipConfiguration_t::setLatLonEditors(const lxgeodesy::coordLL_t& display) {
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
}

void dlgGhostShipConfiguration_t::setXYEditors(const lxgeodesy::coordXY_t& xy) {
    // x is the easting and y the northing, both converted from metres into the distance unit the
    // GUI has selected.
    d->easting->setText(zeroPadded(toDisplayUnit(xy.x), 12, 3));
    d->northing->setText(zeroPadded(toDisplayUnit(xy.y), 12, 3));
}

void dlgGhostShipConfiguration_t::clearRangeBearing() {
    // These are the masks' initial texts, used when no range or bearing can be computed.
    d->range->setText(QStringLiteral("000000.000"));
    d->bearing->setText(QStringLiteral("000.00"));
}

void dlgGhostShipConfiguration_t::writeRangeBearing(const lxgeodesy::coordLL_t& display) {
    double distance = 0, azimuth = 0;
    // Computes the distance in metres and the azimuth in radians from the reference to the given
    // display position; on failure both fields fall back to zero.
    if (!geodeticSettings_t::instance().displayInverse(lxgeodesy::coordUV_t(d->referenceDisplay),
                                                       lxgeodesy::coordUV_t(display), distance, azimuth)) {
        clearRangeBearing();
        return;
    }
    d->range->setText(zeroPadded(toDisplayUnit(distance), 10, 3));
    // Below 1 mm the azimuth is meaningless, so the bearing is shown as zero; a range of 0.0005 m
    // gives bearing 000.00.
    d->bearing->setText(zeroPadded(distance < 0.001 ? 0.0 : azimuth * 180.0 / M_PI, 6, 2));
}

void dlgGhostShipConfiguration_t::updateValuesFromLatLon() {
    // The constructor takes longitude first, as every coordLL_t built from the editors in this
    // dialog does.
    const lxgeodesy::coordLL_t display(d->longitude->radians(), d->latitude->radians());
    // An invalid entry warns and zeroes range/bearing, but leaves northing/easting as they were.
    if (!validLatLon(display)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinates"),
                                             tr("Please enter valid coordinates and try again"));
        clearRangeBearing();
        return;
    }
    lxgeodesy::coordXY_t xy;
    // A position the projection cannot map is shown as 0,0.
    if (!geodeticSettings_t::instance().displayLL2XY(display, xy))
        xy = lxgeodesy::coordXY_t(0, 0);
    setXYEditors(xy);
    writeRangeBearing(display);
}

void dlgGhostShipConfiguration_t::updateValuesFromXY() {
    // The editors hold values in the display unit, so both are converted to metres before the
    // inverse projection.
    const lxgeodesy::coordXY_t xy(toMetres(readNumber(d->easting)), toMetres(readNumber(d->northing)));
    lxgeodesy::coordLL_t display;
    if (!geodeticSettings_t::instance().displayXY2LL(xy, display) || !validLatLon(display)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinates"),
                                             tr("Please enter valid coordinates and try again"));
        clearRangeBearing();
        return;
    }
    setLatLonEditors(display);
    writeRangeBearing(display);
}

void dlgGhostShipConfiguration_t::updateValuesFromRangeBearing() {
    const double range = toMetres(readNumber(d->range));
    // Degrees in the editor become radians; 90 means a traverse due east of the reference if
    // azimuths follow the usual clockwise-from-north convention.
    const double bearing = readNumber(d->bearing) * M_PI / 180.0;
    lxgeodesy::coordUV_t to;
    // A failed traverse returns silently, with no warning and no editor changes.
    if (!geodeticSettings_t::instance().displayTraverse(lxgeodesy::coordUV_t(d->referenceDisplay), range, bearing, to))
        return;
    // Only a geodetic result is read as latitude/longitude; any other kind falls back to a
    // default-constructed coordinate.
    const lxgeodesy::coordLL_t display =
        to.kind == lxgeodesy::coordUV_t::geodetic ? to.ll() : lxgeodesy::coordLL_t();
    if (!validLatLon(display)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinates"),
                                             tr("Please enter valid coordinates and try again"));
        return;
    }
    setLatLonEditors(display);
    lxgeodesy::coordXY_t xy;
    if (!geodeticSettings_t::instance().displayLL2XY(display, xy))
        xy = lxgeodesy::coordXY_t(0, 0);
    setXYEditors(xy);
}

void dlgGhostShipConfiguration_t::useHere() {
    // Does nothing until a valid reference position has been received.
    if (!validLatLon(d->referenceDisplay))
        return;
    setLatLonEditors(d->referenceDisplay);
    updateValuesFromLatLon();
}

void dlgGhostShipConfiguration_t::usePointPosition() {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // The cast relies on rows being created through the item_t factory given to rowFill_t.
    const corePoint_t* point = selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first())->point();
    if (!point)
        return;
    setLatLonEditors(point->displayPosition());
    updateValuesFromLatLon();
}

void dlgGhostShipConfiguration_t::useHeading() {
    vessel_t* p = primary();
    // With no recent heading, or no primary vessel or input device, the heading editor is left
    // unchanged.
    if (const auto degrees = recentHeadingDegrees(p ? p->vesselSettings().inputDevice() : nullptr))
        d->heading->setText(zeroPadded(*degrees, 6, 2));
}

void dlgGhostShipConfiguration_t::updatePointsList() { d->fill->refill(); }

// Sub-pages and picking.

void dlgGhostShipConfiguration_t::showPositionPage() {
    // The pick and Use Here buttons appear only on the position page; each page hides the button
    // that leads to itself.
    d->setPosition->hide();
    d->settings->show();
    d->useHere->show();
    d->getPoint->show();
    d->pages->setCurrentWidget(d->positionPage);
}

void dlgGhostShipConfiguration_t::showSettingsPage() {
    d->setPosition->show();
    d->settings->hide();
    d->useHere->hide();
    d->getPoint->hide();
    // Leaving the position page must not leave a map pick in progress.
    endOwnPick();
    d->pages->setCurrentWidget(d->settingsPage);
}

void dlgGhostShipConfiguration_t::endOwnPick() {
    // The overhead window must learn that the pick is over, or the next
    // point selection would find it still in use.
    const bool picking = d->getPoint->isChecked();
    // Reads the checked state first, because handleCancelPointRequest unchecks the button.
    handleCancelPointRequest();
    if (picking)
        emit cancelPointRequest();
}

void dlgGhostShipConfiguration_t::hideEvent(QHideEvent* event) {
    endOwnPick();
    overheadDialog_t::hideEvent(event);
}

void dlgGhostShipConfiguration_t::handleGetPointToggled(bool checked) {
    // Unchecking emits nothing here; cancellation goes through endOwnPick or
    // handleCancelPointRequest.
    if (checked)
        emit setPointRequest();
}

void dlgGhostShipConfiguration_t::handleCancelPointRequest() {
    {
        // Blocks toggled while unchecking, so the programmatic change reaches no connected slot.
        const QSignalBlocker quiet(d->getPoint);
        d->getPoint->setChecked(false);
    }
    overheadDialog_t::handleCancelPointRequest();
}

void dlgGhostShipConfiguration_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    // Only a point this dialog asked for is used; otherwise the button is just reset and the base
    // handler is skipped.
    const bool asked = d->getPoint->isChecked();
    handleCancelPointRequest();
    if (!asked)
        return;
    // Tells the overhead window the pick is over before any warning dialog can appear.
    emit cancelPointRequest();
    lxgeodesy::coordLL_t display;
    if (!geodeticSettings_t::instance().displayXY2LL(point, display) || !validLatLon(display)) {
        operatorPrompts_t::current().warning(
            tr("Invalid Point Selected"), tr("The selected point is invalid in this coordinate system.  Please try again."));
        return;
    }
    setLatLonEditors(display);
    updateValuesFromLatLon();
    // The base handler runs only after a point has been accepted.
    overheadDialog_t::receiveMapPoint(point);
}

void dlgGhostShipConfiguration_t::centerOnGhostShip() {
    const lxgeodesy::coordLL_t raw = storedPosition(ghost());
    lxgeodesy::coordXY_t projected;
    double time = 0;
    QVariant value;
    if (ghost() && ghost()->dataStore().getValue(projectedOffsetPosition, time, value))
        projected = dataStore_t::toCoordXY(value);
    // Centering needs both a valid raw position and a projected one with neither axis still unset.
    if (validLatLon(raw) && projected.x != unset && projected.y != unset) {
        emit setMapCenter(raw);
        return;
    }
    operatorPrompts_t::current().warning(
        tr("Invalid Position"),
        tr("The position of the ghost ship is invalid in this coordinate system and cannot be centered on."));
}

// Apply.

bool dlgGhostShipConfiguration_t::validateInputs() {
    // Every failing check adds one line, so the operator sees all problems at once before
    // reportValidation decides.
    vorn_common_qt_gui::errorText_t errors;
    bool ok = false;
    const double heading = readNumber(d->heading, &ok);
    // The range is inclusive, so both 0 and 360 are accepted.
    if (!ok || heading < 0.0 || heading > 360.0)
        errors << tr("Heading must be between 0 and 360.") << "\n";
    // Coverage is checked only while the alert is on; 0 would otherwise read as "off".
    if (d->coverageAlert->currentIndex() != 0) {
        const double coverage = readNumber(d->minCoverage, &ok);
        if (!ok || coverage < 1.0 || coverage > 100.0)
            errors << tr("Minimum Coverage must be between 1 and 100.") << "\n";
    }
    lxgeodesy::coordLL_t raw;
    // The typed display position must convert to raw, because submit stores the raw form.
    if (!geodeticSettings_t::instance().displayToRaw(
            lxgeodesy::coordLL_t(d->longitude->radians(), d->latitude->radians()), raw))
        errors << tr("Invalid Ghost Ship position.") << "\n";
    return reportValidation(errors);
}

void dlgGhostShipConfiguration_t::submit() {
    vessel_t* g = ghost();
    // The password is asked before validation, and no ghost vessel means nothing to apply.
    if (!g || !checkPassword() || !validateInputs())
        return;
    // Edits a copy of the settings, which setVesselSettings applies only after the data store has
    // been written.
    vesselSettings_t s(g->vesselSettings());
    s.setVisible(d->enabled->currentIndex() != 0);
    s.setShipColor(d->color->selectedColor());
    s.setShowEdgeBadge(d->edgeBadge->currentIndex() != 0);
    // The heading goes into the ghost's store as radians, separate from the settings object.
    g->dataStore().setValue(heading, 0, readNumber(d->heading) * M_PI / 180.0);
    // A name matching no offset keeps the ghost on its datum offset.
    offset_t* sensor = g->offsetManager().offsetForName(d->offset->currentText());
    s.setSensorOffset(sensor ? sensor : &g->offsetManager().datumOffset());
    shipManager_t::instance().setPrimaryToGhostMinCoverage(
        d->coverageAlert->currentIndex() != 0 ? readNumber(d->minCoverage) / 100.0 : 0.0);
    lxgeodesy::coordLL_t raw;
    // The result needs no check, since validateInputs has already required this conversion to
    // succeed.
    geodeticSettings_t::instance().displayToRaw(lxgeodesy::coordLL_t(d->longitude->radians(), d->latitude->radians()),
                                                raw);
    // Ends any pick before the position is overwritten, so no later map point replaces the
    // submitted one.
    endOwnPick();
    g->dataStore().setValue(rawOffsetPosition, 0, QVariant::fromValue(raw));
    g->setVesselSettings(s);
    emit projectConfigurationModified();
    emit newAlertMessage(tr("Ghost Ship modified"), 5);
}

// Project settings.

void dlgGhostShipConfiguration_t::saveProjectSettings(lxconfig::config_t& cfg) {
    // Coverage is saved as the fraction the manager holds; heading and position are saved in
    // degrees.
    cfg.setValue(minCoverageKey, shipManager_t::instance().primaryToGhostMinCoverage(), 2);
    double heading = 0;
    if (storedHeading(ghost(), heading))
        cfg.setValue(headingKey, heading * 180.0 / M_PI, 2);
    const lxgeodesy::coordLL_t raw = storedPosition(ghost());
    // The position is written only when valid, so a project can lack both position keys.
    if (validLatLon(raw)) {
        cfg.setValue(latitudeKey, raw.latitude * 180.0 / M_PI, 9);
        cfg.setValue(longitudeKey, raw.longitude * 180.0 / M_PI, 9);
    }
}

void dlgGhostShipConfiguration_t::loadProjectSettings(lxconfig::config_t& cfg) {
    vessel_t* g = ghost();
    double value = 0;
    // Each key is optional. Coverage is applied even when there is no ghost vessel.
    if (cfg.getValue(minCoverageKey, value))
        shipManager_t::instance().setPrimaryToGhostMinCoverage(value);
    if (g && cfg.getValue(headingKey, value))
        g->dataStore().setValue(heading, 0, value * M_PI / 180.0);
    // A missing latitude or longitude key leaves that part default-constructed.
    lxgeodesy::coordLL_t raw;
    if (cfg.getValue(latitudeKey, value))
        raw.latitude = value * M_PI / 180.0;
    if (cfg.getValue(longitudeKey, value))
        raw.longitude = value * M_PI / 180.0;
    if (!g)
        return;
    // The position is stored even when only one key, or neither, was found.
    g->dataStore().setValue(rawOffsetPosition, 0, QVariant::fromValue(raw));
    g->updateGhostShipPosition();
}

void dlgGhostShipConfiguration_t::useProjectDefaults() {
    // Zero coverage means the alert is off; the heading is cleared with an empty QVariant rather
    // than set to zero.
    shipManager_t::instance().setPrimaryToGhostMinCoverage(0);
    if (vessel_t* g = ghost())
        g->dataStore().setValue(heading, 0, QVariant());
}

}
