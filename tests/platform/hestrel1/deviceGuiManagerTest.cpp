// The console's device-GUI plug-ins: scanning by metadata, loading on demand,
// a GUI per bound model with its menu under "Devices", settings once per load.
#include <hestrel1/device.h>
#include <hestrel1/deviceGuiManager.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/deviceGraph.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/qualityDisplayWidget.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QFile>
#include <QLibrary>
#include <QPluginLoader>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using hestrel::device_t;
using hestrel::deviceGuiManager_t;
using vorn_common_qt_gui::hestrelDeviceGui_t;

namespace {

QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

vorn_common_qt::deviceInfo_t kind(const char* type) {
    vorn_common_qt::deviceInfo_t i;
    i.typeName = i.deviceName = type;
    i.displayName = type;
    return i;
}

// The test plug-ins copied into a folder beside a file that only looks like a library.
class DeviceGuiPlugins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"libtestDeviceGui.so", "libnoInterface.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_PLUGIN_DIR "/") + name, dir.filePath(name)));
        QFile broken(dir.filePath("libbroken.so"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a library\n");
        broken.close();
        manager = std::make_unique<deviceGuiManager_t>(&devices);
        ASSERT_EQ(manager->scan(dir.path()), 2);
    }
    // The probe on port 3 gets a model of its own; it loses it as the engine
    // link drops.
    void newModel(device_t& device) { device.setRemoteDevice(controller.addDevice(3, "COM3", kind("probe"))); }
    void dropModel(device_t& device) {
        controller.removeDevice(3);
        device.setRemoteDevice(nullptr);
    }
    std::string saved() const {
        lxconfig::config_t cfg;
        manager->saveSettings(cfg);
        return cfg.toText();
    }
    static lxconfig::config_t note(const char* text) {
        lxconfig::config_t cfg;
        cfg.setValue("port_3_note", std::string(text));
        return cfg;
    }

    QTemporaryDir dir;
    QMenu devices{QStringLiteral("Devices")};
    vorn_common_qt::remoteController_t controller;
    std::unique_ptr<deviceGuiManager_t> manager;
};

TEST_F(DeviceGuiPlugins, ScanReadsMetadataAndLoadsOnlyWorkingFactories) {
    EXPECT_EQ(manager->deviceTypes(), QStringList({"hollow", "probe", "probe2"}));
    EXPECT_TRUE(manager->pluginFile("probe").endsWith("libtestDeviceGui.so"));
    EXPECT_NE(manager->factory("probe"), nullptr);
    EXPECT_EQ(manager->factory("probe"), manager->factory("probe2"));   // one plug-in, one root object
    EXPECT_EQ(manager->factory("hollow"), nullptr);                     // no interface: logged, skipped
    EXPECT_EQ(manager->factory("blended"), nullptr);
    EXPECT_EQ(manager->scan(dir.filePath("missing")), 0);
}

TEST_F(DeviceGuiPlugins, BoundModelGetsGuiMenuGraphsAndSettingsOncePerLoad) {
    lxconfig::config_t stored;
    manager->loadSettings(stored);   // before any model: kept for the GUIs to come

    device_t device(nullptr, QStringLiteral("probe"));
    device.setName(QStringLiteral("Port & Starboard"));
    manager->addDevice(&device);
    EXPECT_EQ(manager->gui(&device), nullptr);

    vorn_common_qt::remoteDevice_t* model = controller.addDevice(3, "COM3", kind("probe"));
    device.setRemoteDevice(model);
    QPointer<hestrelDeviceGui_t> gui = manager->gui(&device);
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->device(), model);
    ASSERT_EQ(devices.actions().size(), 1);
    EXPECT_EQ(devices.actions()[0]->text(), QStringLiteral("Port && Starboard"));
    EXPECT_EQ(entryTexts(gui->menu()), QStringList({"Status...", "-", "Device Graphs..."}));
    ASSERT_EQ(gui->qualityDisplayWidgets().size(), 1);
    EXPECT_TRUE(manager->graphsPage(&device)->widget()->isAncestorOf(gui->qualityDisplayWidgets()[0]));

    // Loaded once at binding, once more per settings load.
    lxconfig::config_t saved;
    manager->saveSettings(saved);
    EXPECT_EQ(saved.toText(), "port_3_loads=1\n");
    manager->loadSettings(stored);
    manager->saveSettings(saved);
    EXPECT_EQ(saved.toText(), "port_3_loads=2\n");

    // The clock tick samples the graphs: a model without roll leaves a gap.
    manager->tick(1000.0);
    ASSERT_EQ(manager->graphSet(&device)->graphs().size(), 1);
    EXPECT_EQ(manager->graphSet(&device)->graphs()[0]->sampleCount(), 1);

