/*
 * Coordinate edit built with 180, "E" and "W"; setLongitude passes radians on unchanged.
 */
#include <vorn-common-qt-gui1/longitudeEdit.h>

namespace vorn_common_qt_gui {

longitudeEdit_t::longitudeEdit_t(QWidget* parent) : coordinateEdit_t(180, QStringLiteral("E"), QStringLiteral("W"), parent) {}

void longitudeEdit_t::setLongitude(double radians) { setRadians(radians); }

}
