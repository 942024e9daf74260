// The blended GUI plug-in loaded by path: its exports and root object, the
// settings it keeps for its device and the requests that loading sends.
#include "blendedFixture.h"

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/qualityConfigWidget.h>

#include <vorn-message-blended1/attitudeBlender.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QMenu>
#include <QPluginLoader>

#include <memory>

namespace {

using namespace blendedTest;
using vorn_common_qt_gui::hestrelDeviceGui_t;
using vorn_common_qt_gui::hestrelDeviceGuiFactory_t;

// The function-static loader keeps one plug-in instance for the whole run. The result is null when
// loading fails or when the root object is not a factory.
hestrelDeviceGuiFactory_t* factory() {
    static QPluginLoader loader(QStringLiteral(BLENDED_PLUGIN));
    return qobject_cast<hestrelDeviceGuiFactory_t*>(loader.instance());
}

// Reads the whole data file. If the file cannot be opened, a failure is recorded and the text
// comes back empty.
std::string fixtureText(const char* name) {
    QFile f(QStringLiteral(DRAVEL_TEST_DATA "/blended/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

// The plug-in's exported symbols and metadata are read without creating the root. The root is then
// created once and owned by the loader, so a second instance() call returns the same object.
// qt_metacast answers both the class name and the interface id, and returns null for anything
// else.
TEST(BlendedGuiPlugin, ExportsOneRootObjectWithItsCastNames) {
    QLibrary library(QStringLiteral(BLENDED_PLUGIN));
    EXPECT_NE(library.resolve("qt_plugin_instance"), nullptr);
    EXPECT_NE(library.resolve("qt_plugin_query_metadata_v2"), nullptr);
    QPluginLoader loader(QStringLiteral(BLENDED_PLUGIN));
    EXPECT_EQ(loader.metaData().value("IID").toString(), "com.pendrix.vorn.hestrelDeviceGuiFactory/1.0");
    EXPECT_EQ(loader.metaData().value("MetaData").toObject().value("deviceTypes").toArray().first().toString(),
              "blended");
    QObject* root = loader.instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root, loader.instance());
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->qt_metacast("vorn_common_qt_gui::hestrelBlendedGuiFactory_t"), root);
    void* iface = root->qt_metacast("com.pendrix.vorn.hestrelDeviceGuiFactory/1.0");
    EXPECT_NE(iface, nullptr);
    EXPECT_EQ(iface, static_cast<void*>(qobject_cast<hestrelDeviceGuiFactory_t*>(root)));
    EXPECT_EQ(root->qt_metacast("somethingElse"), nullptr);
}

// Each test gets a new GUI from the shared factory, bound to the fixture's blended device. An
// ASSERT failure in SetUp skips the test body.
class BlendedGuiSettings : public blendedFixture_t {
protected:
    void SetUp() override {
        blendedFixture_t::SetUp();
        ASSERT_NE(factory(), nullptr);
        gui.reset(factory()->createGui(nullptr));
        ASSERT_TRUE(gui);
        gui->setDevice(dev);
    }
    // Clears sent before loading, so the ids returned are only those of the requests that loading
    // sent, in the order they were sent.
    std::vector<uint32_t> loadIds(const std::string& text) {
        lxconfig::config_t cfg;
        cfg.fromText(text);
        sent.clear();
        gui->loadSettings(cfg);
        return sentIds();
    }
    std::string saved() {
        lxconfig::config_t cfg;
        gui->saveSettings(cfg);
        return cfg.toText();
    }
    std::unique_ptr<hestrelDeviceGui_t> gui;
};

// Both prefixes are 7 characters long, so stepping past each replacement never finds it again. For
// example, "port_3_a\nport_3_b" becomes "port_9_a\nport_9_b".
std::string port9(std::string text) {
    // The hand-written file is for port 3; this model sits on port 9.
    for (size_t at = 0; (at = text.find("port_3_", at)) != std::string::npos; at += 7)
        text.replace(at, 7, "port_9_");
    return text;
}

// Keeps each line, with its newline, that starts with "port_9_". rfind at position 0 serves as a
// starts-with test. A last line without a newline is never copied.
std::string port9Lines(const std::string& text) {
    std::string out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start + 1);
        if (line.rfind("port_9_", 0) == 0)
            out += line;
    }
    return out;
}

TEST_F(BlendedGuiSettings, LoadSendsResetRateSourcesAndForbidSets) {
    // Loading sends only requests. The model's source count stays at zero until the engine
    // answers.
    const std::vector<uint32_t> expected = {20, 2, 22, 22, 24, 26, 26, 19, 19, 19, 19, 19, 19, 19, 19};
    EXPECT_EQ(loadIds(port9(fixtureText("guiSettingsPort3.ini"))), expected);
    EXPECT_EQ(dev->attitudeBlender()->sourceCount(), 0u);   // the mirror waits for the engine
}

