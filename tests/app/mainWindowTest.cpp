// The main window: build order, device loading, menus, the fan-out of saving,
// loading, closing and resetting, and the quality styles and alarm sounds.
#include "windowFixture.h"

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dlgMms.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel1/controllerContext.h>
#include <hestrel1/device.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>
#include <vorn-common-qt1/msgEncoder.h>
#include <lxconfig4/config.h>
#include <hestrel1/menuManager.h>
#include <hestrel1/qcStyleSheet.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/qcQualityPanel.h>
#include <vorn-common-qt-gui1/qualityPanel.h>
#include <hestrel1/deviceGuiManager.h>
#include <vorn-message-rovan2/remoteRovanDevice.h>
#include <vorn-common-qt-gui1/styleManager.h>
#include <vorn-common-qt-gui1/widgetQuality.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>

namespace {

using MainWindow = windowFixture;

// The expected list pins the whole start-up order: the five build hooks, then for each load kind
// from 0 to 3 a busy text, the serial load and the ethernet load, then the four load steps of the
// overhead side. Because the serial entry is written after the load returns and the ethernet entry
// before it runs, each ethernet count equals the serial result: kind 0 loads 2 serial devices and
// its ethernet pass starts from 2, kind 3 loads 1.
TEST_F(MainWindow, InitializeRunsHooksThenLoadsDevicesKindByKindThenSettings) {
    start("devices.ini");
    const QStringList expected = {
        "makeDialogs", "makeActions", "makeConnections", "buildMenus", "makeCoordConverter",
        "busy Loading Input Devices...", "serial 0 -> 2", "ethernet 0 from 2",
        "busy Loading Wind Devices...", "serial 1 -> 0", "ethernet 1 from 0",
        "busy Loading Blended Devices...", "serial 2 -> 0", "ethernet 2 from 0",
        "busy Loading Output Devices...", "serial 3 -> 1", "ethernet 3 from 1",
        "busy Loading Overhead View Settings...",
        "loadShipManagerSettings", "loadAlertManagerSettings", "loadProjectManagerSettings",
        "loadOverheadWindowSettings"};
    EXPECT_EQ(window->events, expected);
    // The converter built by the makeCoordConverter hook must exist and be the very object the
    // controller holds.
    ASSERT_NE(window->coordConverter(), nullptr);
    EXPECT_EQ(context->controllerContext()->controller()->coordConverter(), window->coordConverter());
}

// A device whose type and device names are both the blended name must come back from addDevice as
// a remoteBlendedDevice_t; port 12 is removed again so the test leaves no device behind in the
// singleton store.
TEST_F(MainWindow, EngineBlendedDevicesGetTheBlendingModel) {
    start("devices.ini");
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = vorn_common_qt::deviceNameBlended;
    EXPECT_NE(qobject_cast<vorn_common_qt::remoteBlendedDevice_t*>(controller->addDevice(12, "blended", info)), nullptr);
    controller->removeDevice(12);
}

// The engine reports a blended device: the console's plug-in gives it its
// menu under "Devices" with the two pages and the graphs; the model going
// away takes the menu with it.
TEST_F(MainWindow, BlendedDeviceGetsItsGuiUnderDevices) {
    start();
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = vorn_common_qt::deviceNameBlended;
    info.displayName = QStringLiteral("Blended Solution");
    controller->addDevice(2, "Blended", info);
    QMenu* devices = window->menuManager()->menu("Devices");
    ASSERT_NE(devices, nullptr);
    // One action per device: its submenu is titled with the port name followed by the display name
    // in brackets.
    ASSERT_EQ(devices->actions().size(), 1);
    QMenu* blended = devices->actions()[0]->menu();
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->title(), "Blended (Blended Solution)");
    QStringList entries;
    // Separators are recorded as "-" so the expected list also shows where the menu is split.
    for (const QAction* a : blended->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, QStringList({"Configuration...", "Status...", "-", "Device Graphs...", "Quality Settings..."}));
    // The last entry, "Quality Settings...", is triggered; its page is then looked up by the
    // store's device for port 2 and the entry text, and must be visible and of the attitude
    // quality widget class.
    blended->actions().back()->trigger();
    const vorn_common_qt_gui::hestrelPage_t* quality = window->deviceGuiManager()->page(
        hestrel::deviceStore_t::instance().deviceForPortId(2), "Quality Settings...");
    ASSERT_NE(quality, nullptr);
    EXPECT_TRUE(quality->widget()->isVisible());
    EXPECT_STREQ(quality->widget()->metaObject()->className(), "vorn_common_qt_gui::attitudeQualityConfigWidget_t");
    // Removing the model must take the submenu with it, leaving "Devices" empty.
    controller->removeDevice(2);
    EXPECT_TRUE(devices->actions().isEmpty());
}

