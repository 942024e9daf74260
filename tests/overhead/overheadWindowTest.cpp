// The overhead window: its menus and tool bars read back, the project settings
// file, the project change and the commands, with scripted prompts.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel1/device.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectDetails.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/reportLoggingManager.h>

#include <hestrel1/context.h>
#include <hestrel1/menuManager.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

using namespace hestrel::overhead;
using namespace surveyDataTest;

namespace {
QStringList keysOf(const QString& file) {
    lxconfig::config_t cfg;
    QStringList keys;
    if (cfg.read(file))
        for (const std::string& k : cfg.keys())
            keys << QString::fromStdString(k);
    return keys;
}
}

class OverheadWindow : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path() + "/";
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        projects().setDataDir(root + "data");
        QDir().mkpath(root + "projects/Survey");
        writeFile(root + "projects/Survey/ProjectInfo.ini", "project_client_name=Survey Client\n");
        projects().setProjectsDir(root + "none");
        projects().setProjectsDir(root + "projects");
        overheadSettings_t::instance().useDefaults();
        window = new dlgOverhead_t(context, nullptr);
        ASSERT_TRUE(projects().setCurrentProject("Survey"));
        ASSERT_TRUE(waitIdle(pointManager_t::instance()));
        prompts.warnings.clear();
    }
    void TearDown() override {
        delete window;
        reportLoggingSettings_t off;   // the project's settings started its timer
        off.enabled = false;
        reportLoggingManager_t::instance().setReportLoggingSettings(off);
        overheadSettings_t::instance().useDefaults();
        pointManager_t::instance().clearPoints();
        delete context;
    }
    static projectManager_t& projects() { return projectManager_t::instance(); }
    QString infoFile(const char* project) const { return root + "projects/" + project + "/ProjectInfo.ini"; }

    QTemporaryDir tmp;
    QString root;
    scriptedPrompts_t prompts;
    hestrel::context_t* context = nullptr;
    dlgOverhead_t* window = nullptr;
};

TEST_F(OverheadWindow, MenusToolBarsAndPagesAsTabled) {
    hestrel::menuManager_t* m = window->menuManager();
    EXPECT_EQ(m->entryTexts("Projects"),
              QStringList({"New Project...", "Select Project...", "Backup Project...", "Import Project",
                           "Export Project...", "-", "Projects Settings...", "Project Details..."}));
    EXPECT_EQ(m->entryTexts("Points"),
              QStringList({"Points...", "Import Points", "Export Points", "New Point \"Here\"", "Select New Point", "-",
                           "Objects...", "Import Objects", "Export Objects", "-", "Current Point...", "-",
                           "MMS Objects..."}));
    EXPECT_EQ(m->entryTexts("Auxiliary Vessels"),
              QStringList({"New Auxiliary Vessel...", "Auxiliary Vessels...", "-"}));
    EXPECT_EQ(m->entryTexts("Help"), QStringList({"Overhead View Help"}));
    EXPECT_EQ(m->entryTexts("Alerts"), QStringList({"-", "Alert Settings...", "Alert History...", "NoGo Alert Panel",
                                                    "Heading Deviation Alert Panel", "Navigation Alert Panel"}));
    EXPECT_EQ(dlgOverhead_t::pageTitles().size(), 19);
    // Pages built by this library open; the others wait, disabled, in their place.
    EXPECT_TRUE(window->pageAction("Select Project...")->isEnabled());
    EXPECT_TRUE(window->pageAction("Points...")->isEnabled());
    EXPECT_TRUE(window->pageAction("Objects...")->isEnabled());
    EXPECT_FALSE(dlgOverhead_t::registerPage("Not A Page...", [](hestrel::context_t*, QWidget*) { return nullptr; }));

    EXPECT_FALSE(window->pageAction("MMS Objects...")->isVisible());
    window->createMmsSystem();
    EXPECT_TRUE(window->pageAction("MMS Objects...")->isVisible());

    const struct { const char* text; int key; } shortcuts[] = {
        {"Center on Current Point", Qt::Key_End}, {"New Point \"Here\"", Qt::Key_F5}, {"Select New Point", Qt::Key_F6},
        {"Cycle Vessel Tracking", Qt::Key_Home},   {"Overhead View Help", Qt::Key_F1}, {"Zoom In", Qt::Key_PageDown},
        {"Zoom Out", Qt::Key_PageUp},
    };
    for (const auto& s : shortcuts)
        EXPECT_EQ(window->commandAction(s.text)->shortcut(), QKeySequence(s.key)) << s.text;
    EXPECT_EQ(window->commandAction("Import Project")->statusTip(), "Import a project to " + context->appName());

    const struct { const char* name; const char* title; bool visible; } bars[] = {
        {"statusToolBar", "statusToolBar", true}, {"overheadToolBar", "overheadToolBar", true},
        {"cursorToolBar", "Cursor Position Widget", false}, {"cursorRBToolBar", "Measurement Widget", false},
    };
    for (const auto& b : bars) {
        auto* bar = window->findChild<QToolBar*>(b.name);
        ASSERT_TRUE(bar) << b.name;
        EXPECT_EQ(bar->windowTitle(), b.title);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_EQ(bar->isVisibleTo(window), b.visible) << b.name;
    }
}

