/*
 * Builds a vessel's settings pages. Each dialog is wrapped in a page inside the vessel's page
 * group, and the returned actions are collected in vesselPages_t. The vessel type decides which
 * pages exist. Alerts from every dialog are forwarded through the vessel.
 * setShipSettingsController hands a controller only to a ship settings dialog.
 */
#include <hestrel-overhead1/vesselPages.h>

#include <hestrel-overhead1/dlgBearingLines.h>
#include <hestrel-overhead1/dlgOffsetPositions.h>
#include <hestrel-overhead1/dlgOffsets.h>
#include <hestrel-overhead1/dlgShipSettings.h>
#include <hestrel-overhead1/dlgShipShape.h>
#include <hestrel-overhead1/vessel.h>

#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>

namespace hestrel::overhead {

namespace {
// The page does not own its dialog, the vessel's page group does: the dialog
// goes with its page, while the vessel's offsets and settings still exist.
// The dialogs' messages leave through the vessel.
QAction* addPage(vessel_t* vessel, vorn_common_qt_gui::hestrelPageGroup_t* group, const QString& title,
                 vesselDialog_t* dialog) {
    auto* page = new vorn_common_qt_gui::hestrelPage_t(title, dialog, group);
    // The dialog is the lambda's context, so if the dialog goes first the connection is dropped
    // and it is not deleted twice.
    QObject::connect(page, &QObject::destroyed, dialog, [dialog] { delete dialog; });
    QObject::connect(dialog, &vesselDialog_t::newAlertMessage, vessel, &vessel_t::newAlertMessage);
    return group->addPage(page);
}
}

vesselPages_t makeVesselPages(vessel_t* vessel, vorn_common_qt_gui::hestrelPageGroup_t* group) {
    vesselPages_t pages;
    const vesselType_t type = vessel->type();
    // Primary and auxiliary vessels get the four ship pages. Every type except AIS and invalid
    // also gets Offset Positions. An AIS vessel gets no pages, and every field of the result stays
    // default.
    if (type == vesselPrimary || type == vesselAuxiliary) {
        pages.bearingLines = addPage(vessel, group, QObject::tr("Bearing Lines..."), new dlgBearingLines_t(*vessel));
        pages.offsets = addPage(vessel, group, QObject::tr("Offsets..."), new dlgOffsets_t(*vessel));
        auto* settings = new dlgShipSettings_t(*vessel);
        pages.shipSettings = addPage(vessel, group, QObject::tr("Ship Settings..."), settings);
        // The settings dialog is also kept as a typed pointer next to its action.
        pages.shipSettingsDialog = settings;
        pages.shipShape = addPage(vessel, group, QObject::tr("Ship Shape..."), new dlgShipShape_t(*vessel));
    }
    if (type != vesselAis && type != vesselInvalid)
        pages.offsetPositions =
            addPage(vessel, group, QObject::tr("Offset Positions..."), new dlgOffsetPositions_t(*vessel));
    return pages;
}

void setShipSettingsController(vorn_common_qt_gui::hestrelDialog_t* dialog,
                               vorn_common_qt::remoteController_t* controller) {
    // qobject_cast gives null for any other dialog or a null pointer, so the call then does
    // nothing.
    if (auto* settings = qobject_cast<dlgShipSettings_t*>(dialog))
        settings->setController(controller);
}

}
