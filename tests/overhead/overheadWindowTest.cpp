// The overhead window: its menus and tool bars read back, the project settings
// file, the project change and the commands, with scripted prompts.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/coordMetaTypes.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/statusWidget.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel1/device.h>
#include <hestrel1/fixManager.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-sim1/remoteSimDevice.h>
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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace hestrel::overhead;
using namespace surveyDataTest;

namespace {
// The project settings file's keys in the order the window writes them: the
// pages' keys, the current point, the map, the geodetic settings, the report
// logging, the project record. Returns the row of a key, -1 for a stray one.
int keyRow(const QString& key) {
    static const QStringList rows = {
        "ghost_min_coverage", "ghost_ship_heading", "ghost_ship_latitude", "ghost_ship_longitude",
        "min_alert_level", "alert_logging_enabled", "show_join_points", "show_grid_lines",
        "vessel_tracking_mode", "rotation_mode", "rotation_angle", "report_title_color",
        "report_header_color", "report_subheader_color", "current_point", "zoom", "center_lat", "center_lon",
        "geodetics_", "report_logging_enabled", "report_logging_mode", "report_logging_time_trigger",
        "report_logging_distance_trigger", "report_logging_plot_positions", "project_client_name",
        "project_location", "project_comments", "project_personnel_", "project_logo"};
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (key == rows[i] || (rows[i].endsWith('_') && key.startsWith(rows[i])))
            return int(i);
    return -1;
}

// Every key is a known one and each comes no earlier than the one before it.
void expectTableOrder(const QStringList& keys) {
    int previous = -1;
    for (const QString& key : keys) {
        const int row = keyRow(key);
        EXPECT_GE(row, 0) << key.toStdString();
        EXPECT_GE(row, previous) << key.toStdString() << " out of order";
        previous = std::max(previous, row);
    }
}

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
    expectTableOrder(keys);
    // The project details page keeps the report colours in this file.
    EXPECT_TRUE(keys.contains("report_title_color"));
    ASSERT_GE(messages.count(), 1);
    EXPECT_EQ(messages.last()[0].toString(), "Project Settings Saved");

    point_t p;
    p.setName("Well 7");
    p.setPosition(lxgeodesy::coordLL_t(0.1, 0.2));
    ASSERT_TRUE(pointManager_t::instance().addPoint(p));
    overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().pointForName("Well 7"));
    keys = keysOf(infoFile("Survey"));
    ASSERT_TRUE(keys.contains("current_point"));
    // The window's own key follows the pages' keys and comes before the
    // geodetic and project keys.
    expectTableOrder(keys);
    EXPECT_LT(keys.indexOf("current_point"), keys.indexOf("project_client_name"));
    // The pages' keys in page order (the ghost ship's first; its position and
    // heading only once placed), then the window's, ...
    const QStringList placed = keys.filter(QRegularExpression("^ghost_ship_"));
    EXPECT_EQ(keys.mid(1, placed.size()), placed);
    EXPECT_EQ(keys.mid(0, 1) + keys.mid(1 + placed.size(), 11),
              QStringList({"ghost_min_coverage", "min_alert_level", "alert_logging_enabled", "show_join_points",
                           "show_grid_lines", "vessel_tracking_mode", "rotation_mode", "rotation_angle",
                           "report_title_color", "report_header_color", "report_subheader_color",
                           "current_point"}));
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

namespace {
constexpr double deg = M_PI / 180;
constexpr double feedTime = 1.8e9;
const double hereLat = 27.25, hereLon = -91.5;   // degrees

// The primary vessel fed by a scripted input device at a fixed place, heading
// 30 degrees; the vessel's settings come back when it goes.
struct primaryFeed_t {
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const vesselSettings_t before{primary->vesselSettings()};

