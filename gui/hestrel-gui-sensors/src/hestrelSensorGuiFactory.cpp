/*
 * Hands the plug-in loader one new sensor device GUI, owned by the parent.
 */
#include <hestrel-gui-sensors/hestrelSensorGuiFactory.h>
#include <hestrel-gui-sensors/hestrelSensorGui.h>

namespace vorn_common_qt_gui {

hestrelDeviceGui_t* hestrelSensorGuiFactory_t::createGui(QObject* parent) { return new hestrelSensorGui_t(parent); }

}
