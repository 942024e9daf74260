// The overhead window: its menus and tool bars read back, the project settings
// file, the project change and the commands, with scripted prompts; what its
// main map draws where, and the demo project as the window opens it.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"
#include "degrees.h"

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/alertIndicator.h>
#include <hestrel-overhead1/headingDeviationAlertPanel.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/coordMetaTypes.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/dlgMapSettings.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/dlgProjectDetails.h>
#include <hestrel-overhead1/dlgShipSettings.h>
#include <hestrel-overhead1/dlgPointDetails.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/statusWidget.h>
#include <hestrel-overhead1/pointToPointWidget.h>
#include <hestrel-overhead1/statusLineEdit.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel1/device.h>
#include <hestrel1/fixManager.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/geodesyConfig.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-ais1/aisMmsi.h>
#include <vorn-message-sim1/deviceInfoSim.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/displayStrings.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectDetails.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/reportLoggingManager.h>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <hestrel1/menuManager.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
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

// A project that has lost its settings file (or never had one) starts from
// the defaults, whatever the project before it had set, and its new file
// holds them: compared with a fixture written by hand from the defaults.
TEST_F(OverheadWindow, ProjectWithoutItsFileStartsFromTheDefaults) {
    QDir().mkpath(root + "projects/Busy");
    writeFile(infoFile("Busy"),
              "ghost_min_coverage=0.50\nghost_ship_heading=45.00\nghost_ship_latitude=27.250000000\n"
              "ghost_ship_longitude=-91.500000000\nmin_alert_level=3\nalert_logging_enabled=false\n"
              "show_join_points=true\nshow_grid_lines=false\nvessel_tracking_mode=Center\n"
              "rotation_mode=User Defined (True)\nrotation_angle=30.00\nreport_title_color=#ff0000\n"
              "report_header_color=#00ff00\nreport_subheader_color=#0000ff\nzoom=8.00\n"
              "center_lat=27.250000000000\ncenter_lon=-91.500000000000\ngeodetics_display_zone=utm_16n\n"
              "report_logging_enabled=false\nreport_logging_mode=Distance\nreport_logging_distance_trigger=50.00\n"
              "report_logging_plot_positions=true\nproject_client_name=Busy Client\n");
    QDir().mkpath(root + "projects/Fresh");
    writeFile(infoFile("Fresh"), "\n");   // a project by its file...
    projects().setProjectsDir(root + "none");
    projects().setProjectsDir(root + "projects");
    window->resize(800, 600);
    window->show();   // the map's view takes its zoom and centre at its paints
    ASSERT_TRUE(projects().setCurrentProject("Busy"));
    const lxgeoview::view_t* view = window->mainMap()->view();
    QElapsedTimer painted;
    painted.start();
    while (view->zoomScale() != 8.0 && painted.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(view->zoomScale(), 8.0);
    ASSERT_EQ(overheadSettings_t::instance().minimumAlertLevel(), 3u);
    ASSERT_EQ(hestrel::geodetics::geodeticSettings_t::instance().displayZone(), "utm_16n");

    QFile::remove(infoFile("Fresh"));   // ...that has lost it since
    ASSERT_TRUE(projects().setCurrentProject("Fresh"));
    // The centre is the projected origin of the default display system (UTM
    // zone 15 north on WGS84): echo "0 0" | cs2cs -f %.12f EPSG:32615 EPSG:4326
    //   -> 0.000000000000  -97.488743884387
    EXPECT_EQ(readFile(infoFile("Fresh")).toStdString(), fixture("freshProjectInfo.ini").toStdString());
    EXPECT_TRUE(readFile(infoFile("Busy")).contains("project_client_name=Busy Client"));
    window->hide();
}

// Project A holds a drawing large enough that its load still runs when B is
// chosen (as an operator picks another project while A loads). The load ends
// with B's layers, points and objects only; applying the layers afterwards
// leaves B's layers.ini as it was, and no file of A or B is written.
TEST_F(OverheadWindow, ProjectChangeWhileALargeDrawingLoadsEndsWithTheNewProjectsData) {
    const QString a = root + "projects/A/", b = root + "projects/B/";
    QDir().mkpath(a);
    QDir().mkpath(b);
    {
        QFile big(a + "bigA.dxf");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("  0\nSECTION\n  2\nENTITIES\n");
        for (int i = 0; i < 100000; ++i)
            big.write(QStringLiteral("  0\nLINE\n  8\nGrid\n 10\n%1\n 20\n0\n 11\n%1\n 21\n100\n").arg(i).toUtf8());
        big.write("  0\nENDSEC\n  0\nEOF\n");
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(DRAVEL_TEST_DATA "/overhead/layers/quay.dxf"), b + "quay.dxf"));
    writeFile(a + "ProjectInfo.ini", "project_client_name=A Client\n");
    writeFile(a + "layers.ini", ("layer_0_path=" + a + "bigA.dxf\nlayer_0_visible=true\nlayer_0_distance_units=m\n").toUtf8());
    writeFile(a + "points.ini", "point_0_name=Well A\npoint_0_lat=0.1\npoint_0_lon=0.2\npoint_0_type=Wellhead\n"
                                "point_0_visible=true\npoint_0_watch_circle=0.00\npoint_0_joined_point=false\n");
    writeFile(b + "ProjectInfo.ini", "project_client_name=B Client\n");
    writeFile(b + "layers.ini", ("layer_0_path=" + b + "quay.dxf\nlayer_0_visible=true\nlayer_0_distance_units=m\n").toUtf8());
    writeFile(b + "points.ini", "point_0_name=Well B\npoint_0_lat=0.1\npoint_0_lon=0.2\npoint_0_type=Wellhead\n"
                                "point_0_visible=true\npoint_0_watch_circle=0.00\npoint_0_joined_point=false\n");
    projects().setProjectsDir(root + "none");
    projects().setProjectsDir(root + "projects");
    const QStringList aFiles = {"ProjectInfo.ini", "layers.ini", "points.ini", "bigA.dxf"};
    const QStringList bFiles = {"layers.ini", "points.ini", "quay.dxf"};
    QList<QByteArray> before;
    for (const QString& f : aFiles)
        before << readFile(a + f);
    for (const QString& f : bFiles)
        before << readFile(b + f);

    // B is chosen at the first turn of the event loop that finds A's drawing loading.
    layerManager_t& layers = layerManager_t::instance();
    bool changed = false;
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, window, [&] {
        if (!layers.isThreadRunning() || changed)
            return;
        changed = true;
        chooser.stop();
        EXPECT_TRUE(projects().setCurrentProject("B"));
    });
    chooser.start();
    ASSERT_TRUE(projects().setCurrentProject("A"));
    ASSERT_TRUE(waitIdle(layers));
    ASSERT_TRUE(waitIdle(pointManager_t::instance()));
    ASSERT_TRUE(waitIdle(objectManager_t::instance()));
    ASSERT_TRUE(changed) << "the drawing loaded between two turns of the event loop; the test shows nothing";

    EXPECT_EQ(projects().currentProject(), "B");
    EXPECT_EQ(projects().projectDetails().clientName().toStdString(), "B Client");
    ASSERT_EQ(layers.layers().size(), 1u);
    EXPECT_EQ(layers.layers()[0].path.toStdString(), (b + "quay.dxf").toStdString());
    ASSERT_EQ(pointManager_t::instance().points().size(), 1u);
    EXPECT_EQ(pointManager_t::instance().points()[0]->name(), "Well B");
    EXPECT_TRUE(objectManager_t::instance().objects().empty());
    layers.saveLayers();   // what the Layers page's Apply does
    QList<QByteArray> after;
    for (const QString& f : aFiles)
        after << readFile(a + f);
    for (const QString& f : bFiles)
        after << readFile(b + f);
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << (i < aFiles.size() ? "A/" + aFiles[i] : "B/" + bFiles[i - aFiles.size()]).toStdString()
                                           << " was written:\n" << after[i].left(300).toStdString();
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