    primaryFeed_t() {
        vorn_common_qt::setDataClock([] { return feedTime; });
        device.setRemoteDevice(&remote);
        vesselSettings_t settings(before);
        settings.setPosFilterTimeConstant(0);
        settings.setInputDevice(&device);
        primary->setVesselSettings(settings);
        remote.updateDataPosition(vorn_common_qt::position_t(hereLat * deg, hereLon * deg), feedTime);
        remote.updateHeading(float(30 * deg), feedTime);
    }
    ~primaryFeed_t() {
        primary->setVesselSettings(before);
        vorn_common_qt::setDataClock({});
    }
};

lxgeodesy::coordLL_t northOfHere(double degrees) {
    return lxgeodesy::coordLL_t(hereLon * deg, (hereLat + degrees) * deg);
}

point_t* addNoGoPoint(const char* name, double north, double warn, double alert, unsigned type = pointNoGo) {
    point_t p;
    p.setName(name);
    p.setType(type);
    p.setPosition(northOfHere(north));
    p.setNoGoWarnDistance(warn);
    p.setNoGoAlertDistance(alert);
    pointManager_t::instance().addPoint(p);
    return pointManager_t::instance().pointForName(name);
}

// A square of half side `half` (degrees) centred `north` degrees north of the vessel.
object_t* addNoGoSquare(const char* name, double north, double half, double warnScale = 1.0) {
    object_t o;
    o.setName(name);
    o.setType(objectNoGo);
    o.setWarnAreaScale(warnScale);
    const double lat = hereLat + north;
    const double lon = hereLon;
    o.setPoints({lxgeodesy::coordLL_t((lon - half) * deg, (lat - half) * deg),
                 lxgeodesy::coordLL_t((lon + half) * deg, (lat - half) * deg),
                 lxgeodesy::coordLL_t((lon + half) * deg, (lat + half) * deg),
                 lxgeodesy::coordLL_t((lon - half) * deg, (lat + half) * deg)});
    objectManager_t::instance().addObject(o);
    object_t* added = objectManager_t::instance().objectForName(name);
    added->projectPosition();
    return added;
}

// The two NoGo alerts as they were before the test, put back after it.
struct noGoAlertsKept_t {
    const alert_t warn{alertManager_t::instance().alert(alertNoGoWarn)};
    const alert_t alert{alertManager_t::instance().alert(alertNoGoAlert)};
    ~noGoAlertsKept_t() {
        alertManager_t::instance().setAlert(warn);
        alertManager_t::instance().setAlert(alert);
        alertManager_t::instance().setAlertActive(alertNoGoWarn, false);
        alertManager_t::instance().setAlertActive(alertNoGoAlert, false);
    }
};

void enableNoGo(bool warn, bool alert) {
    alertManager_t::instance().setAlert(alert_t(alertNoGoWarn, warn, false, QString(), 0));
    alertManager_t::instance().setAlert(alert_t(alertNoGoAlert, alert, false, QString(), 0));
}
}

// The drill ship outline is about 128 m by 19 m; 0.01 degree of latitude is
// about 1.1 km here. Zones are compared as filled areas: a vessel inside a
// zone and a zone inside the vessel are both hits.
struct noGoCase { const char* what; bool object; double north; double size; double warnScale; bool warnHit; bool alertHit; };
class NoGoContainment : public OverheadWindow, public ::testing::WithParamInterface<noGoCase> {};

TEST_P(NoGoContainment, HitsAsFilledAreas) {
    const noGoCase& c = GetParam();
    const noGoAlertsKept_t kept;
    enableNoGo(true, true);
    primaryFeed_t feed;
    window->handleClockTimeout();
    ASSERT_FALSE(feed.primary->vesselPolygon().isEmpty());
    corePoint_t* zone = c.object ? static_cast<corePoint_t*>(addNoGoSquare("Zone", c.north, c.size, c.warnScale))
                                 : addNoGoPoint("Zone", c.north, c.size, c.size);
    window->handleClockTimeout();
    EXPECT_EQ(zone->noGoWarnActive(), c.warnHit) << c.what;
    EXPECT_EQ(zone->noGoAlertActive(), c.alertHit) << c.what;
    EXPECT_EQ(alertManager_t::instance().alert(alertNoGoWarn).active, c.warnHit) << c.what;
    objectManager_t::instance().clearObjects();
}

