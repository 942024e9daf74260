/*
 * Builds the GUI of one receiver model. The page rows are a fixed table that buildPages walks in
 * order, making one page per row and one menu separator per empty row. Two display settings of the
 * model are saved to and loaded from the console's settings file under the port's id. The
 * quality-control panel, settings widget and graphs view are made on request and bound to whatever
 * model the GUI holds. Settings calls do nothing unless the model is a receiver with a port;
 * buildPages needs only the model to be a receiver.
 */
#include <hestrel-gui-rovan/hestrelRovanGui.h>

#include <vorn-gui-rovan2/rovanUiAntennaIdentification.h>
#include <vorn-gui-rovan2/rovanUiCorrectionsReceiver.h>
#include <vorn-gui-rovan2/rovanUiDifferentialConfiguration.h>
#include <vorn-gui-rovan2/rovanUiEthernetConfiguration.h>
#include <vorn-gui-rovan2/rovanUiExtendedNavInfo.h>
#include <vorn-gui-rovan2/rovanUiFirmwareUpdate.h>
#include <vorn-gui-rovan2/rovanUiNavigationMode.h>
#include <vorn-gui-rovan2/rovanUiNtripSettings.h>
#include <vorn-gui-rovan2/rovanUiOutputMessages.h>
#include <vorn-gui-rovan2/rovanUiPortConfiguration.h>
#include <vorn-gui-rovan2/rovanUiPpsConfiguration.h>
#include <vorn-gui-rovan2/rovanUiReceiverInformation.h>
#include <vorn-gui-rovan2/rovanUiRestart.h>
#include <vorn-gui-rovan2/rovanUiRtkConfiguration.h>
#include <vorn-gui-rovan2/rovanUiSettingsProfiles.h>
#include <vorn-gui-rovan2/rovanUiSolutionControl.h>
#include <vorn-gui-rovan2/rovanUiWebInterface.h>
#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/qcQualityPanel.h>
#include <vorn-common-qt-gui1/qcSettingsWidget.h>
#include <vorn-common-qt-gui1/qualityPanel.h>
#include <vorn-common-qt-gui1/stdQcGraphsView.h>
#include <vorn-common-qt1/remotePort.h>

#include <QCoreApplication>
#include <QMenu>

namespace vorn_common_qt_gui {

using vorn_common_qt::remoteRovanDevice_t;

// The settings file keys for the two receiver display settings; outputKey pairs each with the
// port's id.
const std::string hestrelRovanGui_t::monitorRateKey = "rovan_monitor_data_rate";
const std::string hestrelRovanGui_t::dtmWarningKey = "rovan_show_dtm_warning";

namespace {
// Null when the GUI holds no model or its model is of another class.
remoteRovanDevice_t* receiver(const hestrelDeviceGui_t* gui)
{
    return qobject_cast<remoteRovanDevice_t*>(gui->device());
}

// The receiver with a port, or null.
remoteRovanDevice_t* receiverOnPort(const hestrelDeviceGui_t* gui)
{
    remoteRovanDevice_t* device = receiver(gui);
    return device && device->port() ? device : nullptr;
}

// One maker per page class, so the table can hold plain function pointers.
template <class Page>
QWidget* make(remoteRovanDevice_t* device) { return new Page(device); }

// The menu in order; a null maker is a separator.
struct pageRow_t {
    const char* title;
    QWidget* (*maker)(remoteRovanDevice_t*);
};
// Nineteen rows: seventeen pages and two separators. The titles are only marked for translation
// here and translated in buildPages under the same context.
const pageRow_t pageRows[] = {
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Solution Control..."), make<rovanUiSolutionControl_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Corrections Receiver..."), make<rovanUiCorrectionsReceiver_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Output Configuration..."), make<rovanUiOutputMessages_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Port Configuration..."), make<rovanUiPortConfiguration_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "1PPS Configuration..."), make<rovanUiPpsConfiguration_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "RTK Configuration..."), make<rovanUiRtkConfiguration_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Differential Configuration..."), make<rovanUiDifferentialConfiguration_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Navigation Modes..."), make<rovanUiNavigationMode_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Settings Profiles..."), make<rovanUiSettingsProfiles_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Antenna Information..."), make<rovanUiAntennaIdentification_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Ethernet Settings..."), make<rovanUiEthernetConfiguration_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "NTRIP (WDX VRQ) Settings..."), make<rovanUiNtripSettings_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Web Interface Settings..."), make<rovanUiWebInterface_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Restart..."), make<rovanUiRestart_t>},
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Firmware Update..."), make<rovanUiFirmwareUpdate_t>},
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Receiver Information..."), make<rovanUiReceiverInformation_t>},
    {QT_TRANSLATE_NOOP("hestrelRovanGui", "Extended Nav Info..."), make<rovanUiExtendedNavInfo_t>},
};
}