// The blended GUI claims its port's keys: once the engine has answered, a
// save drops the keys of a removed source and the legacy "rb" entries (now
// written as "pos"), and keeps every key that no writer claims.
TEST_F(MainWindow, SaveDropsTheBlendedKeysTheGuiNoLongerWrites) {
    start();
    lxconfig::config_t file;
    // The file seeds port 2 with an attitude source and legacy "rb" range-bearing keys, plus one
    // key of port 7 and one key no page writes; it is then loaded so the window starts from these
    // values.
    file.fromText("port_2_att_source_0_port_id=5\n"
                  "port_2_rb_source_0_port_id=4\nport_2_rb_source_0_target_number=T1\n"
                  "port_2_rb_source_0_target_latitude=0.5\nport_2_rb_source_0_target_longitude=0.25\n"
                  "port_2_rb_source_0_accuracy=2\n"
                  "port_7_att_source_0_port_id=6\n"
                  "some_other_page_key=1\n");
    ASSERT_TRUE(file.write(context->currentSettingsFile()));
    ASSERT_TRUE(window->loadSettings());
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = vorn_common_qt::deviceNameBlended;
    ASSERT_NE(controller->addDevice(2, "Blended", info), nullptr);

    // Each message is encoded and handed to port 2 as the engine would send it; both the encoding
    // and the delivery must succeed.
    auto deliver = [&](const vorn_common_qt::msg_t& msg) {
        vorn_common_qt::msgEncoder_t enc;
        ASSERT_TRUE(enc.encode(msg));
        ASSERT_TRUE(controller->deliverDeviceMessage(2, enc.data()));
    };
    // The messages set an update rate, add attitude source 1 on port 5 and position source 2 as a
    // range-bearing source on port 4, then remove attitude source 1, so only the position source
    // and the rate remain for the save.
    vorn_common_qt::blendedUpdateRateMsg_t rate;
    rate.rate = 1.0;
    deliver(rate);
    vorn_common_qt::blendedAttitudeSourceConfigMsg_t attitude;
    attitude.sourceId = 1;
    attitude.config.port = 5;
    deliver(attitude);
    vorn_common_qt::blendedPositionSourceConfigMsg_t rb;
    rb.sourceId = 2;
    auto* rbConfig = new vorn_common_qt::blendedRangeBearingSourceConfig_t;
    rbConfig->port = 4;
    rb.setConfig(rbConfig);
    deliver(rb);
    vorn_common_qt::blendedRemoveSourceMsg_t removed;
    removed.kind = vorn_common_qt::blendedSourceAttitude;
    removed.sourceId = 1;
    deliver(removed);

    // The first save of this run: only the GUI's claim drops the old keys.
    ASSERT_TRUE(window->saveSettings());
    lxconfig::config_t after;
    ASSERT_TRUE(after.read(context->currentSettingsFile()));
    // The attitude key goes because its source was removed, the "rb" keys go because the position
    // source is now written under "pos", and the rate appears.
    EXPECT_FALSE(after.hasKey("port_2_att_source_0_port_id"));
    EXPECT_FALSE(after.hasKey("port_2_rb_source_0_port_id"));
    EXPECT_FALSE(after.hasKey("port_2_rb_source_0_accuracy"));
    EXPECT_TRUE(after.hasKey("port_2_pos_source_0_port_id"));
    EXPECT_TRUE(after.hasKey("port_2_update_rate"));
    EXPECT_TRUE(after.hasKey("port_7_att_source_0_port_id"));   // another port's: no GUI claims it
    EXPECT_TRUE(after.hasKey("some_other_page_key"));
    controller->removeDevice(2);
}

