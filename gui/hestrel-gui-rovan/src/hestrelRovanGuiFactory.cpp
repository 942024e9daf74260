/*
 * Hands the plug-in loader one new receiver GUI, owned by the parent.
 */
#include <hestrel-gui-rovan/hestrelRovanGuiFactory.h>
#include <hestrel-gui-rovan/hestrelRovanGui.h>

namespace vorn_common_qt_gui {

hestrelDeviceGui_t* hestrelRovanGuiFactory_t::createGui(QObject* parent) { return new hestrelRovanGui_t(parent); }

}
