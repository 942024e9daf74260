/*
 * Centres the map on a position that the operator types either as latitude/longitude or as
 * northing/easting. Finishing an edit in either pair recomputes the other pair through
 * geodeticSettings_t's display conversions, which keeps the two in step. Use Here fills both pairs
 * from the primary vessel's input device when its display position is recent and valid. Center Map
 * asks checkPassword, converts the typed latitude/longitude from display to raw coordinates, and
 * emits setMapCenter with the raw result. Use Here is enabled only while the primary vessel has an
 * input device.
 */
#include <hestrel-overhead1/dlgCenterMap.h>

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/device.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/units.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {

// Converts metres into the GUI distance unit and pads the result to twelve characters with three
// decimals, which fits the input mask. For example, 1234.5 metres in metres becomes
// "00001234.500".
QString gridText(double metres) {
    const double shown = vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres,
                                                         vorn_common_qt_gui::guiSettings_t::get().distanceUnit());
    return QStringLiteral("%1").arg(shown, 12, 'f', 3, QLatin1Char('0'));
}

// Parses the trimmed text and converts it from the GUI unit back to metres. On a parse failure,
// metres is left untouched and false is returned.
bool readGrid(const QLineEdit* edit, double& metres) {
    bool ok = false;
    const double shown = edit->text().trimmed().toDouble(&ok);
    if (ok)
        metres = vorn_common_qt::convertDistance(shown, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(),
                                                 vorn_common_qt::distanceMetres);
    return ok;
}

void invalidCoordinates(const QString& text) {
    operatorPrompts_t::current().warning(QObject::tr("Invalid Coordinates"), text);
}
}

// Pointers only; the editors belong to the group box, which Qt deletes.
struct dlgCenterMap_t::private_t {
    vorn_common_qt_gui::latitudeEdit_t* latitude = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitude = nullptr;
    QLineEdit *northing = nullptr, *easting = nullptr;
    QPushButton* useHere = nullptr;

    // coordLL_t takes the longitude first and the latitude second, both in radians, just as
    // useHere builds it.
    lxgeodesy::coordLL_t typed() const { return lxgeodesy::coordLL_t(longitude->radians(), latitude->radians()); }
};

dlgCenterMap_t::dlgCenterMap_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgCenterMap"));
    setWindowTitle(tr("Center Map on Coordinates"));
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    d->latitude = new vorn_common_qt_gui::latitudeEdit_t(group);
    d->latitude->setObjectName(QStringLiteral("latitudeEdit"));
    d->latitude->setMinimumWidth(250);
    d->longitude = new vorn_common_qt_gui::longitudeEdit_t(group);
    d->longitude->setObjectName(QStringLiteral("longitudeEdit"));
    d->longitude->setMinimumWidth(250);
    // The mask demands eight digits, a point and three decimals with no sign, so only values from
    // 0 to 99999999.999 can be typed; each edit starts at all zeros.
    auto gridEdit = [group](const char* name) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setInputMask(QStringLiteral("99999999.999; "));
        edit->setText(QStringLiteral("00000000.000"));
        return edit;
    };
    d->northing = gridEdit("northingLineEdit");
    d->easting = gridEdit("eastingLineEdit");
    const struct { const char* title; QWidget* editor; } rows[] = {
        {"Latitude:", d->latitude}, {"Longitude:", d->longitude},
        {"Northing:", d->northing}, {"Easting:", d->easting}};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(tr(rows[r].title), group), r, 0);
        grid->addWidget(rows[r].editor, r, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* center = buttons->addButton(tr("Center Map"), QDialogButtonBox::ActionRole);
    d->useHere = buttons->addButton(tr("Use Here"), QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(center, &QPushButton::clicked, this, &dlgCenterMap_t::centerMap);
    connect(d->useHere, &QPushButton::clicked, this, &dlgCenterMap_t::useHere);
    // Both editors recompute the grid when an edit is finished and when their direction combo
    // changes, so flipping a hemisphere alone also updates northing and easting.
    for (vorn_common_qt_gui::coordinateEdit_t* edit :
         {static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->latitude),
          static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->longitude)}) {
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::editingFinished, this,
                &dlgCenterMap_t::updateValuesFromLatLon);
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::dirComboIndexChanged, this,
                &dlgCenterMap_t::updateValuesFromLatLon);
    }
    // Either grid edit recomputes latitude/longitude from both grid values.
    connect(d->easting, &QLineEdit::editingFinished, this, &dlgCenterMap_t::updateValuesFromXY);
    connect(d->northing, &QLineEdit::editingFinished, this, &dlgCenterMap_t::updateValuesFromXY);
    // Only the vessel that is primary when the dialog is built gets connected; with no primary
    // vessel, nothing is connected.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(primary, &vessel_t::settingsModified, this, &dlgCenterMap_t::handlePrimaryVesselSettingsChanged);
    // Sets the initial enabled state of Use Here.
    handlePrimaryVesselSettingsChanged();
    adjustSize();
}