// The GNSS receiver and the AIS, TSS and LBL devices get their menus from
// their plug-ins the same way; "Device Graphs..." only where there are graphs
// (the receiver's quality panel, the TSS attitude graphs), and the receiver's
// quality-control pages.
TEST_F(MainWindow, ReceiverAndSensorDevicesGetTheirGuis) {
    start();
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    // Each kind's expected entries, with "-" for a separator; the TSS list is the two common pages
    // plus a separator and "Device Graphs...".
    const QStringList twoPages = {"Configuration...", "Status..."};
    const QStringList receiverPages = {
        "Solution Control...", "Corrections Receiver...", "Output Configuration...", "Port Configuration...",
        "1PPS Configuration...", "RTK Configuration...", "Differential Configuration...", "Navigation Modes...",
        "Settings Profiles...", "Antenna Information...", "Ethernet Settings...", "NTRIP (WDX VRQ) Settings...",
        "Web Interface Settings...", "Restart...", "-", "Firmware Update...", "-", "Receiver Information...",
        "Extended Nav Info...", "-", "Device Graphs...", "Quality Control...", "Quality Control Settings...",
        "Quality Control Graphs..."};
    const std::pair<QString, QStringList> kinds[] = {{vorn_common_qt::deviceNameRovan, receiverPages},
                                                     {vorn_common_qt::deviceNameAis, twoPages},
                                                     {vorn_common_qt::deviceNameTss, twoPages + QStringList({"-", "Device Graphs..."})},
                                                     {vorn_common_qt::deviceNameLbl, twoPages}};
    QMenu* devices = window->menuManager()->menu("Devices");
    ASSERT_NE(devices, nullptr);
    // Every kind is added on the same port 5 and removed before the next, so "Devices" must hold
    // exactly one entry at a time and be empty after each removal; the type name is streamed into
    // each failure message to tell the kinds apart.
    for (const auto& [type, expected] : kinds) {
        vorn_common_qt::deviceInfo_t info;
        info.typeName = info.deviceName = type;
        controller->addDevice(5, "Sensor", info);
        ASSERT_EQ(devices->actions().size(), 1) << type.toStdString();
        QStringList entries;
        for (const QAction* a : devices->actions()[0]->menu()->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(entries, expected) << type.toStdString();
        controller->removeDevice(5);
        EXPECT_TRUE(devices->actions().isEmpty());
    }
}

// The receiver's quality control is reached from its device menu, and the
// operator's "Reset Settings" puts its monitor rate and DTM warning back to
// their defaults, in the model and in the settings file.
TEST_F(MainWindow, ReceiverQualityControlAndResetFromTheRunningConsole) {
    start();
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = vorn_common_qt::deviceNameRovan;
    // The cast checks that the controller built a remoteRovanDevice_t; the page lookups below use
    // the store's device_t for port 5, not this model.
    auto* receiver = qobject_cast<vorn_common_qt::remoteRovanDevice_t*>(controller->addDevice(5, "GNSS", info));
    ASSERT_NE(receiver, nullptr);
    const hestrel::device_t* device = hestrel::deviceStore_t::instance().deviceForPortId(5);
    ASSERT_NE(device, nullptr);
    QMenu* devices = window->menuManager()->menu("Devices");
    ASSERT_EQ(devices->actions().size(), 1);
    const QMenu* menu = devices->actions()[0]->menu();

    // Each quality-control entry is found in the receiver's submenu by its text, triggered, and
    // its page must then exist, be visible and have the listed widget class.
    const struct { const char* title; const char* widgetClass; } entries[] = {
        {"Quality Control...", "vorn_common_qt_gui::qcQualityPanel_t"},
        {"Quality Control Settings...", "vorn_common_qt_gui::qcSettingsWidget_t"},
        {"Quality Control Graphs...", "vorn_common_qt_gui::stdQcGraphsView_t"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.title);
        QAction* entry = nullptr;
        // With duplicate texts the last match would be the one triggered.
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String(e.title))
                entry = a;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        const vorn_common_qt_gui::hestrelPage_t* page = window->deviceGuiManager()->page(device, e.title);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->widget(), nullptr);
        EXPECT_TRUE(page->widget()->isVisible());
        EXPECT_STREQ(page->widget()->metaObject()->className(), e.widgetClass);
    }
    // The panel grades this receiver's data.
    auto* panel = qobject_cast<vorn_common_qt_gui::qcQualityPanel_t*>(
        window->deviceGuiManager()->page(device, "Quality Control...")->widget());
    ASSERT_NE(panel, nullptr);
    // An HDOP of 1.5 stamped at 1000.0 is fed to the receiver, and a refresh at 1000.5, half a
    // second later, must show "1.5" in the panel's HDOP item.
    receiver->updateDataHdop(true, 1.5f, 1000.0);
    panel->refresh(1000.5);
    EXPECT_TRUE(panel->panel()->text(vorn_common_qt_gui::qualityPanel_t::hdopItem).contains("1.5"));

    // Non-default values are set first so the reset can be seen to put back a rate of 1 and the
    // warning on.
    receiver->setMonitorRate(5);
    receiver->setShowDtmWarning(false);
    QAction* reset = window->menuManager()->findAction("Settings", "Reset Settings");
    ASSERT_NE(reset, nullptr);
    // The zero-delay timer is queued before the trigger, so it runs inside the modal box's event
    // loop and clicks Yes; trigger then returns only after the reset has been done.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    reset->trigger();
    EXPECT_EQ(receiver->monitorRate(), 1u);
    EXPECT_TRUE(receiver->showDtmWarning());
    // The reset also rewrites the settings file, so the defaults are read back under port 5's
    // rovan keys.
    lxconfig::config_t saved;
    ASSERT_TRUE(saved.read(context->currentSettingsFile()));
    unsigned rate = 0;
    bool warning = false;
    EXPECT_TRUE(saved.getValue("port_5_rovan_monitor_data_rate", rate));
    EXPECT_EQ(rate, 1u);
    EXPECT_TRUE(saved.getValue("port_5_rovan_show_dtm_warning", warning));
    EXPECT_TRUE(warning);
    controller->removeDevice(5);
}

