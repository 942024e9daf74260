#include <hestrel-overhead1/vesselPages.h>

namespace hestrel::overhead {

// The vessel dialogs (bearing lines, offsets, offset positions, ship settings,
// ship shape) are not part of the console yet; each is created here with
// group->addPage(new hestrelPage_t(title, dialog, group)) once it exists.
vesselPages_t makeVesselPages(vessel_t*, vorn_common_qt_gui::hestrelPageGroup_t*) { return {}; }

// dlgShipSettings_t::setController once the ship settings dialog exists.
void setShipSettingsController(vorn_common_qt_gui::hestrelDialog_t*, vorn_common_qt::remoteController_t*) {}

}