TEST_F(BlendedGuiSettings, EmptyStoreSendsNothing) {
    EXPECT_TRUE(loadIds("").empty());
    // Keys for port 4 do not belong to this device on port 9, so loading them sends nothing.
    EXPECT_TRUE(loadIds("port_4_att_source_0_port_id=1\n").empty());
}

TEST_F(BlendedGuiSettings, SaveBeforeTheEngineAnsweredWritesTheKeysAsLoaded) {
    const std::string text = port9(fixtureText("guiSettingsPort3.ini"));
    loadIds(text);
    // With no answer yet, saving writes back exactly the port 9 lines that were loaded.
    EXPECT_EQ(saved(), port9Lines(text));
}

// After the answers, saving writes from the mirror. The removed attitude source disappears, and
// the legacy range/bearing keys come back in the position-source form with zero offsets and a
// target list.
TEST_F(BlendedGuiSettings, SaveAfterTheAnswerWritesTheMirrorSoRemovalsStay) {
    // Legacy range/bearing entry and an attitude source; the engine then
    // creates both, and later removes the attitude source.
    loadIds("port_9_att_source_0_port_id=5\n"
            "port_9_rb_source_0_port_id=4\nport_9_rb_source_0_target_number=T1\n"
            "port_9_rb_source_0_target_latitude=0.5\nport_9_rb_source_0_target_longitude=0.25\n"
            "port_9_rb_source_0_accuracy=2\n");
    blendedUpdateRateMsg_t rate;
    rate.rate = 1.0;
    deliver(rate);
    attitudeSource(1, 5);
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 4;
    positionSource(2, rb);
    blendedPositionTargetConfigMsg_t target;
    target.sourceId = 2;
    target.targetId = 1;
    target.config.name = "T1";
    target.config.latitude = 0.5;
    target.config.longitude = 0.25;
    target.config.accuracy = 2;
    deliver(target);
    blendedRemoveSourceMsg_t removed;
    removed.kind = blendedSourceAttitude;
    removed.sourceId = 1;
    deliver(removed);
    EXPECT_EQ(saved(),
              "port_9_update_rate=1.00\n"
              "port_9_pos_source_0_type=rb\n"
              "port_9_pos_source_0_port_id=4\n"
              "port_9_pos_source_0_offset_x=0.00\n"
              "port_9_pos_source_0_offset_y=0.00\n"
              "port_9_pos_source_0_offset_z=0.00\n"
              "port_9_pos_source_0_target_0_name=T1\n"
              "port_9_pos_source_0_target_0_latitude=0.500000000000\n"
              "port_9_pos_source_0_target_0_longitude=0.250000000000\n"
              "port_9_pos_source_0_target_0_accuracy=2.00\n");
}

// A second build does not duplicate the two menu entries. A GUI given a plain device of type "tss"
// builds no menu and saves no keys.
TEST_F(BlendedGuiSettings, PagesOncePerBuildAndNoneWithoutBlendedModel) {
    gui->buildPages();
    gui->buildPages();
    EXPECT_EQ(entryTexts(gui->menu()), QStringList({"Configuration...", "Status..."}));
    EXPECT_EQ(gui->qualityDisplayWidgets().size(), 1);
    std::unique_ptr<vorn_common_qt_gui::qualityConfigWidget_t> quality(gui->createQualityConfigWidget());
    EXPECT_EQ(quality->objectName(), "attitudeQualityConfigWidget");
    std::unique_ptr<vorn_common_qt_gui::deviceGraphSet_t> graphs(gui->createGraphSet());
    EXPECT_EQ(graphs->graphs().size(), 3);

    std::unique_ptr<hestrelDeviceGui_t> other(factory()->createGui(nullptr));
    vorn_common_qt::deviceInfo_t plain;
    plain.typeName = plain.deviceName = "tss";
    other->setDevice(controller.addDevice(4, "COM4", plain));
    other->buildPages();
    EXPECT_TRUE(other->menu()->actions().isEmpty());
    lxconfig::config_t cfg;
    other->saveSettings(cfg);
    EXPECT_TRUE(cfg.isEmpty());
}

// Removing the device from the controller detaches the GUI, which then saves nothing.
TEST_F(BlendedGuiSettings, RemovedModelLeavesTheGuiWithoutDevice) {
    gui->buildPages();
    controller.removeDevice(blendedPort);
    EXPECT_EQ(gui->device(), nullptr);
    EXPECT_EQ(saved(), "");
}

}