TEST_F(MainWindow, DevicesComeFromTheSettingsFileAndGoBackUnchanged) {
    start("devices.ini");
    // The kind is compared as the unsigned value of loadType: the three sensors load as kind 0 and
    // the output device "Pilot" as kind 3, each on the port matching its place in the store.
    struct expectedDevice { const char* type; const char* name; const char* color; int port; unsigned kind; };
    const expectedDevice expected[] = {
        {"Rovan", "GNSS 1", "#ff0000", 0, 0}, {"TSS", "Motion", "#00ff00", 1, 0},
        {"Blended", "Blended Nav", "#0000ff", 2, 0}, {"NMEA Out", "Pilot", "#808080", 3, 3}};
    const auto& devices = hestrel::deviceStore_t::instance().devices();
    ASSERT_EQ(devices.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(devices[i]->deviceType(), QLatin1String(expected[i].type));
        EXPECT_EQ(devices[i]->name(), QLatin1String(expected[i].name));
        EXPECT_EQ(devices[i]->color().name(), QLatin1String(expected[i].color));
        EXPECT_EQ(devices[i]->portId(), expected[i].port);
        EXPECT_EQ(unsigned(devices[i]->loadType()), expected[i].kind);
    }

    // Saving into a fresh config and checking every key of devices.ini shows each loaded value is
    // written back with the same text; keys the save adds beyond the file are not checked.
    lxconfig::config_t saved, original;
    window->saveSettings(saved);
    ASSERT_TRUE(original.read(dataFile("devices.ini")));
    for (const std::string& key : original.keys()) {
        std::string a, b;
        original.getValue(key, a);
        EXPECT_TRUE(saved.getValue(key, b)) << key;
        EXPECT_EQ(a, b) << key;
    }
}