TEST_F(OverheadWindow, ADockMoveIsOneConfigurationChange) {
    auto* dock = window->findChild<QDockWidget*>("NoGo Alert Panel");
    ASSERT_TRUE(dock);
    EXPECT_FALSE(dock->isVisibleTo(window));
    QSignalSpy modified(window, &dlgOverhead_t::configurationModified);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(OverheadWindow, LayoutKeyFollowsTheTitleAndRoundTrips) {
    EXPECT_EQ(window->outputKey("state"), "mw_overhead_view_state");
    window->setWindowTitle("Overhead View - Survey North");
    EXPECT_EQ(window->outputKey("state"), "mw_overhead_view_state");
    window->findChild<QToolBar*>("cursorToolBar")->show();
    lxconfig::config_t cfg;
    window->saveSettings(cfg);
    ASSERT_TRUE(cfg.hasKey("mw_overhead_view_state"));
    window->findChild<QToolBar*>("cursorToolBar")->hide();
    window->loadSettings(cfg);
    EXPECT_TRUE(window->findChild<QToolBar*>("cursorToolBar")->isVisibleTo(window));
}

TEST_F(OverheadWindow, ProjectSettingsFileKeysAndOrder) {
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    window->saveProjectSettings();
    QStringList keys = keysOf(infoFile("Survey"));
    EXPECT_FALSE(keys.contains("current_point"));   // no current point, no key
    EXPECT_EQ(keys.filter("project_").first(), "project_client_name");
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.last()[0].toString(), "Project Settings Saved");

    point_t p;
    p.setName("Well 7");
    p.setPosition(lxgeodesy::coordLL_t(0.1, 0.2));
    ASSERT_TRUE(pointManager_t::instance().addPoint(p));
    overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().pointForName("Well 7"));
    keys = keysOf(infoFile("Survey"));
    ASSERT_TRUE(keys.contains("current_point"));
    // The window's own key comes before the geodetic and project keys.
    EXPECT_LT(keys.indexOf("current_point"), keys.indexOf("project_client_name"));
    // The pages' keys in page order, then the window's, ...
    EXPECT_EQ(keys.mid(0, 8), QStringList({"min_alert_level", "alert_logging_enabled", "show_join_points",
                                           "show_grid_lines", "vessel_tracking_mode", "rotation_mode",
                                           "rotation_angle", "current_point"}));
    // ... and the report logging's after the geodetic keys, before the project's.
    const qsizetype reports = keys.indexOf("report_logging_enabled");
    EXPECT_GT(reports, keys.indexOf("geodetics_display_zone"));
    EXPECT_EQ(keys.mid(reports, 6), QStringList({"report_logging_enabled", "report_logging_mode",
                                                 "report_logging_time_trigger", "report_logging_distance_trigger",
                                                 "report_logging_plot_positions", "project_client_name"}));

    // Closed: nothing is written any more.
    window->closeAll();
    writeFile(infoFile("Survey"), "kept\n");
    window->saveProjectSettings();
    emit window->projectConfigurationModified();
    EXPECT_EQ(readFile(infoFile("Survey")), "kept\n");
}

TEST_F(OverheadWindow, FailedProjectSettingsWriteReachesTheOperator) {
    QFile::remove(infoFile("Survey"));
    QDir().mkpath(infoFile("Survey"));   // a directory where the file goes
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    window->saveProjectSettings();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), "Cannot Save Project Settings");
    EXPECT_EQ(messages[0][1].toUInt(), 7u);
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Cannot Save Project Settings"}));
    EXPECT_FALSE(window->configOpInProgress());
}

TEST_F(OverheadWindow, ProjectWithoutItsFileStartsFreshAndGetsOne) {
    QDir().mkpath(root + "projects/Fresh");
    writeFile(root + "projects/Fresh/ProjectInfo.ini", "\n");   // a project by its file...
    projects().setProjectsDir(root + "none");
    projects().setProjectsDir(root + "projects");
    ASSERT_EQ(projects().projectDetails().clientName(), "Survey Client");
    QFile::remove(infoFile("Fresh"));   // ...that has lost it since
    ASSERT_TRUE(projects().setCurrentProject("Fresh"));
    const QByteArray written = readFile(infoFile("Fresh"));
    EXPECT_FALSE(written.isEmpty());
    EXPECT_FALSE(written.contains("Survey Client")) << written.toStdString();
    EXPECT_EQ(readFile(infoFile("Survey")), "project_client_name=Survey Client\n");
}

TEST_F(OverheadWindow, ProjectChangeTakesTheLoadersResultsWithoutWaitingOut) {
    QDir().mkpath(root + "projects/Other");
    writeFile(root + "projects/Other/ProjectInfo.ini", "project_client_name=Other Client\n");
    writeFile(root + "projects/Other/points.ini", "point_0_name=Well 9\npoint_0_lat=0.1\npoint_0_lon=0.2\n");
    projects().setProjectsDir(root + "none");
    projects().setProjectsDir(root + "projects");
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(projects().setCurrentProject("Other"));
    // The window lets the loaders' queued results in while it waits, so the
    // change is over long before the bound for a hung loader.
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_FALSE(prompts.warningTitles().contains("Project Still Loading"));
}