    // A replaced model gets a new GUI; a removed one takes it away.
    vorn_common_qt::remoteDevice_t* second = controller.addDevice(3, "COM3", kind("probe"));
    device.setRemoteDevice(second);
    EXPECT_FALSE(gui);
    gui = manager->gui(&device);
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->device(), second);
    EXPECT_EQ(devices.actions().size(), 1);
    controller.removeDevice(3);
    EXPECT_FALSE(gui);
    EXPECT_TRUE(devices.actions().isEmpty());
    manager->tick(1001.0);   // nothing left to refresh
}

// The engine link drops and comes back: while the device has no model a save
// keeps what its GUI wrote last, and the next model's GUI loads the settings
// as the last save laid them out, not the copy read at start-up.
TEST_F(DeviceGuiPlugins, NextModelsGuiLoadsWhatTheLastSaveWrote) {
    manager->loadSettings(note("start-up"));
    device_t device(nullptr, QStringLiteral("probe"));
    manager->addDevice(&device);
    newModel(device);
    const std::string first = saved();
    EXPECT_EQ(first, "port_3_loads=1\nport_3_note=start-up\n");

    dropModel(device);
    ASSERT_EQ(manager->gui(&device), nullptr);
    EXPECT_EQ(saved(), first);

    lxconfig::config_t file;
    file.fromText(first);
    file.setValue("port_3_note", std::string("since start-up"));
    manager->settingsSaved(file);
    newModel(device);
    EXPECT_EQ(saved(), "port_3_loads=1\nport_3_note=since start-up\n");
}

// "Reset Settings" while the device has no model: a save no longer writes
// what its GUI wrote before, and its next GUI resets once it has loaded the
// settings as stored (the console reads a file it did not write itself that
// way) and asks for the save it missed. A settings load after the reset
// counts as it always did: the next GUI takes what was loaded.
struct resetWithoutModelCase {
    const char* name;
    bool loadAfterReset;
    const char* nextGuiWrites;
    int savesAsked;
    friend void PrintTo(const resetWithoutModelCase& c, std::ostream* os) { *os << c.name; }
};
class ResetWithoutAModel : public DeviceGuiPlugins, public ::testing::WithParamInterface<resetWithoutModelCase> {};

TEST_P(ResetWithoutAModel, HoldsForTheNextGuiUntilASettingsLoad) {
    const resetWithoutModelCase& c = GetParam();
    manager->loadSettings(note("start-up"));
    device_t device(nullptr, QStringLiteral("probe"));
    manager->addDevice(&device);
    newModel(device);
    ASSERT_EQ(saved(), "port_3_loads=1\nport_3_note=start-up\n");
    dropModel(device);
    ASSERT_EQ(manager->gui(&device), nullptr);

    manager->useDefaults();
    EXPECT_EQ(saved(), "");
    manager->settingsSaved(note("start-up"));   // a key the save could not claim stays in the file
    if (c.loadAfterReset)
        manager->loadSettings(note("imported"));
    QSignalSpy modified(manager.get(), &deviceGuiManager_t::configurationModified);
    newModel(device);
    ASSERT_NE(manager->gui(&device), nullptr);
    EXPECT_EQ(saved(), c.nextGuiWrites);
    EXPECT_EQ(modified.count(), c.savesAsked);

    // Reset once: a model after this one loads the settings as usual.
    manager->settingsSaved(note("since"));
    newModel(device);
    EXPECT_EQ(saved(), "port_3_loads=1\nport_3_note=since\n");
    EXPECT_EQ(modified.count(), c.savesAsked);
}

INSTANTIATE_TEST_SUITE_P(, ResetWithoutAModel, ::testing::Values(
    resetWithoutModelCase{"NextGuiStartsFromItsDefaults", false, "port_3_loads=1\n", 1},
    resetWithoutModelCase{"LoadAfterTheResetCounts", true, "port_3_loads=1\nport_3_note=imported\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceGuiPlugins, FailingPluginMakesNoGui) {
    device_t device(nullptr, QStringLiteral("hollow"));
    manager->addDevice(&device);
    device.setRemoteDevice(controller.addDevice(4, "COM4", kind("hollow")));
    EXPECT_EQ(manager->gui(&device), nullptr);
    EXPECT_TRUE(devices.actions().isEmpty());
}

TEST(DeviceGuiPlugin, RootObjectCastsToItsInterface) {
    const QString path = QStringLiteral(PROBE_PLUGIN_DIR "/libtestDeviceGui.so");
    QLibrary library(path);
    EXPECT_NE(library.resolve("qt_plugin_instance"), nullptr);
    EXPECT_NE(library.resolve("qt_plugin_query_metadata_v2"), nullptr);
    QPluginLoader loader(path);
    QObject* root = loader.instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, loader.instance());
    EXPECT_NE(qobject_cast<vorn_common_qt_gui::hestrelDeviceGuiFactory_t*>(root), nullptr);
    EXPECT_NE(root->qt_metacast(hestrelDeviceGuiFactory_iid), nullptr);
    EXPECT_EQ(root->qt_metacast("somethingElse"), nullptr);
}

}