TEST_F(MainWindow, MenusPlaceTheirEntriesBeforeTheNamedOnes) {
    start();
    const hestrel::menuManager_t* m = window->menuManager();
    // entryTexts lists a menu in order with "-" for separators; the two adjacent separators in
    // File and "Update Correction Service..." in both File and Settings belong to the expected
    // layout, and "Geodetics" is both an entry of View and a menu of its own.
    EXPECT_EQ(m->entryTexts("File"),
              QStringList({"Save Settings", "-", "-", "Save Snapshot", "Import All Fixes...", "Export All Fixes...",
                           "Update Correction Service...", "-", "Exit"}));
    EXPECT_EQ(m->entryTexts("Settings"),
              QStringList({"Import Settings", "Export Settings", "Reset Settings", "-",
                           "Update Correction Service...", "General Settings..."}));
    EXPECT_EQ(m->entryTexts("View"),
              QStringList({"Hide All Windows", "Almanac Info...", "Fixes...", "All Error Ellipses...",
                           "Position Comparison Plot...", "Geodetics", "-", "Overhead View..."}));
    EXPECT_EQ(m->entryTexts("Geodetics"),
              QStringList({"Geodetic Settings...", "Convert...", "Bulk Convert...", "Geodetic Calculator..."}));
    EXPECT_EQ(m->findAction("Settings", "Export Settings")->statusTip(), QStringLiteral("Export current settings file"));
    EXPECT_EQ(m->findAction("View", "Overhead View...")->statusTip(), QStringLiteral("Overhead View"));
}

TEST_F(MainWindow, SaveCloseAndResetFanOutInOrder) {
    start();
    // Each case clears the log, runs one fan-out and compares the steps; the save order overhead,
    // project, ship, alert differs from the start-up load order ship, alert, project, overhead.
    const struct { const char* what; std::function<void()> run; QStringList steps; } cases[] = {
        {"save", [this] { lxconfig::config_t cfg; window->saveSettings(cfg); },
         {"saveOverheadWindowSettings", "saveProjectManagerSettings", "saveShipManagerSettings",
          "saveAlertManagerSettings"}},
        {"close", [this] { window->closeAll(); }, {"closeOverheadWindow", "closeReportLog", "closeShipManager"}},
        // The base's reset rewrites the settings file, so the save steps follow.
        {"reset", [this] { window->doResetSettings(); },
         {"resetGeodeticSettings", "resetAlertManager", "resetOverheadSettings", "saveOverheadWindowSettings",
          "saveProjectManagerSettings", "saveShipManagerSettings", "saveAlertManagerSettings"}},
    };
    for (const auto& c : cases) {
        window->events.clear();
        c.run();
        EXPECT_EQ(window->events, c.steps) << c.what;
    }
}

TEST_F(MainWindow, AlertsFollowTheSettingsFanOut) {
    start();
    using namespace hestrel::overhead;
    // The alert manager singleton must share the window's context and take the red alert sound
    // from the context's sounds folder.
    alertManager_t& alerts = alertManager_t::instance();
    EXPECT_EQ(alerts.context(), context);
    EXPECT_EQ(alerts.alert(alertRed).sound.soundFile, context->soundsDir() + "tos-redalert.wav");
    lxconfig::config_t cfg;
    window->saveSettings(cfg);
    std::string text;
    // The red alert's value is saved under the alert_2 key as text with two decimals, "100.00";
    // writing 150.0 and loading that config changes it, and a reset restores 100.0.
    EXPECT_TRUE(cfg.getValue("alert_2_alert_numeric_value", text));
    EXPECT_EQ(text, "100.00");
    cfg.setValue("alert_2_alert_numeric_value", 150.0, 2);
    window->loadSettings(cfg);
    EXPECT_EQ(alerts.alert(alertRed).value, 150.0);
    window->doResetSettings();
    EXPECT_EQ(alerts.alert(alertRed).value, 100.0);
}

TEST_F(MainWindow, MmsSystemIsCreatedOnce) {
    start();
    // mmsSystemCreated is static on the base class, so the flag is not tied to this window; the
    // second call must leave it set.
    window->createMmsSystemOnce();
    EXPECT_TRUE(dravelMainWindow_t::mmsSystemCreated());
    window->createMmsSystemOnce();   // a second call does nothing
    EXPECT_TRUE(dravelMainWindow_t::mmsSystemCreated());
}

