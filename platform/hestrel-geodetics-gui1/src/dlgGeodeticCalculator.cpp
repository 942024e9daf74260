/*
 * Builds a dialog that takes two display-datum positions and asks the geodeticSettings_t singleton
 * for the geodesic distance and true azimuth between them. The last outcome is kept in d and read
 * through distance(), azimuth() and resultText(). The largest double in both values means there is
 * no valid result, both before the first calculation and after a failed one.
 */
#include <hestrel-geodetics-gui1/dlgGeodeticCalculator.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace hestrel::geodetics {

using namespace vorn_common_qt_gui;

struct dlgGeodeticCalculator_t::private_t {
    latitudeEdit_t *fromLat = nullptr, *toLat = nullptr;
    longitudeEdit_t *fromLon = nullptr, *toLon = nullptr;
    QLabel* result = nullptr;
    double distance = std::numeric_limits<double>::max();
    double azimuth = std::numeric_limits<double>::max();
};

dlgGeodeticCalculator_t::dlgGeodeticCalculator_t(context_t* context, QWidget* parent)
    : mainWindowDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgGeodeticCalculator"));
    setWindowTitle(tr("Geodetic Calculator"));
    auto* form = new QFormLayout(this);
    d->fromLat = new latitudeEdit_t(this);
    d->fromLon = new longitudeEdit_t(this);
    d->toLat = new latitudeEdit_t(this);
    d->toLon = new longitudeEdit_t(this);
    form->addRow(tr("From Latitude (deg):"), d->fromLat);
    form->addRow(tr("From Longitude (deg):"), d->fromLon);
    form->addRow(tr("To Latitude (deg):"), d->toLat);
    form->addRow(tr("To Longitude (deg):"), d->toLon);
    auto* calc = new QPushButton(tr("Calculate"), this);
    form->addRow(calc);
    d->result = new QLabel(this);
    form->addRow(d->result);
    connect(calc, &QPushButton::clicked, this, &dlgGeodeticCalculator_t::calculate);
}

// The edits and label are Qt children of the dialog, so only d itself is deleted here.
dlgGeodeticCalculator_t::~dlgGeodeticCalculator_t() { delete d; }

latitudeEdit_t* dlgGeodeticCalculator_t::fromLatitude() const { return d->fromLat; }
longitudeEdit_t* dlgGeodeticCalculator_t::fromLongitude() const { return d->fromLon; }
latitudeEdit_t* dlgGeodeticCalculator_t::toLatitude() const { return d->toLat; }
longitudeEdit_t* dlgGeodeticCalculator_t::toLongitude() const { return d->toLon; }
double dlgGeodeticCalculator_t::distance() const { return d->distance; }
double dlgGeodeticCalculator_t::azimuth() const { return d->azimuth; }
QString dlgGeodeticCalculator_t::resultText() const { return d->result->text(); }

bool dlgGeodeticCalculator_t::calculate() {
    // coordLL_t takes longitude first, in radians from the edits.
    const lxgeodesy::coordLL_t from(d->fromLon->radians(), d->fromLat->radians());
    const lxgeodesy::coordLL_t to(d->toLon->radians(), d->toLat->radians());
    double distance = 0, azimuth = 0;
    if (!from.isValid() || !to.isValid() ||
        !geodeticSettings_t::instance().displayInverse(lxgeodesy::coordUV_t(from), lxgeodesy::coordUV_t(to),
                                                       distance, azimuth)) {
        // Both results are reset together, so a failure never leaves an earlier pair readable.
        d->distance = d->azimuth = std::numeric_limits<double>::max();
        d->result->setText(tr("Enter two valid positions."));
        return false;
    }
    d->distance = distance;
    d->azimuth = azimuth;
    d->result->setText(tr("Distance %1, azimuth %2 (true)")
                           .arg(vorn_common_qt::distanceString(distance, guiSettings_t::get().distanceUnit(), 3),
                                vorn_common_qt::angleString(azimuth, 6)));
    return true;
}

}
