/*
 * Coordinate edit built with 90, "N" and "S"; setLatitude passes radians on unchanged.
 */
#include <vorn-common-qt-gui1/latitudeEdit.h>

namespace vorn_common_qt_gui {

latitudeEdit_t::latitudeEdit_t(QWidget* parent) : coordinateEdit_t(90, QStringLiteral("N"), QStringLiteral("S"), parent) {}

void latitudeEdit_t::setLatitude(double radians) { setRadians(radians); }

}
