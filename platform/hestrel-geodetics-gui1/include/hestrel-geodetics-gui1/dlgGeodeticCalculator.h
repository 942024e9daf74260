#pragma once

#include <hestrel1/mainWindowDialog.h>

namespace vorn_common_qt_gui { class latitudeEdit_t; class longitudeEdit_t; }

namespace hestrel::geodetics {

// Distance and azimuth between two display-datum positions, along the
// geodesic of the display datum's ellipsoid.
class dlgGeodeticCalculator_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    dlgGeodeticCalculator_t(context_t* context, QWidget* parent = nullptr);
    ~dlgGeodeticCalculator_t() override;

    vorn_common_qt_gui::latitudeEdit_t* fromLatitude() const;
    vorn_common_qt_gui::longitudeEdit_t* fromLongitude() const;
    vorn_common_qt_gui::latitudeEdit_t* toLatitude() const;
    vorn_common_qt_gui::longitudeEdit_t* toLongitude() const;
    // The last result: metres and radians from true north; the largest
    // double when the positions could not be used.
    double distance() const;
    double azimuth() const;
    QString resultText() const;

public slots:
    bool calculate();

private:
    struct private_t;
    private_t* d;
};

}