// Each "Successfully ..." box is an information box; a failure stays a
// warning. Every case shows one box of its kind.
TEST_F(OverheadWindow, SuccessIsToldAsInformationAndFailureAsAWarning) {
    point_t p;
    p.setName("P1");
    p.setPosition(lxgeodesy::coordLL_t(-91 * deg, 28 * deg));
    pointManager_t::instance().addPoint(p);
    object_t o;
    o.setName("O1");
    o.setPoints({lxgeodesy::coordLL_t(-91 * deg, 28 * deg), lxgeodesy::coordLL_t(-90.99 * deg, 28 * deg),
                 lxgeodesy::coordLL_t(-90.99 * deg, 28.01 * deg)});
    objectManager_t::instance().addObject(o);
    writeFile(root + "in.csv", "A,28,-91,7,1,0,0,0,0\n");
    QDir().mkpath(root + "stick/Barge");
    writeFile(root + "stick/Barge/ProjectInfo.ini", "project_client_name=Barge\n");
    const QString absent = root + "absent/out.csv";
    const struct {
        const char* label;
        std::function<void()> run;
        bool success;
        QString box;   // "title|text"
    } cases[] = {
        {"export points", [&] { prompts.files = {root + "points.csv"}; window->exportPoints(); }, true,
         "Successfully Exported Points|Successfully exported points to\n" + root + "points.csv"},
        {"export points to a missing folder", [&] { prompts.files = {absent}; window->exportPoints(); }, false,
         "Failed to Export Points|There was an error exporting the points to\n" + absent +
             "\nPlease check the permissions and try again"},
        {"export objects", [&] { prompts.files = {root + "objects.csv"}; window->exportObjects(); }, true,
         "Successfully Exported Objects|Successfully exported objects to\n" + root + "objects.csv"},
        {"export objects to a missing folder", [&] { prompts.files = {absent}; window->exportObjects(); }, false,
         "Failed to Export Objects|There was an error exporting the objects to\n" + absent +
             "\nPlease check the permissions and try again"},
        {"import points",
         [&] {
             prompts.files = {root + "in.csv"};
             window->importPoints();
             ASSERT_TRUE(waitIdle(pointManager_t::instance()));
             QCoreApplication::processEvents();
         },
         true, "Successfully Imported Points|Successfully imported all points"},
        {"import a project",
         [&] {
             prompts.directories = {root + "stick/Barge"};
             prompts.answer = false;   // stay in this project
             window->importProject();
         },
         true, "Import Success|Barge was successfully imported, would you like to switch to this project now?"},
    };
    for (const auto& c : cases) {
        prompts.warnings.clear();
        prompts.informations.clear();
        c.run();
        const QStringList& shown = c.success ? prompts.informations : prompts.warnings;
        EXPECT_EQ(shown.join('\n').toStdString(), c.box.toStdString()) << c.label;
        EXPECT_TRUE((c.success ? prompts.warnings : prompts.informations).isEmpty()) << c.label;
    }
    EXPECT_EQ(projects().currentProject(), "Survey");
    objectManager_t::instance().clearObjects();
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
    vorn_common_qt::deviceInfoSim_t::registerKind();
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

namespace {
// A simulator in vessel mode as the primary vessel's input device, counting
// the heading and speed changes the window sends it.
struct steeredSim_t {
    vorn_common_qt::remoteController_t controller;
    hestrel::device_t device{nullptr, QStringLiteral("sim")};
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const vesselSettings_t before{primary->vesselSettings()};
    int changes = 0;

    steeredSim_t() {
        vorn_common_qt::deviceInfoSim_t::registerKind();
        QObject::connect(&controller, &vorn_common_qt::remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { changes += changeSent(m).first > 0; });
        device.setRemoteDevice(controller.addDevice(4, "sim", vorn_common_qt::deviceInfoSim_t::instance()));
        vesselSettings_t settings(before);
        settings.setInputDevice(&device);
        primary->setVesselSettings(settings);
        controller.deliverDeviceMessage(4, simFixture("configNoTargets"));
    }
    ~steeredSim_t() { primary->setVesselSettings(before); }
};
}

// The arrows steer wherever the window's focus is: the alert status line the
// window focuses first when it opens, a button, the map; a widget that moves
// with them keeps them.
TEST_F(OverheadWindow, ArrowsSteerWithTheFocusAnywhereButInAWidgetOfArrows) {
    steeredSim_t sim;
    ASSERT_TRUE(window->steersSimulator());
    auto* typed = new QLineEdit(window->centralWidget());
    typed->setText(QStringLiteral("typed"));
    auto* notes = new QTextEdit(window->centralWidget());
    notes->setReadOnly(true);   // it scrolls
    auto* tabs = new QTabBar(window->centralWidget());   // docks stacked together
    tabs->addTab(QStringLiteral("NoGo"));
    tabs->addTab(QStringLiteral("Heading"));
    window->show();
    struct receiver_t { QWidget* widget; bool steers; };
    const receiver_t receivers[] = {
        {window->findChild<QLineEdit*>(QStringLiteral("alertLine0")), true},   // read-only
        {window->findChild<QPushButton*>(), true},
        {window->mainMap()->view(), true},
        {typed, false},   // Up and Down, which it passes on, included
        {notes, false},
        {tabs, false},
    };
    for (const receiver_t& r : receivers) {
        ASSERT_NE(r.widget, nullptr);
        r.widget->setFocus();
        const int was = sim.changes;
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(r.widget, key);
        EXPECT_EQ(sim.changes - was, r.steers ? 4 : 0) << r.widget->metaObject()->className();
    }
    EXPECT_EQ(tabs->currentIndex(), 1);   // Right moved it on
    window->hide();
    delete tabs;
    delete notes;
    delete typed;
}

// The operator walks the menus with the arrows, after a click on one or in the
// menu bar's keyboard navigation: the menus move, the vessel keeps its course.
TEST_F(OverheadWindow, MenusKeepTheirArrows) {
    steeredSim_t sim;
    ASSERT_TRUE(window->steersSimulator());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QMenuBar* bar = window->menuBar();
    auto menuTitled = [bar](const char* title) -> QMenu* {
        for (QAction* a : bar->actions())
            if (a->menu() && a->text() == QLatin1String(title))
                return a->menu();
        return nullptr;
    };
    QMenu* points = menuTitled("Points");
    QMenu* vessels = menuTitled("Vessels");
    ASSERT_TRUE(points && vessels);
    auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(points->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() == points; }, 2000));
    QTest::keyClick(points, Qt::Key_Down);
    QTest::keyClick(points, Qt::Key_Down);
    EXPECT_EQ(points->activeAction(), points->actions().value(1));
    QTest::keyClick(points, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() == vessels; }, 2000));
    QTest::keyClick(vessels, Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() == points; }, 2000));
    QTest::keyClick(points, Qt::Key_Up);
    QTest::keyClick(points, Qt::Key_Escape);
    QTest::keyClick(points, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }, 2000));
    EXPECT_EQ(sim.changes, 0);

    // Alt alone puts the menu bar into keyboard navigation.
    window->mainMap()->view()->setFocus();
    QTest::keyClick(window->mainMap()->view(), Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); }, 2000));
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu() != nullptr; }, 2000));
    EXPECT_EQ(openMenu()->menuAction()->text(), bar->actions().value(0)->text());
    QTest::keyClick(openMenu(), Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() && openMenu()->menuAction() == bar->actions().value(1); }, 2000));
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openMenu() == nullptr; }, 2000));
    EXPECT_EQ(sim.changes, 0);

    // Back on the map, the arrows steer as before.
    window->activateWindow();
    window->mainMap()->view()->setFocus();
    QTest::keyClick(window->mainMap()->view(), Qt::Key_Right);
    QTest::keyClick(window->mainMap()->view(), Qt::Key_Up);
    EXPECT_EQ(sim.changes, 2);
    window->hide();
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