TEST_F(OverheadWindow, NewPointHereNeedsAKnownPosition) {
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    window->commandAction("New Point \"Here\"")->trigger();
    EXPECT_TRUE(pointManager_t::instance().isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][1].toUInt(), 7u);

    window->setPrimaryPosition(lxgeodesy::coordLL_t(0.05, 0.5));
    window->commandAction("New Point \"Here\"")->trigger();
    ASSERT_EQ(pointManager_t::instance().points().size(), 1u);
    EXPECT_TRUE(pointManager_t::instance().points()[0]->name().startsWith("Point "));
    EXPECT_EQ(messages.last()[0].toString(), "Generated New Point");
}

TEST_F(OverheadWindow, ImportsAskForTheLockAndReportAFileThatDoesNotOpen) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    prompts.files = {root + "absent.csv"};
    window->importPoints();   // password entry cancelled: nothing happens
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_TRUE(prompts.warnings.isEmpty());
    prompts.files = {root + "absent.csv"};
    window->importProject();   // no folder chosen: stops before the lock
    EXPECT_EQ(prompts.passwordPrompts, 1);

    overheadSettings_t::instance().setPasswordEnabled(false);
    prompts.files = {root + "absent.csv"};
    window->importPoints();
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(prompts.warnings[0],
              "Error(s) Importing Points|The following errors occurred during import:\n\nFailed to open the file for "
              "reading\n\n");
}

TEST_F(OverheadWindow, TrackingCyclesThroughTheThreeModes) {
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setVesselTrackingMode(vesselTrackingOff);
    const vesselTrackingMode_t expected[] = {vesselTrackingCenter, vesselTrackingKeepInView, vesselTrackingOff};
    for (vesselTrackingMode_t mode : expected) {
        window->commandAction("Cycle Vessel Tracking")->trigger();
        EXPECT_EQ(settings.vesselTrackingMode(), mode);
    }
    window->commandAction("Center on Current Point")->trigger();
    EXPECT_EQ(settings.vesselTrackingMode(), vesselTrackingOff);
}

// A picture of the window as built so far: menus, tool bars and alert panels.
TEST_F(OverheadWindow, Screenshot) {
    window->resize(900, 600);
    window->show();
    emit window->newAlertMessage("Project Settings Saved", 7);
    QCoreApplication::processEvents();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(window->grab().save(dir + "/overhead-window.png"));
}

// The window holds the main map, and a clock tick moves the primary vessel's
// map item to the position its input device reports.
TEST_F(OverheadWindow, TickMovesThePrimaryVesselOnTheMainMap) {
    ASSERT_NE(window->mainMap(), nullptr);
    EXPECT_TRUE(window->centralWidget()->isAncestorOf(window->mainMap()->view()));
    EXPECT_EQ(window->mainMap()->view()->minimumSize(), QSize(400, 400));

    const double deg = M_PI / 180, now = 1.8e9;
    vorn_common_qt::setDataClock([now] { return now; });
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    device.setRemoteDevice(&remote);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_NE(primary, nullptr);
    const vesselSettings_t before(primary->vesselSettings());
    vesselSettings_t settings(before);
    settings.setPosFilterTimeConstant(0);
    settings.setInputDevice(&device);
    primary->setVesselSettings(settings);

    remote.updateDataPosition(vorn_common_qt::position_t(27.25 * deg, -91.5 * deg), now);
    remote.updateHeading(float(30 * deg), now);
    window->handleClockTimeout();
    window->handleClockTimeout();
    const lxgeodesy::coordLL_t at = primary->overheadVesselItem()->position();
    EXPECT_NEAR(at.latitude, 27.25 * deg, 1e-9);
    EXPECT_NEAR(at.longitude, -91.5 * deg, 1e-9);

    window->mainMap()->setMapCenter(lxgeodesy::coordLL_t(-91.5 * deg, 27.25 * deg));
    window->resize(900, 700);
    window->show();
    QDir dir(QStringLiteral(DRAVEL_BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(window->grab().save(dir.filePath(QStringLiteral("screenshots/overhead-window-map.png"))));
    window->hide();

    primary->setVesselSettings(before);
    vorn_common_qt::setDataClock({});
}

// Escape ends a point request and is passed on; the arrows stay with the
// window even when no simulator is steered.
TEST_F(OverheadWindow, EscapeCancelsAndArrowsAreConsumedWithoutASimulator) {
    QSignalSpy cancelled(window, &dlgOverhead_t::cancelPointRequest);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(escape.isAccepted());
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        QKeyEvent arrow(QEvent::KeyPress, key, Qt::ShiftModifier);
        arrow.ignore();
        QCoreApplication::sendEvent(window, &arrow);
        EXPECT_TRUE(arrow.isAccepted()) << key;
    }
    EXPECT_EQ(cancelled.count(), 1);
}
