#pragma once

#include <vorn-common-qt-gui1/coordinateEdit.h>

namespace vorn_common_qt_gui {

// A longitude in radians, shown as degrees with the hemisphere E or W.
class longitudeEdit_t : public coordinateEdit_t {
    Q_OBJECT
public:
    explicit longitudeEdit_t(QWidget* parent = nullptr);
    void setLongitude(double radians);
};

}