INSTANTIATE_TEST_SUITE_P(, NoGoContainment, ::testing::Values(
    noGoCase{"circle inside the vessel", false, 0, 5, 1, true, true},
    noGoCase{"vessel inside the circle", false, 0, 10000, 1, true, true},
    noGoCase{"circle 2.2 km off, 500 m", false, 0.02, 500, 1, false, false},
    noGoCase{"circle 2.2 km off, 3 km", false, 0.02, 3000, 1, true, true},
    noGoCase{"vessel inside the outline", true, 0, 0.05, 1, true, true},
    noGoCase{"outline inside the vessel", true, 0, 0.0001, 1, true, true},
    noGoCase{"outline 2.2 km off", true, 0.02, 0.005, 2, false, false},
    noGoCase{"warn area reaches the vessel, outline does not", true, 0.01, 0.006, 2, true, false}));

TEST_F(OverheadWindow, NoGoAlertComesBeforeTheWarningAndRepeats) {
    const noGoAlertsKept_t kept;
    enableNoGo(true, true);
    primaryFeed_t feed;
    addNoGoPoint("Wreck", 0, 1000, 10);
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    QSignalSpy alerted(&alertManager_t::instance(), &alertManager_t::noGoAlertAlert);
    window->handleClockTimeout();
    window->handleClockTimeout();
    QStringList noGo;
    for (const QList<QVariant>& m : messages)
        if (m[0].toString().startsWith("NoGo"))
            noGo << m[0].toString() + "/" + m[1].toString();
    EXPECT_EQ(noGo, QStringList({"NoGo Alert on Point Wreck/10", "NoGo Warning on Point Wreck/9",
                                 "NoGo Alert on Point Wreck/10", "NoGo Warning on Point Wreck/9"}));
    ASSERT_EQ(alerted.count(), 2);
    EXPECT_EQ(alerted[0][0].toString(), "Wreck");
}

TEST_F(OverheadWindow, NoGoChecksLeaveWhatTheyDoNotTest) {
    const noGoAlertsKept_t kept;
    enableNoGo(true, true);
    point_t* other = addNoGoPoint("Buoy", 0, 1000, 1000, 0);
    other->setNoGoWarnActive(true);
    point_t* noGo = addNoGoPoint("Wreck", 0.02, 10, 10);
    noGo->setNoGoWarnActive(true);
    noGo->setNoGoAlertActive(true);
    object_t empty;
    empty.setName("Empty");
    empty.setType(objectNoGo);
    objectManager_t::instance().addObject(empty);

    // No recent position: no check, nothing cleared.
    QSignalSpy cleared(window, &dlgOverhead_t::clearNoGoWarnings);
    window->handleClockTimeout();
    EXPECT_EQ(window->datumPosition().latitude, std::numeric_limits<double>::max());
    EXPECT_TRUE(noGo->noGoWarnActive());
    EXPECT_EQ(cleared.count(), 0);

    primaryFeed_t feed;
    enableNoGo(false, true);   // the warning level is off: its flags stay
    window->handleClockTimeout();
    EXPECT_TRUE(noGo->noGoWarnActive());
    EXPECT_FALSE(noGo->noGoAlertActive());
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_TRUE(other->noGoWarnActive());   // another type is never touched
    EXPECT_FALSE(objectManager_t::instance().objectForName("Empty")->noGoAlertActive());

    enableNoGo(true, true);
    window->handleClockTimeout();
    EXPECT_FALSE(noGo->noGoWarnActive());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(other->noGoWarnActive());
    objectManager_t::instance().clearObjects();
}

// Values older than the 3 s window count as missing, with an injected clock.
TEST_F(OverheadWindow, TickTakesOnlyRecentValues) {
    vorn_common_qt::setDataClock([] { return feedTime; });
    dataStore_t& store = shipManager_t::instance().primaryVessel()->dataStore();
    QSignalSpy cleared(&alertManager_t::instance(), &alertManager_t::clearProximityAlerts);
    store.setValue(dataStoreId_t::heading, feedTime - 2.5, 1.25);
    store.setValue(dataStoreId_t::rawDatumPosition, feedTime - 3.5,
                   QVariant::fromValue(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg)));
    window->handleClockTimeout();
    EXPECT_EQ(window->heading(), 1.25);
    EXPECT_EQ(window->datumPosition().longitude, std::numeric_limits<double>::max());
    store.setValue(dataStoreId_t::heading, feedTime - 3.5, 1.25);
    window->handleClockTimeout();
    EXPECT_EQ(window->heading(), std::numeric_limits<double>::max());
    for (unsigned id = 0; id <= dataStoreId_t::bearingToPoint; ++id)
        store.setValue(id, 0, QVariant());
    vorn_common_qt::setDataClock({});
}