// "MMS Objects..." opened from its menu loads the lease data and filters at
// once, without "Reload MMS Cache" first.
TEST_F(MainWindow, MmsObjectsOpenedFromItsMenuFiltersAtOnce) {
    QTemporaryDir data;
    // The lease data is copied into a temporary folder as "MMS" and the project manager is pointed
    // there; at the end it is pointed back at the context's app data folder.
    std::filesystem::copy(DRAVEL_TEST_DATA "/mms/lease", (data.path() + "/MMS").toStdString(),
                          std::filesystem::copy_options::recursive);
    start();
    auto& projects = hestrel::overhead::projectManager_t::instance();
    projects.setDataDir(data.path());
    window->createMmsSystemOnce();
    // The overhead dialog is found among the window's children and the MMS page among the
    // dialog's, both existing once the MMS system is created.
    auto* overhead = window->findChild<hestrel::overhead::dlgOverhead_t*>();
    ASSERT_TRUE(overhead);
    auto* page = overhead->findChild<hestrel::overhead::dlgMms_t*>();
    ASSERT_TRUE(page);
    overhead->pageAction(QStringLiteral("MMS Objects..."))->trigger();
    EXPECT_TRUE(page->isVisible());
    QElapsedTimer wait;
    wait.start();
    // Events are pumped in 5 ms slices while the page's worker thread runs, for at most 60
    // seconds, so the load started by opening the page ends before the filter is set.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (page->isThreadRunning() && wait.elapsed() < 60000);

    page->findChild<QLineEdit*>(QStringLiteral("rangeLineEdit"))->setText(QStringLiteral("9999"));
    // The edits take radians, so 28.25 and -90.45 degrees are converted with M_PI / 180.
    page->findChild<vorn_common_qt_gui::latitudeEdit_t*>(QStringLiteral("latitudeEdit"))->setLatitude(28.25 * M_PI / 180);
    page->findChild<vorn_common_qt_gui::longitudeEdit_t*>(QStringLiteral("longitudeEdit"))->setLongitude(-90.45 * M_PI / 180);
    // Every push button labelled "Filter" is clicked, then the worker is waited for the same way.
    for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Filter"))
            b->click();
    wait.restart();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (page->isThreadRunning() && wait.elapsed() < 60000);
    // No "No MMS Data" warning may have been raised, and the filter must leave two top-level items
    // in the blocks tree.
    EXPECT_FALSE(prompts.warnings.contains(QStringLiteral("No MMS Data"))) << prompts.warnings.join(", ").toStdString();
    EXPECT_EQ(page->findChild<QTreeWidget*>(QStringLiteral("blocksTree"))->topLevelItemCount(), 2);
    page->hide();
    projects.setDataDir(context->appDataDir());
}

// The pages are made at start-up and stay hidden: changing the distance unit
// or the display system shows no message box (the object vertex editor
// complained of its empty position before).
TEST_F(MainWindow, HiddenPagesShowNoMessageOnAUnitOrDisplayChange) {
    start();
    // Earlier warnings are dropped so only those raised by these changes count.
    prompts.warnings.clear();
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    // The display zone is kept so it can be restored after the switch to "utm_16n"; the distance
    // unit goes to US survey feet and back to metres.
    const std::string zone = geodetics.displayZone();
    gui.setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    gui.setDistanceUnit(vorn_common_qt::distanceMetres);
    ASSERT_TRUE(geodetics.setDisplayZone("utm_16n"));
    ASSERT_TRUE(geodetics.setDisplayZone(zone));
    // Queued reactions to the changes run here, before the warnings are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join(", ").toStdString();
}

TEST_F(MainWindow, RegistersQualityStylesAndAlarmSounds) {
    start();
    using namespace vorn_common_qt_gui;
    // Each mode and quality pair must map to a non-empty qc style sheet: day takes sheets 3, 5 and
    // 7 and night 4, 6 and 8 for good, warn and bad.
    const struct { const QString& mode; const QString& quality; unsigned sheet; } sheets[] = {
        {guiSettings_t::dayModeTag, widgetQuality_t::goodString, 3},
        {guiSettings_t::dayModeTag, widgetQuality_t::warnString, 5},
        {guiSettings_t::dayModeTag, widgetQuality_t::badString, 7},
        {guiSettings_t::nightModeTag, widgetQuality_t::goodString, 4},
        {guiSettings_t::nightModeTag, widgetQuality_t::warnString, 6},
        {guiSettings_t::nightModeTag, widgetQuality_t::badString, 8}};
    for (const auto& s : sheets) {
        EXPECT_FALSE(hestrel::qc::getStyleSheet(s.sheet).isEmpty());
        EXPECT_EQ(styleManager_t::get().sheet({s.mode, s.quality}), hestrel::qc::getStyleSheet(s.sheet));
    }
    // The general alarm is enabled and plays once; the quality alarm plays five loops without
    // repeating, and both files come from the context's sounds folder.
    const alertSoundSettings_t& general = guiSettings_t::get().generalAlertSoundSettings();
    EXPECT_TRUE(general.enabled);
    EXPECT_EQ(general.soundFile, context->soundsDir() + "general_alarm.wav");
    EXPECT_EQ(general.loops, 1u);
    const alertSoundSettings_t& quality = guiSettings_t::get().qualityAlertSoundSettings();
    EXPECT_EQ(quality.soundFile, context->soundsDir() + "quality_alarm.wav");
    EXPECT_FALSE(quality.repeat);
    EXPECT_EQ(quality.loops, 5u);
}