dlgCenterMap_t::~dlgCenterMap_t() { delete d; }

// An invalid typed position only warns and leaves the grid as it is; a failed projection writes
// zeros into both grid fields.
void dlgCenterMap_t::updateValuesFromLatLon() {
    const lxgeodesy::coordLL_t display = d->typed();
    if (!corePoint_t::isValidPosition(display)) {
        invalidCoordinates(tr("Please enter valid coordinates and try again"));
        return;
    }
    lxgeodesy::coordXY_t xy;
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayLL2XY(display, xy))
        xy = lxgeodesy::coordXY_t(0, 0);
    d->easting->setText(gridText(xy.x));
    d->northing->setText(gridText(xy.y));
}

// The check short-circuits: if easting fails to parse, northing is not read. Any failure gives one
// warning and leaves latitude/longitude unchanged.
void dlgCenterMap_t::updateValuesFromXY() {
    lxgeodesy::coordXY_t xy;
    lxgeodesy::coordLL_t display;
    if (!readGrid(d->easting, xy.x) || !readGrid(d->northing, xy.y) ||
        !hestrel::geodetics::geodeticSettings_t::instance().displayXY2LL(xy, display)) {
        invalidCoordinates(tr("Cannot convert Easting/Northing to Lat/Lon.  Please enter valid coordinates and try again"));
        return;
    }
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
}

// Each missing link (no primary vessel, no input device or no remote device) returns silently, as
// does a position that is stale, invalid or outside the valid range.
void dlgCenterMap_t::useHere() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    hestrel::device_t* device = primary ? primary->vesselSettings().inputDevice() : nullptr;
    vorn_common_qt::remoteDevice_t* remote = device ? device->remoteDevice() : nullptr;
    if (!remote)
        return;
    const auto position = remote->displayPosition();
    // Recency is judged against dataTimestamp within recentWindow.
    if (!position.isRecent(vorn_common_qt::dataTimestamp(), vorn_common_qt::recentWindow) || !position.value.isValid())
        return;
    const lxgeodesy::coordLL_t display(position.value.longitude, position.value.latitude);
    if (!corePoint_t::isValidPosition(display))
        return;
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
    // Called explicitly so the grid follows the position that was just set.
    updateValuesFromLatLon();
}

void dlgCenterMap_t::handlePrimaryVesselSettingsChanged() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    // Enabled only when a primary vessel exists and its settings name an input device, which are
    // the first two links useHere needs.
    d->useHere->setEnabled(primary && primary->vesselSettings().inputDevice());
}

// Only the latitude/longitude editors are read; grid values reach the map only after
// updateValuesFromXY has copied them into those editors.
void dlgCenterMap_t::centerMap() {
    if (!checkPassword())
        return;
    lxgeodesy::coordLL_t raw;
    // The typed values are display coordinates. They are converted to raw ones before the emit,
    // and a failed conversion warns and emits nothing.
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayToRaw(d->typed(), raw)) {
        invalidCoordinates(tr("Failed to convert the coordinates"));
        return;
    }
    emit setMapCenter(raw);
}

}