namespace {
// A message of the simulator's hand-written fixture, as bytes.
QByteArray simFixture(const char* name) {
    QFile file(QStringLiteral(DRAVEL_TEST_DATA "/sim/messages.hex"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() == 2 && parts[0].trimmed() == name) {
            QByteArray hex = parts[1];
            hex.replace(' ', "").replace('|', "");
            return QByteArray::fromHex(hex);
        }
    }
    return {};
}

// The item and the value of a heading or speed change as sent: a 12-byte
// header, the item byte and a little-endian double.
std::pair<int, double> changeSent(const QByteArray& message) {
    if (message.size() != 21)
        return {-1, 0};
    double value = 0;
    memcpy(&value, message.constData() + 13, 8);
    return {int(uint8_t(message[12])), value};
}
}

TEST_F(OverheadWindow, ArrowsSteerASimulatorInVesselModeOnly) {
    vorn_common_qt::remoteController_t controller;
    std::vector<QByteArray> sent;
    QObject::connect(&controller, &vorn_common_qt::remoteController_t::deviceMessageOut,
                     [&sent](unsigned, const QByteArray& m) { sent.push_back(m); });
    auto* sim = qobject_cast<vorn_common_qt::remoteSimDevice_t*>(
        controller.addDevice(4, "sim", vorn_common_qt::deviceInfoSim_t::instance()));
    ASSERT_NE(sim, nullptr);
    auto* device = new hestrel::device_t(nullptr, QStringLiteral("sim"));
    device->setRemoteDevice(sim);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const vesselSettings_t before(primary->vesselSettings());
    vesselSettings_t settings(before);
    settings.setInputDevice(device);
    primary->setVesselSettings(settings);

    const QByteArray vesselMode = simFixture("configNoTargets");
    ASSERT_EQ(vesselMode.size(), 70);
    QByteArray randomMode = vesselMode;
    randomMode[28] = 0;   // after the header and the two start coordinates
    auto press = [this](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        event.ignore();
        QCoreApplication::sendEvent(window, &event);
        return event.isAccepted();
    };

    controller.deliverDeviceMessage(4, randomMode);
    EXPECT_FALSE(window->steersSimulator());
    EXPECT_TRUE(press(Qt::Key_Left, Qt::NoModifier));   // swallowed, nothing sent
    EXPECT_TRUE(sent.empty());

    controller.deliverDeviceMessage(4, vesselMode);
    ASSERT_TRUE(window->steersSimulator());
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::NoModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(sent.size(), 3u);
    // 10 and 1 degrees in radians; 10 knots = 10 * 1852 / 3600 m/s.
    EXPECT_EQ(changeSent(sent[0]).first, 1);
    EXPECT_NEAR(changeSent(sent[0]).second, -0.17453292519943295, 1e-15);
    EXPECT_NEAR(changeSent(sent[1]).second, 0.017453292519943295, 1e-15);
    EXPECT_EQ(changeSent(sent[2]).first, 2);
    EXPECT_NEAR(changeSent(sent[2]).second, -5.144444444444445, 1e-12);

    delete device;   // the input device goes: nothing is steered any more
    EXPECT_FALSE(window->steersSimulator());
    press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(sent.size(), 3u);
    primary->setVesselSettings(before);
}

