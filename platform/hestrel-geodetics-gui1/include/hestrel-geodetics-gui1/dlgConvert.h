#pragma once

#include <hestrel1/mainWindowDialog.h>

#include <lxgeodesy1/coordLL.h>

namespace vorn_common_qt_gui { class latitudeEdit_t; class longitudeEdit_t; }
class QLineEdit;

namespace hestrel::geodetics {

// Converts one position between display-datum latitude/longitude and the
// display projection's easting/northing, and shows it in the raw datum.
class dlgConvert_t : public mainWindowDialog_t {
    Q_OBJECT
public:
    dlgConvert_t(context_t* context, QWidget* parent = nullptr);
    ~dlgConvert_t() override;

    vorn_common_qt_gui::latitudeEdit_t* latitudeEdit() const;
    vorn_common_qt_gui::longitudeEdit_t* longitudeEdit() const;
    QLineEdit* eastingEdit() const;
    QLineEdit* northingEdit() const;
    // The last conversion's outcome, for the operator ("" after success).
    QString statusText() const;

    void updateUi() override;

public slots:
    // Latitude/longitude to easting/northing; false when it cannot be converted.
    bool convertToGrid();
    // Easting/northing to latitude/longitude.
    bool convertToGeographic();

private:
    void showDetails(const lxgeodesy::coordLL_t& display);
    struct private_t;
    private_t* d;
};

}
