// The sensor devices' GUI plug-in loaded by path: the types it offers, and
// the pages and graphs it builds for each model class.
#include <hestrel1/deviceGuiManager.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-tss1/deviceInfoTss.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>

#include <memory>

using namespace vorn_common_qt;
using namespace vorn_common_qt_gui;

namespace {

// Returns the plug-in's factory, or null when the library at SENSORS_PLUGIN does not load or its
// root object is not a hestrelDeviceGuiFactory_t; the static loader loads it once and keeps it
// loaded for every test in the process.
hestrelDeviceGuiFactory_t* factory()
{
    static QPluginLoader loader(QStringLiteral(SENSORS_PLUGIN));
    return qobject_cast<hestrelDeviceGuiFactory_t*>(loader.instance());
}

// Collects the menu's action texts in order, so a test can compare the whole menu against one
// list.
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

class SensorGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        // argc and argv are static because QApplication keeps references to them for its lifetime;
        // only the first test creates the application, and later tests reuse it.
        static int argc = 1;
        static char name[] = "hestrelGuiSensorsTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // The three kinds are registered before the gui is created and before any test adds a
        // device of those kinds.
        deviceInfoAis_t::registerKind();
        deviceInfoLbl_t::registerKind();
        deviceInfoTss_t::registerKind();
        // An ASSERT in SetUp ends the test before its body runs, so test bodies use factory() and
        // gui without checking for null.
        ASSERT_NE(factory(), nullptr);
        gui.reset(factory()->createGui(nullptr));
        ASSERT_TRUE(gui);
    }
    remoteController_t controller;
    std::unique_ptr<hestrelDeviceGui_t> gui;
};

// One device kind: its info, the class names its configuration and status page widgets must
// inherit, and the number of graphs its graph set must hold.
struct kindCase {
    const deviceInfo_t* info;
    const char* configClass;
    const char* statusClass;
    int graphs;
};
class SensorKinds : public SensorGui, public ::testing::WithParamInterface<kindCase> {};

TEST_P(SensorKinds, EachKindGetsItsTwoPagesAndTssItsGraphs)
{
    const kindCase& c = GetParam();
    gui->setDevice(controller.addDevice(3, "COM3", *c.info));
    gui->buildPages();
    EXPECT_EQ(entryTexts(gui->menu()), QStringList({"Configuration...", "Status..."}));
    const auto& pages = gui->pageGroup()->pages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0]->widget()->inherits(c.configClass));
    EXPECT_TRUE(pages[1]->widget()->inherits(c.statusClass));
    std::unique_ptr<deviceGraphSet_t> set(gui->createGraphSet());
    // A null set counts as zero graphs, so the AIS and LBL cases pass whether createGraphSet
    // returns null or an empty set.
    EXPECT_EQ(set ? int(set->graphs().size()) : 0, c.graphs);

    // A second build replaces the first one's pages and widgets.
    QPointer<QWidget> first = pages[0]->widget();
    // QPointer turns null when the widget it watches is deleted, which is how the test sees the
    // first build's widget go.
    gui->buildPages();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(gui->pageGroup()->pages().size(), 2);
    EXPECT_EQ(gui->menu()->actions().size(), 2);
}
INSTANTIATE_TEST_SUITE_P(, SensorKinds,
                         ::testing::Values(kindCase{&deviceInfoAis_t::instance(), "vorn_common_qt_gui::aisUiConfig_t",
                                                    "vorn_common_qt_gui::aisUiStatus_t", 0},
                                           kindCase{&deviceInfoTss_t::instance(), "vorn_common_qt_gui::tssUiConfig_t",
                                                    "vorn_common_qt_gui::tssUiAttitude_t", 3},
                                           kindCase{&deviceInfoLbl_t::instance(), "vorn_common_qt_gui::lblUiConfig_t",
                                                    "vorn_common_qt_gui::lblUiStatus_t", 0}));

TEST_F(SensorGui, AnotherModelOrNoneBuildsNothing)
{
    // With no device set yet, building pages must leave the menu empty.
    gui->buildPages();
    EXPECT_TRUE(gui->menu()->actions().isEmpty());
    // A plain deviceInfo_t typed "depth" is a model this plug-in does not serve, so it gets no
    // pages and no graph set.
    deviceInfo_t plain;
    plain.typeName = plain.deviceName = QStringLiteral("depth");
    gui->setDevice(controller.addDevice(4, "COM4", plain));
    gui->buildPages();
    EXPECT_TRUE(gui->pageGroup()->pages().isEmpty());
    EXPECT_EQ(gui->createGraphSet(), nullptr);
}

TEST_F(SensorGui, TheConsoleFindsThePluginForTheThreeTypes)
{
    hestrel::deviceGuiManager_t manager(nullptr);
    // scan is given the directory that holds the plug-in and must find at least one plug-in there.
    EXPECT_GE(manager.scan(QFileInfo(QStringLiteral(SENSORS_PLUGIN)).absolutePath()), 1);
    for (const char* type : {"ais", "lbl", "tss"}) {
        // Only file names are compared, so the test holds whether pluginFile returns an absolute
        // or a relative path.
        EXPECT_EQ(QFileInfo(manager.pluginFile(type)).fileName(), QFileInfo(SENSORS_PLUGIN).fileName()) << type;
        EXPECT_NE(manager.factory(type), nullptr) << type;
    }
}

}
