/*
 * Hands the plug-in loader one new blended device GUI, owned by the given parent.
 */
#include <hestrel-gui-blended/hestrelBlendedGuiFactory.h>
#include <hestrel-gui-blended/hestrelBlendedGui.h>

namespace vorn_common_qt_gui {

hestrelDeviceGui_t* hestrelBlendedGuiFactory_t::createGui(QObject* parent) { return new hestrelBlendedGui_t(parent); }

}