// The arrows steer wherever the window's focus is: the alert status line the
// window focuses first when it opens, a button, the map; a field the
// operator types into keeps them.
TEST_F(OverheadWindow, ArrowsSteerWithTheFocusAnywhereButInATextField) {
    vorn_common_qt::remoteController_t controller;
    int steered = 0;
    QObject::connect(&controller, &vorn_common_qt::remoteController_t::deviceMessageOut,
                     [&steered](unsigned, const QByteArray& m) { steered += changeSent(m).first > 0; });
    auto* sim = controller.addDevice(4, "sim", vorn_common_qt::deviceInfoSim_t::instance());
    hestrel::device_t device(nullptr, QStringLiteral("sim"));
    device.setRemoteDevice(sim);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const vesselSettings_t before(primary->vesselSettings());
    vesselSettings_t settings(before);
    settings.setInputDevice(&device);
    primary->setVesselSettings(settings);
    controller.deliverDeviceMessage(4, simFixture("configNoTargets"));
    ASSERT_TRUE(window->steersSimulator());

    auto* typed = new QLineEdit(window->centralWidget());
    typed->setText(QStringLiteral("typed"));
    window->show();
    struct receiver_t { QWidget* widget; bool steers; };
    const receiver_t receivers[] = {
        {window->findChild<QLineEdit*>(QStringLiteral("alertLine0")), true},   // read-only
        {window->findChild<QPushButton*>(), true},
        {window->mainMap()->view(), true},
        {typed, false},   // Up and Down, which it passes on, included
    };
    for (const receiver_t& r : receivers) {
        ASSERT_NE(r.widget, nullptr);
        r.widget->setFocus();
        const int was = steered;
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(r.widget, key);
        EXPECT_EQ(steered - was, r.steers ? 4 : 0) << r.widget->metaObject()->className();
    }
    window->hide();
    delete typed;
    primary->setVesselSettings(before);
}

TEST_F(OverheadWindow, PointPickingModesExcludeEachOther) {
    QAction* select = window->commandAction("Select New Point");
    QAction* measure = window->findChild<QToolBar*>("cursorRBToolBar")->toggleViewAction();
    select->setChecked(true);
    EXPECT_TRUE(window->pointControllerInstalled());
    measure->setChecked(true);
    EXPECT_FALSE(measure->isChecked());
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].startsWith("Point Selection Action in Use|The Measurement Tool cannot"));
    EXPECT_TRUE(window->pointControllerInstalled());
    select->setChecked(false);
    EXPECT_FALSE(window->pointControllerInstalled());

    measure->setChecked(true);
    EXPECT_TRUE(window->pointControllerInstalled());
    QSignalSpy cancelled(window, &dlgOverhead_t::cancelPointRequest);
    window->handleSetPointRequest();   // a page asks while measuring
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(prompts.warnings.last().startsWith("Point Selection Action in Use|The Get Point action"));
    select->setChecked(true);
    EXPECT_FALSE(select->isChecked());
    EXPECT_TRUE(prompts.warnings.last().startsWith("Point Selection Action in Use|The Select Point action"));

    window->handleLeftMouseClick(lxgeodesy::coordXY_t(1, 2));
    window->handleRightMouseClick(lxgeodesy::coordXY_t(3, 4));
    EXPECT_EQ(window->measuredPoint(1).y, 4);
    QSignalSpy coords(window, &dlgOverhead_t::newPointToPointCoords);
    measure->setChecked(false);
    EXPECT_FALSE(window->pointControllerInstalled());
    ASSERT_EQ(coords.count(), 1);
    EXPECT_EQ(window->measuredPoint(0).x, std::numeric_limits<double>::max());
    EXPECT_EQ(window->measuredPoint(1).y, std::numeric_limits<double>::max());

    // A page's request holds the controller until it is cancelled.
    window->handleSetPointRequest();
    EXPECT_TRUE(window->pointControllerInstalled());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    EXPECT_FALSE(window->pointControllerInstalled());
}

TEST_F(OverheadWindow, SelectNewPointTakesAValidPickOnly) {
    QAction* select = window->commandAction("Select New Point");
    window->createSelectedPoint(lxgeodesy::coordXY_t(1, 2));   // not selecting: no point
    EXPECT_TRUE(pointManager_t::instance().isEmpty());
    select->setChecked(true);
    window->createSelectedPoint(lxgeodesy::coordXY_t(1e30, -1e30));
    EXPECT_TRUE(select->isChecked());
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Invalid Point Selected"}));
    EXPECT_TRUE(pointManager_t::instance().isEmpty());

    point_t reference;
    reference.setPosition(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg));
    window->createSelectedPoint(reference.projectedPosition());
    EXPECT_FALSE(select->isChecked());
    EXPECT_FALSE(window->pointControllerInstalled());
    ASSERT_EQ(pointManager_t::instance().points().size(), 1u);
    const lxgeodesy::coordLL_t made = pointManager_t::instance().points()[0]->position();
    EXPECT_NEAR(made.latitude, hereLat * deg, 1e-9);
    EXPECT_NEAR(made.longitude, hereLon * deg, 1e-9);
}

