#pragma once

#include <vorn-common-qt-gui1/coordinateEdit.h>

namespace vorn_common_qt_gui {

// A latitude in radians, shown as degrees with the hemisphere N or S.
class latitudeEdit_t : public coordinateEdit_t {
    Q_OBJECT
public:
    explicit latitudeEdit_t(QWidget* parent = nullptr);
    void setLatitude(double radians);
};

}
