#pragma once
// The pages of one vessel ("Bearing Lines...", "Offsets...", "Ship
// Settings...", "Ship Shape...", "Offset Positions...") are made here and
// nowhere else, so that the vessel dialogs come in at one place. Each page is
// added to the vessel's page group, which owns it; a page that does not exist
// leaves its action null. GUI thread only.

#include <hestrel-overhead1/vesselType.h>

class QAction;

namespace vorn_common_qt {
class remoteController_t;
}
namespace vorn_common_qt_gui {
class hestrelDialog_t;
class hestrelPageGroup_t;
}

namespace hestrel::overhead {

class vessel_t;

struct vesselPages_t {
    QAction* bearingLines = nullptr;
    QAction* offsets = nullptr;
    QAction* shipSettings = nullptr;
    QAction* shipShape = nullptr;
    QAction* offsetPositions = nullptr;
    // The ship settings dialog, which takes the engine controller.
    vorn_common_qt_gui::hestrelDialog_t* shipSettingsDialog = nullptr;
};

// The pages of the vessel's type: the first four for the primary and
// auxiliary vessels, "Offset Positions..." for every type but AIS vessels.
vesselPages_t makeVesselPages(vessel_t* vessel, vorn_common_qt_gui::hestrelPageGroup_t* group);

// Hands the engine controller to the ship settings dialog made above.
void setShipSettingsController(vorn_common_qt_gui::hestrelDialog_t* dialog,
                               vorn_common_qt::remoteController_t* controller);

}
