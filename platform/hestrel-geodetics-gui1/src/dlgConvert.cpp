/*
 * Builds a dialog that converts one position both ways, through the geodeticSettings_t singleton,
 * between display-datum latitude/longitude and display-projection easting/northing. Each button
 * runs one conversion. On success it fills the opposite pair of edits, and showDetails adds the
 * raw-datum position, scale factor and convergence, then clears the status line. Any failure only
 * writes a status message and leaves the other fields as they were. The system label follows
 * displayCSChanged, which the constructor connects and the destructor cuts.
 */
#include <hestrel-geodetics-gui1/dlgConvert.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::geodetics {

using vorn_common_qt_gui::guiSettings_t;

struct dlgConvert_t::private_t {
    vorn_common_qt_gui::latitudeEdit_t* lat = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* lon = nullptr;
    QLineEdit* easting = nullptr;
    QLineEdit* northing = nullptr;
    QLabel* system = nullptr;
    QLabel* raw = nullptr;
    QLabel* factors = nullptr;
    QLabel* status = nullptr;
};

dlgConvert_t::dlgConvert_t(context_t* context, QWidget* parent) : mainWindowDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgConvert"));
    setWindowTitle(tr("Convert"));
    auto* layout = new QVBoxLayout(this);
    d->system = new QLabel(this);
    layout->addWidget(d->system);

    auto* geo = new QGroupBox(tr("Geographic (display datum)"), this);
    auto* geoForm = new QFormLayout(geo);
    d->lat = new vorn_common_qt_gui::latitudeEdit_t(geo);
    d->lon = new vorn_common_qt_gui::longitudeEdit_t(geo);
    geoForm->addRow(tr("Latitude (deg):"), d->lat);
    geoForm->addRow(tr("Longitude (deg):"), d->lon);
    auto* toGrid = new QPushButton(tr("Convert to Grid"), geo);
    geoForm->addRow(toGrid);
    layout->addWidget(geo);

    auto* grid = new QGroupBox(tr("Grid (display projection)"), this);
    auto* gridForm = new QFormLayout(grid);
    d->easting = new QLineEdit(grid);
    d->northing = new QLineEdit(grid);
    gridForm->addRow(tr("Easting (m):"), d->easting);
    gridForm->addRow(tr("Northing (m):"), d->northing);
    auto* toGeo = new QPushButton(tr("Convert to Geographic"), grid);
    gridForm->addRow(toGeo);
    layout->addWidget(grid);

    d->raw = new QLabel(this);
    d->factors = new QLabel(this);
    d->status = new QLabel(this);
    layout->addWidget(d->raw);
    layout->addWidget(d->factors);
    layout->addWidget(d->status);

    connect(toGrid, &QPushButton::clicked, this, &dlgConvert_t::convertToGrid);
    connect(toGeo, &QPushButton::clicked, this, &dlgConvert_t::convertToGeographic);
    // Keeps the system label in step when the display datum or zone is changed elsewhere, such as
    // in the settings dialog.
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::displayCSChanged, this, &dlgConvert_t::updateUi);
    updateUi();
}

dlgConvert_t::~dlgConvert_t() {
    // The QObject base disconnects only after this body ends, so cutting the connection first
    // keeps a displayCSChanged arriving in between from reaching updateUi after d is freed.
    disconnect(&geodeticSettings_t::instance(), nullptr, this, nullptr);
    delete d;
}

vorn_common_qt_gui::latitudeEdit_t* dlgConvert_t::latitudeEdit() const { return d->lat; }
vorn_common_qt_gui::longitudeEdit_t* dlgConvert_t::longitudeEdit() const { return d->lon; }
QLineEdit* dlgConvert_t::eastingEdit() const { return d->easting; }
QLineEdit* dlgConvert_t::northingEdit() const { return d->northing; }
// Empty after a successful conversion, because showDetails clears it.
QString dlgConvert_t::statusText() const { return d->status->text(); }

void dlgConvert_t::updateUi() {
    d->system->setText(tr("Display system: %1").arg(geodeticSettings_t::instance().displayCSName()));
}

bool dlgConvert_t::convertToGrid() {
    // coordLL_t takes longitude first; both edits supply radians.
    const lxgeodesy::coordLL_t display(d->lon->radians(), d->lat->radians());
    lxgeodesy::coordXY_t xy;
    // An invalid position is refused before projecting, and a failed projection shows the same
    // message; the easting and northing edits keep their previous text.
    if (!display.isValid() || !geodeticSettings_t::instance().displayLL2XY(display, xy)) {
        d->status->setText(tr("The latitude and longitude cannot be converted."));
        return false;
    }
    // Three decimals gives millimetre resolution, e.g. an easting of 500000.0004 shows as
    // 500000.000.
    d->easting->setText(QString::number(xy.x, 'f', 3));
    d->northing->setText(QString::number(xy.y, 'f', 3));
    showDetails(display);
    return true;
}

bool dlgConvert_t::convertToGeographic() {
    bool okX = false, okY = false;
    // Surrounding spaces are trimmed before parsing, so " 512345.6 " parses; text that does not
    // parse leaves its ok flag false.
    const lxgeodesy::coordXY_t xy(d->easting->text().trimmed().toDouble(&okX),
                                  d->northing->text().trimmed().toDouble(&okY));
    lxgeodesy::coordLL_t display;
    // Non-finite values are refused before they reach the inverse projection.
    if (!okX || !okY || !std::isfinite(xy.x) || !std::isfinite(xy.y) ||
        !geodeticSettings_t::instance().displayXY2LL(xy, display)) {
        d->status->setText(tr("The easting and northing cannot be converted."));
        return false;
    }
    d->lat->setLatitude(display.latitude);
    d->lon->setLongitude(display.longitude);
    showDetails(display);
    return true;
}

void dlgConvert_t::showDetails(const lxgeodesy::coordLL_t& display) {
    const geodeticSettings_t& g = geodeticSettings_t::instance();
    const auto options = guiSettings_t::get().latLonOptions();
    lxgeodesy::coordLL_t raw;
    // The raw-datum position comes from displayToRaw, the exact inverse of rawToDisplay, and is
    // formatted with the operator's latitude/longitude options; on failure the label shows the
    // no-data string.
    d->raw->setText(g.displayToRaw(display, raw)
                        ? tr("Raw datum: %1 %2").arg(vorn_common_qt::latitudeString(raw.latitude, options),
                                                      vorn_common_qt::longitudeString(raw.longitude, options))
                        : tr("Raw datum: %1").arg(vorn_common_qt::NoDataString));
    lxgeodesy::zone_t::factors_t factors;
    // Shows the scale factor to eight decimals and the convergence to six; the label is emptied
    // when they cannot be computed.
    d->factors->setText(g.displayConvergence(display, factors)
                            ? tr("Scale factor %1, convergence %2")
                                  .arg(QString::number(factors.scaleFactor, 'f', 8),
                                       vorn_common_qt::angleString(factors.convergence, 6))
                            : QString());
    // Clearing here marks success, since both conversions call this only after they succeed.
    d->status->clear();
}

}
