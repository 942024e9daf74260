/*
 * Chooses a sensor GUI's pages and graphs by casting the bound model to each supported device
 * class in turn. Graphs exist only for TSS. buildPages makes the configuration and status widgets
 * first and clears the old menu and pages only once a class has matched. A model of no known class
 * leaves any earlier pages in place.
 */
#include <hestrel-gui-sensors/hestrelSensorGui.h>

#include <vorn-gui-ais1/aisUiConfig.h>
#include <vorn-gui-ais1/aisUiStatus.h>
#include <vorn-gui-lbl1/lblUiConfig.h>
#include <vorn-gui-lbl1/lblUiStatus.h>
#include <vorn-gui-tss1/tssGraphSet.h>
#include <vorn-gui-tss1/tssUiAttitude.h>
#include <vorn-gui-tss1/tssUiConfig.h>

#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-message-ais1/remoteAisDevice.h>
#include <vorn-message-lbl1/remoteLblDevice.h>
#include <vorn-message-tss1/remoteTssDevice.h>

#include <QMenu>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

hestrelSensorGui_t::hestrelSensorGui_t(QObject* parent) : hestrelDeviceGui_t(parent) {}

hestrelSensorGui_t::~hestrelSensorGui_t() = default;

deviceGraphSet_t* hestrelSensorGui_t::createGraphSet()
{
    // Null means this device has no graph set.
    if (qobject_cast<remoteTssDevice_t*>(device()))
        return new tssGraphSet_t;
    return nullptr;
}

void hestrelSensorGui_t::buildPages()
{
    QWidget* config = nullptr;
    QWidget* status = nullptr;
    // AIS is tried first, then TSS, then LBL. The first class that casts decides both widgets.
    if (auto* ais = qobject_cast<remoteAisDevice_t*>(device())) {
        config = new aisUiConfig_t(ais);
        status = new aisUiStatus_t(ais);
    } else if (auto* tss = qobject_cast<remoteTssDevice_t*>(device())) {
        config = new tssUiConfig_t(tss);
        status = new tssUiAttitude_t(tss);
    } else if (auto* lbl = qobject_cast<remoteLblDevice_t*>(device())) {
        config = new lblUiConfig_t(lbl);
        status = new lblUiStatus_t(lbl);
    } else {
        return;
    }
    // Reached only with both widgets made, so an unknown model never empties the menu.
    menu()->clear();
    pageGroup()->closeAll();
    pageGroup()->removeAllPages();
    menu()->addAction(pageGroup()->addPage(new hestrelPage_t(tr("Configuration..."), config)));
    menu()->addAction(pageGroup()->addPage(new hestrelPage_t(tr("Status..."), status)));
}

}