namespace {
// Every file under a directory, by its path within it, with its bytes.
std::map<std::string, QByteArray> filesUnder(const QString& dir) {
    std::map<std::string, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QDir(dir).relativeFilePath(file).toStdString()] = readFile(file);
    }
    return files;
}

void expectSameFiles(const std::map<std::string, QByteArray>& before, const std::map<std::string, QByteArray>& after) {
    EXPECT_EQ(before.size(), after.size());
    for (const auto& [file, bytes] : after)
        EXPECT_EQ(before.count(file) ? before.at(file).toStdString() : "<none>", bytes.toStdString()) << file;
}

// A Wellhead as points.ini keeps it.
QByteArray wellheadEntry(int i, const QString& name, const char* lat, const char* lon) {
    const QByteArray k = "point_" + QByteArray::number(i) + "_";
    return k + "name=" + name.toUtf8() + "\n" + k + "lat=" + lat + "\n" + k + "lon=" + lon + "\n" + k +
           "type=Wellhead\n" + k + "visible=true\n" + k + "watch_circle=0.00\n" + k + "joined_point=false\n";
}
}

// Project A imports a points CSV of 200,000 lines; B (two points) is chosen
// meanwhile, and the window stops waiting for the import (as after its bound)
// while B's points still wait for it. "New Point "Here"" (F5) and a "Select
// New Point" pick (F6) made then would save their point alone over B's
// points.ini, which B's load reads when the import ends: both are refused with
// "Points Busy", the pick stays on, the points are B's and no file of A or B
// changes. Once B has loaded, both add again.
TEST_F(OverheadWindow, NewPointsWhileTheNewProjectWaitsForAnImportAreRefused) {
    const QString a = root + "projects/A/", b = root + "projects/B/";
    QDir().mkpath(a);
    QDir().mkpath(b);
    writeFile(a + "ProjectInfo.ini", "project_client_name=A Client\n");
    const QByteArray aPoints = wellheadEntry(0, "Well A", "0.100000000000", "0.200000000000");
    writeFile(a + "points.ini", aPoints);
    writeFile(b + "ProjectInfo.ini", "project_client_name=B Client\n");
    const QByteArray bPoints = wellheadEntry(0, "Well B1", "0.300000000000", "0.400000000000") +
                               wellheadEntry(1, "Well B2", "0.310000000000", "0.410000000000");
    writeFile(b + "points.ini", bPoints);
    {
        QFile csv(root + "big.csv");
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        for (int i = 0; i < 200000; ++i)
            csv.write("I" + QByteArray::number(i) + ",28,-91,7,1,0.00,0,0.00,0.00\n");
    }
    projects().setProjectsDir(root + "none");
    projects().setProjectsDir(root + "projects");
    ASSERT_TRUE(projects().setCurrentProject("A"));
    pointManager_t& points = pointManager_t::instance();
    ASSERT_TRUE(waitIdle(points));
    const auto aBefore = filesUnder(a), bBefore = filesUnder(b);

    overheadSettings_t::instance().setPasswordEnabled(false);
    prompts.files = {root + "big.csv"};
    window->importPoints();   // A's point stays (the scripted answer to clearing is No)
    ASSERT_TRUE(points.isThreadRunning());
    window->setLoadWaitLimit(0);
    ASSERT_TRUE(projects().setCurrentProject("B"));
    ASSERT_TRUE(points.isThreadRunning()) << "the import ended before B was chosen; the test shows nothing";
    prompts.warnings.clear();

    double now = 1.8e9;
    vorn_common_qt::setDataClock([&] { return now; });
    window->setPrimaryPosition(lxgeodesy::coordLL_t(0.05, 0.5));
    window->commandAction("New Point \"Here\"")->trigger();
    now += 1;   // a name of its own
    QAction* select = window->commandAction("Select New Point");
    select->setChecked(true);
    point_t pick;
    pick.setPosition(lxgeodesy::coordLL_t(hereLon * deg, hereLat * deg));
    window->createSelectedPoint(pick.projectedPosition());   // the map click
    EXPECT_TRUE(select->isChecked());
    const QString busy = "Points Busy|The points of the project are still being loaded, so nothing was added.  "
                         "Please try again when loading has finished.";
    EXPECT_EQ(prompts.warnings, QStringList({busy, busy}));
    ASSERT_TRUE(waitIdle(points));
    EXPECT_EQ(namesOf(points.points()), (std::vector<std::string>{"Well B1", "Well B2"}));
    // Once B's points are in, the window makes the first current and writes
    // B's settings file and (empty) bearing lines, as after any project load.
    auto bAfter = filesUnder(b);
    const std::string info = bAfter["ProjectInfo.ini"].toStdString();
    EXPECT_NE(info.find("\ncurrent_point=Well B1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("\nproject_client_name=B Client\n"), std::string::npos) << info;
    EXPECT_EQ(bAfter["bearingLines.ini"].toStdString(), "");
    bAfter["ProjectInfo.ini"] = bBefore.at("ProjectInfo.ini");
    bAfter.erase("bearingLines.ini");
    expectSameFiles(aBefore, filesUnder(a));
    expectSameFiles(bBefore, bAfter);
    EXPECT_EQ(readFile(b + "points.ini").toStdString(), bPoints.toStdString());

    // B has loaded: F5 adds and saves its point after B's two.
    now += 1;
    window->commandAction("New Point \"Here\"")->trigger();
    ASSERT_TRUE(waitIdle(points));
    const QString name = "Point " + QDateTime::fromSecsSinceEpoch(qint64(now)).toString("yyyy-MM-dd hh:mm:ss");
    EXPECT_EQ(readFile(b + "points.ini").toStdString(),
              (bPoints + wellheadEntry(2, name, "0.500000000000", "0.050000000000")).toStdString());
    now += 1;
    window->createSelectedPoint(pick.projectedPosition());   // the map click
    EXPECT_FALSE(select->isChecked());
    EXPECT_EQ(points.points().size(), 4u);
    ASSERT_TRUE(waitIdle(points));
    vorn_common_qt::setDataClock({});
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

namespace {
QString screenshot(const QString& name) {
    QDir dir(QStringLiteral(DRAVEL_BUILD_DIR));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.absoluteFilePath(QStringLiteral("screenshots/") + name);
}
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
    EXPECT_TRUE(window->grab().save(screenshot(QStringLiteral("overhead-window.png"))));
    window->hide();
}

namespace {
// A line edit shows its whole text, unscrolled, when the text fits inside its
// contents less the text margins and the 2-pixel inner margin on each side.
int lineEditRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

// Every value of the status panel whose text is wider than its field: the
// range line edit by the rule above, the labels by their contents; and the
// whole panel when it is squeezed below its minimum, its fields overlapping.
QStringList cutValues(statusWidget_t* panel) {
    QStringList cut;
    if (panel->width() < panel->minimumSizeHint().width())
        cut << QStringLiteral("panel %1 < %2").arg(panel->width()).arg(panel->minimumSizeHint().width());
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->property("labelType").toString() != QLatin1String("summaryLabel"))
            continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << label->text();
    }
    QLineEdit* range = panel->rangeField();
    if (range->fontMetrics().horizontalAdvance(range->text()) > lineEditRoom(range))
        cut << range->text();
    return cut;
}

// Layout requests travel up one level (field, panel, tool bar, window) per
// pass of the event loop.
void settle() {
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}
}

// The status panel at the window's default and minimum sizes shows every value
// whole, in the units in force: a range of five digits does not scroll its
// field to the end of the text. About 0.11 degree north of the vessel is some
// 12.2 km away, 0.005 degree some 554 m (1 US survey foot is 1200/3937 m):
//   echo "27.25 -91.5 27.36 -91.5" | geod +ellps=WGS84 -I -f %.3f    -> 0.000 -180.000 12188.917
//   echo "27.25 -91.5 27.255 -91.5" | geod +ellps=WGS84 -I -f %.3f   -> 0.000 -180.000 554.038
TEST_F(OverheadWindow, StatusPanelShowsEveryValueWhole) {
    primaryFeed_t feed;
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const struct {
        const char* point; double north; vorn_common_qt::distanceUnit_t unit; vorn_common_qt::latLonFormat_t format;
        const char* range; const char* picture;
    } cases[] = {
        {"Far Buoy", 0.11, vorn_common_qt::distanceMetres, vorn_common_qt::latLonDegreesMinutes,
         "^12188\\.917 m$", "status-panel-5-digit-range.png"},
        {"Near Buoy", 0.005, vorn_common_qt::distanceMetres, vorn_common_qt::latLonDegreesMinutes,
         "^554\\.038 m$", "status-panel-3-digit-range.png"},
        {"Far Buoy", 0.11, vorn_common_qt::distanceUsSurveyFeet, vorn_common_qt::latLonDegreesMinutesSeconds,
         "^39989\\.80\\d ftUS$", "status-panel-feet.png"},
    };
    window->show();
    const QSize defaultSize = window->size();
    for (const auto& c : cases) {
        gui.setDistanceUnit(c.unit);
        gui.setLatLonFormat(c.format);
        if (!pointManager_t::instance().pointForName(c.point)) {
            point_t p;
            p.setName(c.point);
            p.setPosition(northOfHere(c.north));
            pointManager_t::instance().addPoint(p);
        }
        overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().pointForName(c.point));
        window->resize(defaultSize);
        window->handleClockTimeout();
        window->handleClockTimeout();
        statusWidget_t* panel = window->statusWidget();
        panel->handleClockTimeout();
        settle();
        EXPECT_TRUE(QRegularExpression(c.range).match(panel->valueText("Distance To Point:")).hasMatch())
            << panel->valueText("Distance To Point:").toStdString();
        EXPECT_EQ(cutValues(panel).join(" | ").toStdString(), "") << "default size " << window->width() << "x" << window->height();
        EXPECT_TRUE(panel->grab().save(screenshot(QLatin1String(c.picture))));
        if (&c == &cases[0]) {
            EXPECT_TRUE(window->grab().save(screenshot(QStringLiteral("overhead-window-default-size.png"))));
        }
        window->resize(1, 1);   // held at its minimum
        settle();
        EXPECT_EQ(cutValues(panel).join(" | ").toStdString(), "") << "minimum size " << window->width() << "x" << window->height();
    }
    gui.useDefaults();
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
    window->hide();
}