hestrelRovanGui_t::hestrelRovanGui_t(QObject* parent) : hestrelDeviceGui_t(parent) {}

hestrelRovanGui_t::~hestrelRovanGui_t() = default;

void hestrelRovanGui_t::saveSettings(lxconfig::config_t& cfg)
{
    // The base's part is saved first, even when there is no receiver on a port.
    hestrelDeviceGui_t::saveSettings(cfg);
    remoteRovanDevice_t* device = receiverOnPort(this);
    if (!device)
        return;
    const unsigned port = device->port()->id();
    // An unknown monitor rate is left out of the file rather than written as a guess, so loading
    // keeps the model's own rate.
    if (device->monitorRateValid())
        cfg.setValue(outputKey(monitorRateKey, port), device->monitorRate());
    cfg.setValue(outputKey(dtmWarningKey, port), device->showDtmWarning());
}

void hestrelRovanGui_t::loadSettings(lxconfig::config_t& cfg)
{
    hestrelDeviceGui_t::loadSettings(cfg);
    remoteRovanDevice_t* device = receiverOnPort(this);
    if (!device)
        return;
    const unsigned port = device->port()->id();
    // The defaults are used only if getValue fails; the model is then left untouched.
    unsigned rate = 0;
    if (cfg.getValue(outputKey(monitorRateKey, port), rate))
        device->setMonitorRate(rate);
    bool show = true;
    if (cfg.getValue(outputKey(dtmWarningKey, port), show))
        device->setShowDtmWarning(show);
}

void hestrelRovanGui_t::useDefaults()
{
    remoteRovanDevice_t* device = receiverOnPort(this);
    if (!device)
        return;
    // Unlike the other two settings calls, this one does not call the base.
    device->setMonitorRate(1);
    device->setShowDtmWarning(true);
}

qcPanelBase_t* hestrelRovanGui_t::createQcPanel()
{
    // Bound to device() as it is, of any class and possibly null.
    auto* panel = new qcQualityPanel_t;
    panel->setDevice(device());
    return panel;
}

qcConfigWidgetBase_t* hestrelRovanGui_t::createQcConfigWidget() { return new qcSettingsWidget_t; }

qcGraphsView_t* hestrelRovanGui_t::createQcGraphsView()
{
    auto* view = new stdQcGraphsView_t(qcGraphsView_t::defaultDuration);
    view->setDevice(device());
    return view;
}

void hestrelRovanGui_t::buildPages()
{
    remoteRovanDevice_t* device = receiver(this);
    if (!device)
        return;
    // The menu is cleared and open pages are closed before all pages are removed, so a second call
    // starts from an empty menu and page group.
    menu()->clear();
    pageGroup()->closeAll();
    pageGroup()->removeAllPages();
    for (const pageRow_t& row : pageRows) {
        if (!row.maker) {
            menu()->addSeparator();
            continue;
        }
        // Translated at call time under the context the table's entries were marked with.
        const QString title = QCoreApplication::translate("hestrelRovanGui", row.title);
        menu()->addAction(pageGroup()->addPage(new hestrelPage_t(title, row.maker(device))));
    }
    // Only added when none exists, so repeated calls keep a single quality panel.
    if (qualityDisplayWidgets().isEmpty())
        addQualityDisplayWidget(new qualityPanel_t);
}

}
