// The GNSS receiver's GUI plug-in loaded by path: its root object, its
// menu, the two settings it keeps for its receiver, its quality widgets and
// the information pages on engine data items.
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/deviceGraph.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/qcGrades.h>
#include <vorn-common-qt-gui1/qcQualityPanel.h>
#include <vorn-common-qt-gui1/qcSettingsWidget.h>
#include <vorn-common-qt-gui1/qualityPanel.h>
#include <vorn-common-qt-gui1/stdQcGraphsView.h>
#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-rovan2/deviceInfoRovan.h>
#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <vorn/data_item.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPluginLoader>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace vorn_common_qt;
using namespace vorn_common_qt_gui;

namespace {
// The receiver sits on port 3, and its settings keys carry the "port_3_" prefix.
constexpr unsigned port = 3;

// The function-static loader keeps one plug-in instance for the whole run, and every test shares
// it.
hestrelDeviceGuiFactory_t* factory()
{
    static QPluginLoader loader(QStringLiteral(ROVAN_PLUGIN));
    return qobject_cast<hestrelDeviceGuiFactory_t*>(loader.instance());
}

// grab renders the widget offscreen, so no window needs to be shown.
void saveScreenshot(QWidget& w, const QString& name)
{
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    w.grab().save(dir + "/" + name + ".png");
}

std::string fixtureText(const char* name)
{
    QFile f(QStringLiteral(DRAVEL_TEST_DATA "/rovan/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

// Encodes the item to bytes and copies them into a QByteArray for deliverDataItem.
QByteArray encoded(const vorn::data_item_t& item)
{
    const std::vector<uint8_t> bytes = vorn::encodeMessage(item);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// QApplication keeps references to argc and argv, so both are static. The application is created
// once and never deleted.
class RovanGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "hestrelGuiRovanTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // The GUI settings and the QC grades are shared singletons. Each test resets them so that
        // formats and limits set by earlier tests do not carry over.
        guiSettings_t::get().useDefaults();
        guiSettings_t::get().setLatLonFormat(latLonDegreesMinutes);
        guiSettings_t::get().setDistanceUnit(distanceMetres);
        guiSettings_t::get().setSpeedUnit(speedKnots);
        qcGrades_t::instance().useDefaults();
        // The data clock reads now, so a test moves time by changing that member. TearDown clears
        // the clock because the lambda captures this.
        setDataClock([this] { return now; });
        ASSERT_NE(factory(), nullptr);
        // The kind is registered before addDevice so that the controller builds a
        // remoteRovanDevice_t. Otherwise the qobject_cast yields null.
        deviceInfoRovan_t::registerKind();
        model = qobject_cast<remoteRovanDevice_t*>(controller.addDevice(port, "COM3", deviceInfoRovan_t::instance()));
        ASSERT_NE(model, nullptr) << "the registered kind builds its model";
        gui.reset(factory()->createGui(nullptr));
        ASSERT_TRUE(gui);
        gui->setDevice(model);
    }
    void TearDown() override { setDataClock({}); }

    std::string saved()
    {
        lxconfig::config_t cfg;
        gui->saveSettings(cfg);
        return cfg.toText();
    }
    void load(const std::string& text)
    {
        lxconfig::config_t cfg;
        cfg.fromText(text);
        gui->loadSettings(cfg);
    }
    // The first epoch of the demo's replay (demo/engine/replay/gnss.nmea):
    // GGA 2803.0000,N,09057.0000,W, quality 2, HDOP 0.9, 12.3 m above the
    // geoid with a geoid separation of -26.1 m; RMC 4.0 kn over ground, 90.0 deg.
    void feedReplayEpoch(double time)
    {
        constexpr double deg = M_PI / 180.0;
        vorn::data_pos_t pos;
        pos.latitudeValid = pos.longitudeValid = true;
        pos.latitude = (28.0 + 3.0 / 60.0) * deg;
        pos.longitude = -(90.0 + 57.0 / 60.0) * deg;
        vorn::data_fix_mode_t fix;
        fix.mode = 2;
        vorn::data_h_dop_t hdop;
        hdop.valid = true;
        hdop.value = 0.9f;
        vorn::data_height_t height;
        height.heightValid = height.ellipsoidalValid = true;
        height.height = 12.3;
        // The ellipsoidal height is 12.3 + (-26.1) = -13.8 m.
        height.ellipsoidalHeight = 12.3 - 26.1;
        vorn::data_cog_t cog;
        cog.valid = true;
        cog.value = float(90.0 * deg);
        vorn::data_sog_t sog;
        sog.valid = true;
        // 4 kn is 4 × 1852 / 3600 ≈ 2.058 m/s.
        sog.value = float(4.0 * 1852.0 / 3600.0);
        for (vorn::data_item_t* item : std::initializer_list<vorn::data_item_t*>{&pos, &fix, &hdop, &height, &cog, &sog}) {
            item->time = time;
            ASSERT_TRUE(controller.deliverDataItem(port, encoded(*item)));
        }
    }

    double now = 1.8e9;
    remoteController_t controller;
    remoteRovanDevice_t* model = nullptr;
    std::unique_ptr<hestrelDeviceGui_t> gui;
};
}

// The metadata lists exactly one device type.
TEST(RovanGuiPlugin, ExportsOneRootObjectForTheReceiverType)
{
    QPluginLoader loader(QStringLiteral(ROVAN_PLUGIN));
    EXPECT_EQ(loader.metaData().value("IID").toString(), "com.pendrix.vorn.hestrelDeviceGuiFactory/1.0");
    EXPECT_EQ(loader.metaData().value("MetaData").toObject().value("deviceTypes").toArray(), QJsonArray({"rovan"}));
    QObject* root = loader.instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->qt_metacast("vorn_common_qt_gui::hestrelRovanGuiFactory_t"), root);
    EXPECT_NE(root->qt_metacast("com.pendrix.vorn.hestrelDeviceGuiFactory/1.0"), nullptr);
}

// Separators are recorded as "|". The 17 pages and 2 separators make 19 actions. Page 0 is
// Solution Control and page 16 is Extended Nav Info.
TEST_F(RovanGui, MenuHoldsSeventeenPagesWithTwoSeparators)
{
    gui->buildPages();
    QStringList entries;
    for (const QAction* a : gui->menu()->actions())
        entries << (a->isSeparator() ? QStringLiteral("|") : a->text());
    const QStringList expected = {
        "Solution Control...", "Corrections Receiver...", "Output Configuration...", "Port Configuration...",
        "1PPS Configuration...", "RTK Configuration...", "Differential Configuration...", "Navigation Modes...",
        "Settings Profiles...", "Antenna Information...", "Ethernet Settings...", "NTRIP (WDX VRQ) Settings...",
        "Web Interface Settings...", "Restart...", "|", "Firmware Update...", "|", "Receiver Information...",
        "Extended Nav Info..."};
    EXPECT_EQ(entries, expected);
    const auto& pages = gui->pageGroup()->pages();
    ASSERT_EQ(pages.size(), 17);
    EXPECT_TRUE(pages[0]->widget()->inherits("vorn_common_qt_gui::rovanUiSolutionControl_t"));
    EXPECT_TRUE(pages[16]->widget()->inherits("vorn_common_qt_gui::rovanUiExtendedNavInfo_t"));
    ASSERT_EQ(gui->qualityDisplayWidgets().size(), 1);
    EXPECT_NE(qobject_cast<qualityPanel_t*>(gui->qualityDisplayWidgets()[0]), nullptr);

    // QPointer turns null when its widget is deleted, which is how the test sees a rebuild replace
    // the old pages.
    QPointer<QWidget> first = pages[0]->widget();
    gui->buildPages();
    EXPECT_TRUE(first.isNull()) << "a second build deletes the first one's pages";
    EXPECT_EQ(gui->pageGroup()->pages().size(), 17);
    EXPECT_EQ(gui->menu()->actions().size(), 19);
    EXPECT_EQ(gui->qualityDisplayWidgets().size(), 1);
}

// With no device, building, loading and saving do nothing, and useDefaults leaves the receiver's
// rate unset.
TEST_F(RovanGui, WithoutAReceiverItBuildsAndKeepsNothing)
{
    gui->setDevice(nullptr);
    gui->buildPages();
    EXPECT_TRUE(gui->menu()->actions().isEmpty());
    EXPECT_TRUE(gui->qualityDisplayWidgets().isEmpty());
    load(fixtureText("guiSettingsPort3.ini"));
    EXPECT_EQ(saved(), "");
    gui->useDefaults();
    EXPECT_FALSE(model->monitorRateValid());
}

// The settings cases, each on a fresh receiver (rate unknown, warning on).
struct settingsCase {
    const char* name;
    const char* loadText;       // null: not loaded
    bool reset;
    bool rateValid;
    unsigned rate;
    bool warning;
    const char* savedText;
};
class RovanSettings : public RovanGui, public ::testing::WithParamInterface<settingsCase> {};

TEST_P(RovanSettings, LoadResetAndSave)
{
    const settingsCase& c = GetParam();
    if (c.loadText)
        load(c.loadText);
    if (c.reset)
        gui->useDefaults();
    EXPECT_EQ(model->monitorRateValid(), c.rateValid);
    if (c.rateValid) {
        EXPECT_EQ(model->monitorRate(), c.rate);
    }
    EXPECT_EQ(model->showDtmWarning(), c.warning);
    EXPECT_EQ(saved(), c.savedText);
}
// Loading only the warning leaves the rate unknown and out of the saved text. Reset restores a
// rate of 1 and the warning on. Port 4 keys are ignored, and "maybe" is not taken as a boolean.
INSTANTIATE_TEST_SUITE_P(
    , RovanSettings,
    ::testing::Values(
        settingsCase{"onlyWarningOff", "port_3_rovan_show_dtm_warning=false\n", false, false, 0, false,
                     "port_3_rovan_show_dtm_warning=false\n"},
        settingsCase{"resetAfterLoad", "port_3_rovan_monitor_data_rate=5\nport_3_rovan_show_dtm_warning=false\n", true,
                     true, 1, true, "port_3_rovan_monitor_data_rate=1\nport_3_rovan_show_dtm_warning=true\n"},
        settingsCase{"rateUnknown", nullptr, false, false, 0, true, "port_3_rovan_show_dtm_warning=true\n"},
        settingsCase{"otherPortAndBadValues", "port_4_rovan_monitor_data_rate=5\nport_3_rovan_show_dtm_warning=maybe\n",
                     false, false, 0, true, "port_3_rovan_show_dtm_warning=true\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixture file carries rate 5 and the warning off, and saving reproduces it exactly.
TEST_F(RovanGui, SettingsComeBackByteForByte)
{
    const std::string text = fixtureText("guiSettingsPort3.ini");
    load(text);
    EXPECT_EQ(model->monitorRate(), 5u);
    EXPECT_FALSE(model->showDtmWarning());
    EXPECT_EQ(saved(), text);
}

TEST_F(RovanGui, InformationPagesAndQualityShowTheReplayEpoch)
{
    // Page 15 is "Receiver Information", the 16th page once the separators are left out.
    gui->buildPages();
    // The epoch is fed half a second before now, so the age reads "0.5".
    feedReplayEpoch(now - 0.5);
    QWidget* info = gui->pageGroup()->pages()[15]->widget();
    // refresh is called through the meta-object by name.
    QMetaObject::invokeMethod(info, "refresh");
    auto text = [&](const char* name) { return info->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("latitudeLabel"), QString::fromUtf8("28°03.00000'N"));
    EXPECT_EQ(text("longitudeLabel"), QString::fromUtf8("090°57.00000'W"));
    EXPECT_EQ(text("heightLabel"), "-13.80 m");   // 12.3 + (-26.1)
    EXPECT_EQ(text("fixModeLabel"), "Differential");
    EXPECT_EQ(text("hdopLabel"), "0.9");
    EXPECT_EQ(text("courseLabel"), QString::fromUtf8("90.0°"));
    EXPECT_EQ(text("speedLabel"), "4.0 kn");
    EXPECT_EQ(text("ageLabel"), "0.5");
    info->resize(420, 320);
    saveScreenshot(*info, "rovan-receiver-information");
    QWidget* config = gui->pageGroup()->pages()[0]->widget();
    config->resize(420, 120);
    saveScreenshot(*config, "rovan-solution-control");

    qualityPanel_t* panel = qobject_cast<qualityPanel_t*>(gui->qualityDisplayWidgets()[0]);
    panel->update(now, model);
    EXPECT_EQ(panel->text(qualityPanel_t::fixModeItem), "Differential");
    EXPECT_EQ(panel->quality(qualityPanel_t::fixModeItem), widgetQuality_t::goodString);
    EXPECT_EQ(panel->quality(qualityPanel_t::hdopItem), widgetQuality_t::goodString);
    EXPECT_EQ(panel->quality(qualityPanel_t::ageItem), widgetQuality_t::goodString);

    // Six seconds on, nothing new: the HDOP is gone, the age a warning.
    now += 6.0;
    panel->update(now, model);
    EXPECT_EQ(panel->text(qualityPanel_t::hdopItem), NoDataString);
    EXPECT_EQ(panel->quality(qualityPanel_t::hdopItem), widgetQuality_t::badString);
    EXPECT_EQ(panel->text(qualityPanel_t::ageItem), "6.5");
    EXPECT_EQ(panel->quality(qualityPanel_t::ageItem), widgetQuality_t::warnString);
    QMetaObject::invokeMethod(info, "refresh");
    EXPECT_EQ(text("latitudeLabel"), NoDataString);

    // The QC panel has no parent, so the unique_ptr owns it.
    std::unique_ptr<qcPanelBase_t> qc(gui->createQcPanel());
    auto* qcPanel = qobject_cast<qcQualityPanel_t*>(qc.get());
    ASSERT_NE(qcPanel, nullptr);
    EXPECT_EQ(qc->parent(), nullptr);
    qcPanel->refresh(now);
    EXPECT_EQ(qcPanel->panel()->text(qualityPanel_t::fixModeItem), "Differential");

    std::unique_ptr<qcGraphsView_t> graphs(gui->createQcGraphsView());
    auto* view = qobject_cast<stdQcGraphsView_t*>(graphs.get());
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->duration(), qcGraphsView_t::defaultDuration);
    ASSERT_EQ(view->graphSet()->graphs().size(), 2);
    // Runs 3600 one-second steps. Data is fed for the first 500 seconds of each 600, leaving
    // 100-second gaps. Every step is sampled, so the first graph holds 3600 samples.
    for (int i = 0; i < 3600; ++i) {
        if (i % 600 < 500)
            feedReplayEpoch(now);
        view->sample(now);
        now += 1.0;
    }
    view->resize(900, 400);
    saveScreenshot(*view, "rovan-qc-graphs");
    EXPECT_EQ(view->graphSet()->graphs()[0]->sampleCount(), 3600);

    // After removal, the panel given a null device shows "--". The last two refresh calls run with
    // the receiver gone.
    ASSERT_TRUE(controller.removeDevice(port));
    panel->update(now, nullptr);
    EXPECT_EQ(panel->text(qualityPanel_t::fixModeItem), "--");
    qcPanel->refresh(now);
    QMetaObject::invokeMethod(info, "refresh");
}

TEST_F(RovanGui, QcSettingsTakeBothLimitsOrNeither)
{
    std::unique_ptr<qcConfigWidgetBase_t> w(gui->createQcConfigWidget());
    auto* settings = qobject_cast<qcSettingsWidget_t*>(w.get());
    ASSERT_NE(settings, nullptr);
    auto* warn = w->findChild<QLineEdit*>("hdopWarnEdit");
    auto* bad = w->findChild<QLineEdit*>("hdopBadEdit");
    ASSERT_TRUE(warn && bad);
    EXPECT_EQ(warn->property("keypadType").toString(), "numeric");
    EXPECT_EQ(warn->text(), "2.0");
    warn->setText("1.5");
    bad->setText("3");
    // 1.5 and 3 are accepted. A HDOP of 2.0 falls between them, so it grades as a warning.
    EXPECT_TRUE(settings->submit());
    EXPECT_DOUBLE_EQ(qcGrades_t::instance().hdopWarn(), 1.5);
    EXPECT_EQ(qcGrades_t::instance().gradeHdop(2.0), widgetQuality_t::warnString);
    saveScreenshot(*w, "rovan-qc-settings");

    // These pairs are refused: a warning limit above the bad limit, an empty field, a negative
    // limit and nan. The limits in force stay 1.5 and 3.
    for (const auto& [w1, b1] : {std::pair{"5", "3"}, std::pair{"", "3"}, std::pair{"1", "-2"}, std::pair{"nan", "3"}}) {
        warn->setText(w1);
        bad->setText(b1);
        // submit blocks in a modal message box. The zero-delay timer fires inside that box's event
        // loop and closes it.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->close();
        });
        EXPECT_FALSE(settings->submit()) << w1 << " " << b1;
        EXPECT_DOUBLE_EQ(qcGrades_t::instance().hdopWarn(), 1.5);
        EXPECT_DOUBLE_EQ(qcGrades_t::instance().hdopBad(), 3.0);
    }
    // Restoring the defaults puts the widget's warning field back to "2.0".
    qcGrades_t::instance().useDefaults();
    EXPECT_EQ(warn->text(), "2.0") << "the widget follows the limits in force";
}