// The vessel sails on at a red proximity alert to the current point, 0.11
// degree north (12188.917 m, see the status panel's cases), when the operator
// changes to a project without that point: from then on nothing is said of
// the former point, neither in the alert lines nor in the new project's log,
// and the status panel's range is "No Data" at once, not 3 s later.
TEST_F(OverheadWindow, ProjectChangeEndsTheProximityAlertsOfTheFormerPoint) {
    primaryFeed_t feed;
    double now = feedTime;
    vorn_common_qt::setDataClock([&now] { return now; });
    point_t p;
    p.setName("WH-101");
    p.setPosition(northOfHere(0.11));
    pointManager_t::instance().addPoint(p);
    overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().pointForName("WH-101"));
    QStringList said;
    QObject::connect(window, &dlgOverhead_t::newAlertMessage,
                     [&said](const QString& text, unsigned level) { said << text + "|" + QString::number(level); });
    const QRegularExpression proximity(QStringLiteral("^(Red|Yellow|White) Alert \\("));
    window->handleClockTimeout();   // the first tick places the vessel, the second measures
    window->handleClockTimeout();
    EXPECT_EQ(said.filter(proximity), QStringList({"Red Alert (12188.92 m)|10"}));

    QDir().mkpath(root + "projects/Trial");
    writeFile(infoFile("Trial"), "\n");
    said.clear();
    QSignalSpy cleared(&alertManager_t::instance(), &alertManager_t::clearProximityAlerts);
    ASSERT_TRUE(projects().setCurrentProject("Trial"));
    statusWidget_t* panel = window->statusWidget();
    for (int second = 1; second <= 3; ++second) {
        now = feedTime + second;   // within 3 s of the last range measured
        feed.remote.updateDataPosition(
            vorn_common_qt::position_t((hereLat + 0.0001 * second) * deg, hereLon * deg), now);
        feed.remote.updateHeading(float(30 * deg), now);
        window->handleClockTimeout();
        panel->handleClockTimeout();
        EXPECT_EQ(panel->valueText("Distance To Point:"), vorn_common_qt::NoDataString) << second;
    }
    EXPECT_TRUE(said.filter(proximity).isEmpty()) << said.join(" ; ").toStdString();
    EXPECT_GE(cleared.count(), 1);
    for (const QFileInfo& log : QDir(root + "projects/Trial/data").entryInfoList(QDir::Files))
        for (const char* alert : {"Red Alert (", "Yellow Alert (", "White Alert ("})
            EXPECT_FALSE(readFile(log.filePath()).contains(alert)) << log.fileName().toStdString();
}