// The main window with its File, Settings and View menus, drawn into one
// picture under the build folder (screenshots/dravel-main-window.png).
TEST_F(MainWindow, Screenshot) {
    start("devices.ini");
    window->resize(900, 420);
    const QImage shot = window->grab().toImage();
    QList<QImage> menus;
    // Each menu is sized to its contents before it is grabbed, since it is not open.
    for (const char* title : {"File", "Settings", "View", "Geodetics"}) {
        QMenu* menu = window->menuManager()->menu(title);
        menu->adjustSize();
        menus << menu->grab().toImage();
    }
    // The canvas is as wide as the wider of the window and the menus side by side with 10 pixels
    // after each, and as tall as the window, a 10 pixel gap and the tallest menu; menus 200 and
    // 150 wide need 370.
    int menuWidth = 0, menuHeight = 0;
    for (const QImage& m : menus) {
        menuWidth += m.width() + 10;
        menuHeight = std::max(menuHeight, m.height());
    }
    QImage page(std::max(shot.width(), menuWidth), shot.height() + menuHeight + 10, QImage::Format_RGB32);
    page.fill(Qt::lightGray);
    QPainter p(&page);
    p.drawImage(0, 0, shot);
    int x = 0;
    for (const QImage& m : menus) {
        p.drawImage(x, shot.height() + 10, m);
        x += m.width() + 10;
    }
    p.end();
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    // The screenshot folder is created if missing, so the save can succeed on a fresh build.
    QDir().mkpath(dir);
    EXPECT_TRUE(page.save(dir + "/dravel-main-window.png"));
}

}

namespace {

TEST_F(MainWindow, ChangedConfigurationIsSavedOnceAndTold) {
    start();
    // No settings file exists at the start, so its appearance shows the save ran.
    ASSERT_FALSE(QFile::exists(context->currentSettingsFile()));
    // Two signals in a row mark the controller modified at once, but the save waits for the event
    // loop; the alert step being logged once shows the two changes are written in a single save.
    emit window->configurationModified();
    emit window->configurationModified();
    EXPECT_TRUE(context->controllerContext()->isModified());
    window->events.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(context->currentSettingsFile()));
    EXPECT_EQ(window->events.count("saveAlertManagerSettings"), 1);
}

}

namespace {

// Loading the settings hands the projects folder to the project manager: a
// fresh installation is asked for one and starts on the standard project, and
// saving writes both back for the next start.
TEST_F(MainWindow, LoadingSettingsChoosesTheProjectsFolderAndStandardProject) {
    start();
    auto& projects = hestrel::overhead::projectManager_t::instance();
    // With no projects folder yet, the window warns "No Projects Directory", takes the folder the
    // fixture's prompts answer and starts on "StdProj".
    EXPECT_EQ(QDir(projects.projectsDir()), QDir(prompts.projectsDir));
    EXPECT_EQ(projects.currentProject(), QStringLiteral("StdProj"));
    EXPECT_TRUE(prompts.warnings.contains(QStringLiteral("No Projects Directory")));

    lxconfig::config_t saved;
    window->saveSettings(saved);
    std::string dir, project;
    // Both values are written under "projects_directory" and "current_project" so the next start
    // finds them.
    EXPECT_TRUE(saved.getValue("projects_directory", dir));
    EXPECT_TRUE(saved.getValue("current_project", project));
    EXPECT_EQ(QDir(QString::fromStdString(dir)), QDir(prompts.projectsDir));
    EXPECT_EQ(project, "StdProj");
}

}