TEST_F(OverheadWindow, ManOverboardNeedsAKnownPosition) {
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    const auto fixes = hestrel::fixes::fixManager_t::instance().fixes().size();
    window->createManOverboard();
    EXPECT_EQ(hestrel::fixes::fixManager_t::instance().fixes().size(), fixes);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][1].toUInt(), 7u);
    window->setPrimaryPosition(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg));
    window->createManOverboard();
    ASSERT_EQ(hestrel::fixes::fixManager_t::instance().fixes().size(), fixes + 1);
    EXPECT_EQ(messages.last()[0].toString(), "Generated New Manual Fix");
    hestrel::fixes::fixManager_t::instance().clearFixes();
}

TEST_F(OverheadWindow, MapKeysFollowTheCurrentPointInTheProjectFile) {
    point_t p;
    p.setName("Well 7");
    p.setPosition(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg));
    ASSERT_TRUE(pointManager_t::instance().addPoint(p));
    QSignalSpy messages(window, &dlgOverhead_t::newAlertMessage);
    overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().pointForName("Well 7"));
    window->commandAction("Center on Current Point")->trigger();
    EXPECT_EQ(messages.last()[0].toString(), "Center on Current Point");
    EXPECT_EQ(messages.last()[1].toUInt(), 2u);
    window->saveProjectSettings();
    const QStringList keys = keysOf(infoFile("Survey"));
    // The map's keys follow the current point, before the geodetic keys.
    const qsizetype current = keys.indexOf("current_point");
    ASSERT_GE(current, 0);
    EXPECT_EQ(keys.mid(current, 4), QStringList({"current_point", "zoom", "center_lat", "center_lon"}));
    EXPECT_LT(current + 3, keys.indexOf("geodetics_display_zone"));
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
}

TEST_F(OverheadWindow, AuxiliaryVesselsMenuFollowsTheShipManager) {
    shipManager_t& ships = shipManager_t::instance();
    for (const char* name : {"Tug One", "Tug Two"}) {
        auto* vessel = new vessel_t(vesselAuxiliary);
        vesselSettings_t settings(vessel->vesselSettings());
        settings.setShipName(name);
        vessel->setVesselSettings(settings);
        ASSERT_TRUE(ships.addAuxiliaryVessel(vessel));
    }
    EXPECT_EQ(window->menuManager()->entryTexts("Auxiliary Vessels"),
              QStringList({"New Auxiliary Vessel...", "Auxiliary Vessels...", "-", "Tug One", "Tug Two"}));
    ships.clearAuxiliaryVessels();
    EXPECT_EQ(window->menuManager()->entryTexts("Auxiliary Vessels"),
              QStringList({"New Auxiliary Vessel...", "Auxiliary Vessels...", "-"}));
}

// A picture of the window: the main map with the primary vessel, the status
// panel, the alert panels with a NoGo alert raised, and the tool bars.
TEST_F(OverheadWindow, Screenshot) {
    const noGoAlertsKept_t kept;
    enableNoGo(true, true);
    primaryFeed_t feed;
    addNoGoPoint("Wreck", 0.0005, 200, 100);
    window->resize(1280, 800);
    window->show();
    for (auto* dock : window->findChildren<QDockWidget*>())
        dock->show();
    window->mainMap()->setMapCenter(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg));
    window->handleClockTimeout();
    window->handleClockTimeout();
    window->statusWidget()->handleClockTimeout();
    emit window->newAlertMessage("Project Settings Saved", 7);
    QCoreApplication::processEvents();
    QDir dir(QStringLiteral(DRAVEL_BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(window->grab().save(dir.filePath(QStringLiteral("screenshots/overhead-window.png"))));
    window->hide();
}