// A change of the display coordinate system between two measurements takes
// both measured points away, and says so, so that the next click does not pair
// a point of the old projection with one of the new. 0.01 degree north of the
// vessel's place is 1.1 km away:
//   echo "27.25 -91.5 27.26 -91.5" | geod +ellps=WGS84 -I -f %.3f   -> 0.000 -180.000 1108.075
TEST_F(OverheadWindow, DisplaySystemChangeForgetsBothMeasuredPoints) {
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    const std::string zone = geodetics.displayZone();
    QAction* measure = window->findChild<QToolBar*>("cursorRBToolBar")->toggleViewAction();
    measure->setChecked(true);
    auto* panel = window->findChild<pointToPointWidget_t*>();
    ASSERT_NE(panel, nullptr);
    auto range = [panel] { return panel->findChild<statusLineEdit_t*>("rangeLineEdit")->fullText(); };
    auto projected = [&](double north) {
        lxgeodesy::coordXY_t xy;
        EXPECT_TRUE(geodetics.displayLL2XY(northOfHere(north), xy));
        return xy;
    };

    window->handleLeftMouseClick(projected(0));
    QSignalSpy coords(window, &dlgOverhead_t::newPointToPointCoords);
    ASSERT_TRUE(geodetics.setDisplayZone("utm_16n"));
    EXPECT_FALSE(window->measuredPoint(0).isSet());
    EXPECT_FALSE(window->measuredPoint(1).isSet());
    ASSERT_FALSE(coords.isEmpty());
    EXPECT_FALSE(coords.last().at(0).value<lxgeodesy::coordXY_t>().isSet());

    window->handleRightMouseClick(projected(0.01));
    EXPECT_EQ(range(), vorn_common_qt::NoDataString);
    window->handleLeftMouseClick(projected(0));
    EXPECT_EQ(range(), "1108.075 m");

    geodetics.setDisplayZone(zone);
    measure->setChecked(false);
}

// The pages float above the window as tool windows: hiding or closing the
// window hides them, the vessels' pages too, so that nothing of the overhead
// view stays on the screen (the main window's "Hide All Windows" hides this
// window).
TEST_F(OverheadWindow, HidingOrClosingTheWindowHidesItsPages) {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    for (bool closing : {false, true}) {
        window->show();
        window->pageAction("Map Settings...")->trigger();
        window->pageAction("Project Details...")->trigger();
        primary->vesselSettingsAction()->trigger();
        QWidget* pages[] = {window->findChild<dlgMapSettings_t*>(), window->findChild<dlgProjectDetails_t*>(), nullptr};
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<dlgShipSettings_t*>(top))
                pages[2] = top;
        for (QWidget* page : pages) {
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->isVisible()) << page->windowTitle().toStdString();
        }
        if (closing)
            window->close();
        else
            window->hide();
        for (QWidget* page : pages)
            EXPECT_FALSE(page->isVisible()) << page->windowTitle().toStdString() << (closing ? " after close" : " after hide");
    }
}

// The primary vessel's input model goes while a heading-deviation light
// flashes (heading 30 degrees, desired 0: red). The ticks go on judging the
// deviation without input, so the light goes out as soon as the last heading
// is older than 3 s; the attitude display shows no data from the first tick
// without input.
TEST_F(OverheadWindow, LostInputModelPutsOutTheHeadingLightsAndTheAttitude) {
    double now = feedTime;
    vorn_common_qt::setDataClock([&now] { return now; });
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    auto* remote = new vorn_common_qt::remoteDevice_t(vorn_common_qt::deviceInfo_t(), nullptr);
    device.setRemoteDevice(remote);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const vesselSettings_t before(primary->vesselSettings());
    vesselSettings_t settings(before);
    settings.setPosFilterTimeConstant(0);
    settings.setDesiredHeading(0);
    settings.setInputDevice(&device);
    primary->setVesselSettings(settings);
    for (int i = 0; i < 2; ++i, now += 1) {
        remote->updateDataPosition(vorn_common_qt::position_t(hereLat * deg, hereLon * deg), now);
        remote->updateHeading(float(30 * deg), now);
        remote->updateRoll(float(1 * deg), now);
        window->handleClockTimeout();
    }
    auto* red = window->findChild<headingDeviationAlertPanel_t*>()->findChild<alertIndicator_t*>("redAlertIndicator");
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->isFlashing());
    auto* attitude = primary->attitudeQualityWidget();
    using item_t = vorn_common_qt_gui::attitudeQualityDisplayWidget_t;
    ASSERT_NE(attitude->text(item_t::rollItem), "--");

    delete remote;
    device.setRemoteDevice(nullptr);
    window->handleClockTimeout();
    EXPECT_EQ(attitude->text(item_t::rollItem), "--");
    EXPECT_EQ(attitude->quality(item_t::rollItem), "");
    now += 3;
    window->handleClockTimeout();
    EXPECT_FALSE(red->isFlashing());

    primary->setVesselSettings(before);
    vorn_common_qt::setDataClock({});
}

namespace {
// The raw datum for one test; WGS84 again after it.
struct rawDatum_t {
    explicit rawDatum_t(const std::string& raw, const std::string& display = lxgeodesy::DATUM_WGS84) {
        auto& g = hestrel::geodetics::geodeticSettings_t::instance();
        EXPECT_TRUE(g.setRawDatum(raw) && g.setDisplayDatum(display));
    }
    ~rawDatum_t() { hestrel::geodetics::geodeticSettings_t::instance().useDefaults(); }
};

// No ghost ship position or heading, as before any project placed it.
void clearGhostShip() {
    vessel_t* ghost = shipManager_t::instance().ghostVessel();
    ghost->dataStore().setValue(dataStoreId_t::heading, 0, QVariant());
    ghost->dataStore().setValue(dataStoreId_t::rawOffsetPosition, 0, QVariant::fromValue(lxgeodesy::coordLL_t()));
    ghost->updateGhostShipPosition();
}

lxgeoview::layer_t* foregroundOf(mainMap_t* map) {
    return const_cast<lxgeoview::model_t*>(map->view()->model())->rootLayer()->foreground();
}

// The view's pixel of a projected position, after the pending changes are drawn.
QPoint pixelOf(mainMap_t* map, const lxgeodesy::coordXY_t& xy) {
    map->view()->grab();
    return map->view()->viewContext().coordToPixel(xy);
}

QPoint viewCentrePixel(mainMap_t* map) {
    map->view()->grab();
    const lxgeoview::viewContext_t context = map->view()->viewContext();
    return context.coordToPixel(map->view()->center());
}

double metresApart(const lxgeodesy::coordXY_t& a, const lxgeodesy::coordXY_t& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}

// The ghost ship's item sits on the main map, over the survey data and under
// the primary vessel, and is drawn where the ghost configuration put it.
TEST_F(OverheadWindow, GhostShipIsDrawnOnTheMainMapAtItsSetPosition) {
    vessel_t* ghost = shipManager_t::instance().ghostVessel();
    ASSERT_NE(ghost, nullptr);
    lxgeoview::vesselItem_t* item = ghost->overheadVesselItem();
    lxgeoview::layer_t* foreground = foregroundOf(window->mainMap());
    ASSERT_EQ(item->parentItem(), foreground);
    const std::vector<lxgeoview::item_t*> order = foreground->children();
    const auto at = [&](const lxgeoview::item_t* i) { return std::find(order.begin(), order.end(), i) - order.begin(); };
    EXPECT_LT(at(item), at(shipManager_t::instance().primaryVessel()->overheadVesselItem()));

    const vesselSettings_t before(ghost->vesselSettings());
    vesselSettings_t shown(before);
    shown.setVisible(true);
    ghost->setVesselSettings(shown);
    // As the ghost configuration page places it: position and heading with time 0.
    const lxgeodesy::coordLL_t here(-91.0 * deg, 28.0 * deg);
    ghost->dataStore().setValue(dataStoreId_t::heading, 0, 0.5);
    ghost->dataStore().setValue(dataStoreId_t::rawOffsetPosition, 0, QVariant::fromValue(here));
    ghost->updateGhostShipPosition();
    window->resize(900, 700);
    window->show();
    window->mainMap()->setMapCenter(lxgeodesy::coordLL_t(-91.0 * deg, 28.001 * deg));
    // echo "-91 28" | cs2cs -f %.4f +proj=longlat +datum=WGS84 +to +proj=utm +zone=15 +datum=WGS84
    //   -> 696667.5410 3098814.2536
    const lxgeodesy::coordXY_t expected(696667.5410, 3098814.2536);
    EXPECT_LT(metresApart(item->projectedPosition(), expected), 1e-3);
    EXPECT_EQ(pixelOf(window->mainMap(), item->projectedPosition()), pixelOf(window->mainMap(), expected));
    EXPECT_TRUE(item->isOnScreen());
    window->hide();
    ghost->setVesselSettings(before);
    clearGhostShip();
}

// With a NAD27 raw datum every raw position reaches the view through the one
// conversion to WGS84: "Center Map on Point" puts the point at the view centre,
// saving and reloading the project settings leaves the centre where it was, and
// a vessel on the point is drawn on it. Expected positions:
//   echo "-91 28" | cs2cs -f %.4f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
//        +to +proj=utm +zone=15 +datum=WGS84                       -> 696656.2000 3098847.6451
//   ... +to +proj=utm +zone=15 +ellps=intl +towgs84=-87,-98,-121     -> 696746.0724 3099121.9272
//   echo "-91 28" | cs2cs -f %.10f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
//        +to +proj=longlat +datum=WGS84                           -> -91.0001097099 28.0003029276
struct rawDatumCase {
    const char* name;
    const std::string& display;
    double x, y;   // the point in the display projection
};

class OverheadWindowRawDatum : public OverheadWindow, public ::testing::WithParamInterface<rawDatumCase> {};

TEST_P(OverheadWindowRawDatum, PointsCentreAndVesselsLandWhereTheyAre) {
    const rawDatumCase& c = GetParam();
    const rawDatum_t nad27(lxgeodesy::DATUM_NAD27, c.display);
    mainMap_t* map = window->mainMap();
    window->resize(900, 700);
    window->show();
    map->setZoomLevel(0.05);

    point_t p;
    p.setName("Riser");
    p.setType(pointWellhead);
    p.setPosition(lxgeodesy::coordLL_t(-91.0 * deg, 28.0 * deg));
    ASSERT_TRUE(pointManager_t::instance().addPoint(p));
    const point_t* riser = pointManager_t::instance().pointForName("Riser");
    const lxgeodesy::coordXY_t expected(c.x, c.y);
    ASSERT_LT(metresApart(riser->projectedPosition(), expected), 1e-3);

    ASSERT_TRUE(pointManager_t::instance().centerOnPoint("Riser"));
    EXPECT_EQ(pixelOf(map, expected), viewCentrePixel(map));
    EXPECT_LT(metresApart(map->view()->center(), expected), 1e-3);

    for (int cycle = 0; cycle < 10; ++cycle) {
        lxconfig::config_t project;
        map->saveProjectSettings(project);
        map->loadProjectSettings(project);
        map->view()->grab();
    }
    EXPECT_LT(metresApart(map->view()->center(), expected), 1e-3);

    primaryFeed_t feed;
    feed.remote.updateDataPosition(vorn_common_qt::position_t(28.0003029276 * deg, -91.0001097099 * deg), feedTime);
    window->handleClockTimeout();
    window->handleClockTimeout();
    const lxgeoview::vesselItem_t* vessel = feed.primary->overheadVesselItem();
    EXPECT_LT(metresApart(vessel->projectedPosition(), expected), 0.05);
    EXPECT_LE((pixelOf(map, vessel->projectedPosition()) - pixelOf(map, expected)).manhattanLength(), 1);
    window->hide();
}

INSTANTIATE_TEST_SUITE_P(, OverheadWindowRawDatum, ::testing::Values(
    rawDatumCase{"wgs84Display", lxgeodesy::DATUM_WGS84, 696656.2000, 3098847.6451},
    rawDatumCase{"ed50Display", lxgeodesy::DATUM_ED50, 696746.0724, 3099121.9272}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
const QString demoProject = QStringLiteral(DRAVEL_DEMO_DIR "/data/Dravel/projects/Demo/");

// The demo's layers file as `./dravel.sh run` writes it into its working copy:
// the drawing's path is that of the copy.
QByteArray layersFileFor(const QString& drawing) {
    return "layer_0_path=" + drawing.toUtf8() + "\nlayer_0_visible=true\nlayer_0_distance_units=m\n";
}

}

// The demo project opened in the window, from a copy laid out as
// `./dravel.sh run` lays out its working copy.
class DemoProject : public OverheadWindow {
protected:
    void SetUp() override {
        OverheadWindow::SetUp();
        const QString project = root + "projects/Demo/";
        QDir().mkpath(project);
        for (const char* file : {"points.ini", "objects.ini", "ProjectInfo.ini", "platform.dxf"})
            ASSERT_TRUE(QFile::copy(demoProject + file, project + file)) << file;
        writeFile(project + "layers.ini", layersFileFor(project + "platform.dxf"));
        clearGhostShip();
        ASSERT_TRUE(projects().setCurrentProject("Demo"));
        ASSERT_TRUE(waitIdle(pointManager_t::instance()));
        ASSERT_TRUE(waitIdle(objectManager_t::instance()));
        ASSERT_TRUE(waitIdle(layerManager_t::instance()));
    }
    void TearDown() override {
        OverheadWindow::TearDown();
        objectManager_t::instance().clearObjects();
        layerManager_t::instance().clearLayers();
    }
    QString projectFile(const char* name) const { return root + "projects/Demo/" + name; }
};

TEST_F(DemoProject, EverythingLoadsAndTheFilesAreWrittenAsTheConsoleWritesThem) {
    EXPECT_EQ(namesOf(pointManager_t::instance().points()),
              (std::vector<std::string>{"WH-101", "WH-102", "Anchor-A", "Wreck"}));
    EXPECT_EQ(namesOf(objectManager_t::instance().objects()),
              (std::vector<std::string>{"Platform Alpha", "Exclusion Zone", "Export Line"}));
    const std::vector<cadObject_t>& layers = layerManager_t::instance().layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].name, QStringLiteral("platform"));
    EXPECT_TRUE(layers[0].cadDb != nullptr);
    EXPECT_TRUE(layers[0].errors.isEmpty()) << layers[0].errors.toStdString();

    const QByteArray layersWritten = readFile(projectFile("layers.ini"));
    pointManager_t::instance().savePoints();
    objectManager_t::instance().saveObjects();
    layerManager_t::instance().saveLayers();
    ASSERT_TRUE(waitIdle(pointManager_t::instance()));
    ASSERT_TRUE(waitIdle(objectManager_t::instance()));
    window->saveProjectSettings();
    for (const char* file : {"points.ini", "objects.ini", "ProjectInfo.ini"})
        EXPECT_EQ(readFile(projectFile(file)).toStdString(), readFile(demoProject + file).toStdString()) << file;
    EXPECT_EQ(readFile(projectFile("layers.ini")), layersWritten);
}

// The places the map must show at start: the primary vessel's start (the
// simulator's, engine/settings/port0.cnf) and the first report of each AIS
// target of engine/replay/ais.nmea (decoded by hand: 366900101 28.015 N
// 91.005 W, 366900202 27.998 N 90.985 W, 366900303 28.016 N 90.980 W).
TEST_F(DemoProject, AtStartTheMapShowsEveryPointObjectTheDrawingAndTheAisTargets) {
    const double now = feedTime;
    primaryFeed_t feed;
    feed.remote.updateDataPosition(vorn_common_qt::position_t(0.4886921905584123, -1.5881187196209405), now);
    vessel_t* primary = feed.primary;

    const double targets[3][2] = {{28.015, -91.005}, {27.998, -90.985}, {28.016, -90.980}};
    std::vector<std::unique_ptr<vorn_common_qt::aisMmsi_t>> mmsi;
    std::vector<std::unique_ptr<aisVessel_t>> ais;
    lxgeoview::layer_t* foreground = foregroundOf(window->mainMap());
    for (unsigned i = 0; i < 3; ++i) {
        mmsi.push_back(std::make_unique<vorn_common_qt::aisMmsi_t>(366900101 + 101 * i));
        ais.push_back(std::make_unique<aisVessel_t>(mmsi.back().get()));
        mmsi.back()->setDimensionToBow(60, now);
        mmsi.back()->setDimensionToStern(20, now);
        mmsi.back()->setDimensionToPort(8, now);
        mmsi.back()->setDimensionToStbd(8, now);
        mmsi.back()->setHeading(float((40 + 90 * i) * deg), now);
        mmsi.back()->setPosition(vorn_common_qt::position_t(targets[i][0] * deg, targets[i][1] * deg), now);
        foreground->addChild(ais.back()->overheadVesselItem());
    }

    window->resize(1120, 750);   // about the size the window opens at
    window->show();
    for (auto* dock : window->findChildren<QDockWidget*>())
        dock->show();
    // The loaded zoom arrives through the view's zoom animation.
    lxgeoview::view_t* view = window->mainMap()->view();
    QElapsedTimer waited;
    waited.start();
    while (view->zoomScale() != view->nextZoomScale() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        view->grab();
    }
    window->handleClockTimeout();
    window->handleClockTimeout();
    QCoreApplication::processEvents();
    view->grab();
    const QPolygonF shown = view->viewContext().drawingCoordBounds();
    auto inView = [&](const lxgeodesy::coordXY_t& xy) { return shown.containsPoint(QPointF(xy.x, xy.y), Qt::OddEvenFill); };
    for (const point_t* p : pointManager_t::instance().points())
        EXPECT_TRUE(inView(p->projectedPosition())) << p->name().toStdString();
    for (const object_t* o : objectManager_t::instance().objects())
        for (const lxgeodesy::coordXY_t& xy : o->projectedPoints())
            EXPECT_TRUE(inView(xy)) << o->name().toStdString();
    EXPECT_TRUE(inView(layerManager_t::instance().layers().at(0).projectedPosition()));
    EXPECT_TRUE(inView(primary->overheadVesselItem()->projectedPosition()));
    for (const auto& a : ais)
        EXPECT_TRUE(inView(a->overheadVesselItem()->projectedPosition()));

    EXPECT_TRUE(window->grab().save(screenshot(QStringLiteral("demo-overhead-start.png"))));
    window->hide();
    for (const auto& a : ais)
        foreground->removeChild(a->overheadVesselItem());
}

TEST_F(OverheadWindow, ZoomAndHelpActionsCarryTheirIcons) {
    const struct { const char* action; const char* resource; } rows[] = {
        {"Zoom In", ":/zoomIn.png"}, {"Zoom Out", ":/zoomOut.png"}, {"Overhead View Help", ":/help.png"}};
    for (const auto& row : rows) {
        QAction* action = window->commandAction(QString::fromLatin1(row.action));
        ASSERT_NE(action, nullptr) << row.action;
        ASSERT_FALSE(action->icon().isNull()) << row.action;
        const QImage picture(QString::fromLatin1(row.resource));
        EXPECT_EQ(action->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32))
            << row.action;
    }
    // The other commands have none.
    EXPECT_TRUE(window->commandAction(QStringLiteral("Center on Current Point"))->icon().isNull());
}

// The window's menu bar and tool bars, the "View" menu with the zoom icons
// and the "Help" menu beside it, and the point editor with its picture.
TEST_F(OverheadWindow, PictureScreenshots) {
    window->resize(1024, 640);
    window->show();
    QCoreApplication::processEvents();
    const QRect bars = window->menuBar()->geometry().united(window->findChild<QToolBar*>("statusToolBar")->geometry());
    EXPECT_TRUE(window->grab(bars).save(screenshot(QStringLiteral("overhead-menu-and-status-bars.png"))));
    EXPECT_TRUE(window->findChild<QToolBar*>("overheadToolBar")->grab().save(
        screenshot(QStringLiteral("overhead-toolbar.png"))));

    QImage menus;
    {
        QMenu *view = nullptr, *help = nullptr;
        for (QAction* a : window->menuBar()->actions()) {
            if (a->text() == QLatin1String("View"))
                view = a->menu();
            if (a->text() == QLatin1String("Help"))
                help = a->menu();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_NE(help, nullptr);
        const QPixmap viewPicture = view->grab(), helpPicture = help->grab();
        menus = QImage(viewPicture.width() + helpPicture.width() + 8, std::max(viewPicture.height(), helpPicture.height()),
                       QImage::Format_ARGB32);
        menus.fill(Qt::white);
        QPainter p(&menus);
        p.drawPixmap(0, 0, viewPicture);
        p.drawPixmap(viewPicture.width() + 8, 0, helpPicture);
    }
    EXPECT_TRUE(menus.save(screenshot(QStringLiteral("overhead-view-and-help-menus.png"))));
    window->hide();

    dlgPointDetails_t editor(nullptr);
    point_t p;
    p.setName(QStringLiteral("Well 7"));
    p.setPosition(lxgeodesy::coordLL_t(-1.597, 0.4756));
    editor.setPoints({p}, false);
    editor.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.grab().save(screenshot(QStringLiteral("point-editor.png"))));
}
