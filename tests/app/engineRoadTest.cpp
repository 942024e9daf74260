// The engine host and a headless console in one process, joined by the real
// link: the console's models are those the console builds (the device model
// table), the engine's devices those it loads. The host runs on the GLib
// main context, which the test keeps turning from Qt's loop.
#include "columnFit.h"
#include "deviceModels.h"
#include "dravelMainWindow.h"
#include "waitFor.h"

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel1/baseMainWindow.h>
#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>
#include <hestrel1/device.h>
#include <hestrel1/deviceGuiManager.h>
#include <hestrel1/deviceStore.h>
#include <hestrel1/menuManager.h>
#include <lxgeoview2/view.h>

#include <vornd/engineHost.h>

#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-ais1/remoteAisDevice.h>
#include <vorn-message-blended1/blendedHeadingSource.h>
#include <vorn-message-blended1/blendedSourceConfig.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>
#include <vorn-message-rovan2/remoteRovanDevice.h>
#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <vorn/device.h>
#include <vorn/timestamp.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <vornd/simDevice.h>

#include <vorn/data_item.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QHostAddress>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
struct engineRoadFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<vornd::engineHost_t> host;
    vorn_common_qt::remoteController_t controller;
    QTimer glibTurn;

    void SetUp() override
    {
        dravel::registerDeviceModels();
        // Qt's loop turns the GLib default context itself when it is built on
        // GLib; otherwise the test turns it.
        const QByteArray dispatcher = QAbstractEventDispatcher::instance()->metaObject()->className();
        if (!dispatcher.contains("Glib")) {
            QObject::connect(&glibTurn, &QTimer::timeout, [] { while (g_main_context_iteration(nullptr, FALSE)) {} });
            glibTurn.start(1);
        }
    }
    void TearDown() override
    {
        controller.disconnectFromEngine();
        host.reset();
    }
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString socket() const { return dir.filePath(QStringLiteral("run/engine.sock")); }
    // Starts the engine host on the ports and connects the console's
    // controller (the fixture's own by default) to it.
    void startEngine(const std::string& ports, vornd::engineHost_t::observer_t observer = {},
                     vorn_common_qt::remoteController_t* console = nullptr)
    {
        ports_ = ports;
        makeHost(std::move(observer));
        (console ? console : &controller)->connectToEngine(socket());
    }
    // A new engine host on the same ports and socket, made after the old one
    // is gone; the console finds it by itself.
    void makeHost(vornd::engineHost_t::observer_t observer = {})
    {
        std::string error;
        auto cfg = vornd::portConfig_t::parse("socket=" + socket().toStdString() + "\nsettings_dir=settings\n" + ports_,
                                              dir.path().toStdString(), error);
        ASSERT_TRUE(cfg) << error;
        if (const char* plugins = std::getenv("DRAVEL_PLUGIN_DIR"))
            cfg->pluginDir = plugins;
        host = std::make_unique<vornd::engineHost_t>(std::move(*cfg));
        host->setObserver(std::move(observer));
        ASSERT_TRUE(host->start(error)) << error;
    }
    void copyDemoSettings(const char* file)
    {
        QDir(dir.path()).mkpath(QStringLiteral("settings"));
        QFile::copy(QStringLiteral(DRAVEL_DEMO_DIR "/engine/settings/") + file,
                    dir.filePath(QStringLiteral("settings/")) + file);
    }

private:
    std::string ports_;
};

// A headless console as dravel builds it: its context, main window and
// overhead singletons, on a settings file of the test's making and a
// project in the fixture's folder. No operator: every warning is noted and
// passed over.
struct console_t {
    struct notedPrompts_t : hestrel::overhead::operatorPrompts_t {
        QStringList warnings;
        notedPrompts_t() { install(this); }
        ~notedPrompts_t() override { install(nullptr); }
        void warning(const QString& title, const QString&) override { warnings << title; }
        bool question(const QString&, const QString&) override { return true; }
    } prompts;
    hestrel::context_t* context = nullptr;
    dravelMainWindow_t* window = nullptr;

    console_t(const QTemporaryDir& dir, const QByteArray& settings)
    {
        QDir(dir.path()).mkpath(QStringLiteral("projects/Demo"));
        QFile project(dir.filePath(QStringLiteral("projects/Demo/ProjectInfo.ini")));
        if (project.open(QIODevice::WriteOnly))
            project.write("project_client_name=Demo\n");
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        QFile file(context->currentSettingsFile());
        if (file.open(QIODevice::WriteOnly))
            file.write("projects_directory=" + dir.filePath(QStringLiteral("projects/")).toUtf8() +
                       "\ncurrent_project=Demo\n" + settings);
        file.close();
        window = new dravelMainWindow_t(context);
        window->initialize();
    }
    ~console_t()
    {
        controller()->disconnectFromEngine();
        delete window;
        QFile::remove(context->currentSettingsFile());
        delete context;
    }
    vorn_common_qt::remoteController_t* controller() const { return context->controllerContext()->controller(); }
    hestrel::overhead::vessel_t* primary() const { return hestrel::overhead::shipManager_t::instance().primaryVessel(); }
    // Ticks the console's clock until the primary vessel's map position differs from the one given.
    bool primaryMovesFrom(lxgeodesy::coordLL_t from) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < dravelTest::waitTimeoutMs) {
            emit context->clockTimeout();
            const lxgeodesy::coordLL_t now = primary()->overheadVesselItem()->position();
            if (std::abs(now.latitude) <= M_PI_2 && (now.latitude != from.latitude || now.longitude != from.longitude))
                return true;
            QTest::qWait(20);
        }
        return false;
    }
};

constexpr char primaryOnTheSimulator[] = "primary_vessel_name=Primary Vessel\nvessel_primary_vessel_input_device_id=0\n";

// Expected reference point: the antenna (28 N, 91 W) moved 10 m astern along
// the heading of 30 degrees: echo "28 -91 210 10" | GeodSolve -p 12
//   -> 27.999921852571227 -91.000050832670183
TEST_F(engineRoadFixture, BlendedPositionIsTheAntennaMovedAlongTheLeverArm)
{
    QByteArray replay;
    for (int i = 0; i < 40; ++i)
        replay += "$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6A\n$GPHDT,30.0,T*06\n\n";
    write(QStringLiteral("gnss.nmea"), replay);
    QDir(dir.path()).mkpath(QStringLiteral("settings"));
    write(QStringLiteral("settings/port2.cnf"), "update_rate=1\n"
                                                "heading_source_0_port_id=1\n"
                                                "position_source_0_type=gps\n"
                                                "position_source_0_port_id=1\n"
                                                "position_source_0_offset_x=0\n"
                                                "position_source_0_offset_y=10\n"
                                                "position_source_0_offset_z=0\n");
    hestrel::geodetics::geodeticCoordConverter_t converter;
    controller.setCoordConverter(&converter);
    struct fix_t { double lat, lon, time; };
    std::vector<fix_t> blended;
    double lastReading = 0;
    startEngine("port_1_type=rovan\nport_1_input=replay\nport_1_file=gnss.nmea\nport_1_interval=0.2\nport_1_loop=false\n"
                "port_2_type=blended\nport_2_name=Blended\n", [&](uint8_t port, const vorn::msg_t& msg) {
        if (msg.category() != vorn::msg_category_data)
            return;
        const auto& item = static_cast<const vorn::data_item_t&>(msg);
        if (port == 1)
            lastReading = item.time;
        if (port == 2 && item.type() == vorn::data_type_pos) {
            const auto& pos = static_cast<const vorn::data_pos_t&>(item);
            blended.push_back({pos.latitude, pos.longitude, pos.time});
        }
    });
    ASSERT_EVENTUALLY(dynamic_cast<vorn_common_qt::remoteBlendedDevice_t*>(controller.device(2)));
    ASSERT_EVENTUALLY(!blended.empty());
    constexpr double deg = 3.14159265358979323846 / 180.0, earth = 6371000.0;
    const fix_t& f = blended.back();
    EXPECT_NEAR((f.lat / deg - 27.999921852571227) * deg * earth, 0.0, 0.01);
    EXPECT_NEAR((f.lon / deg + 91.000050832670183) * deg * earth * std::cos(28.0 * deg), 0.0, 0.01);

    ASSERT_EVENTUALLY_WITHIN(host->allReplaysFinished(), 30000);
    ASSERT_EVENTUALLY(host->device(2)->device_alarm(5));
    const double raisedAfter = vorn::dataTimestamp() - lastReading;
    std::printf("\"No solution for position\" raised %.2f s after the last reading\n", raisedAfter);
    // Three seconds of recent data and one blend tick; one more tick of
    // slack for a loaded machine.
    EXPECT_LE(raisedAfter, 5.0);
}

// A heading of 0 corrected by -1e-8 blends to 2pi - 1e-8, which a plain
// narrowing to f32 rounds up to 6.2831855 (> 2pi); the engine serves north.
TEST_F(engineRoadFixture, BlendedHeadingJustWestOfNorthIsServedAsNorth)
{
    QByteArray replay;
    for (int i = 0; i < 40; ++i)
        replay += "$GPHDT,0.0,T*35\n";
    write(QStringLiteral("hdt.nmea"), replay);
    QDir(dir.path()).mkpath(QStringLiteral("settings"));
    write(QStringLiteral("settings/port2.cnf"), "update_rate=5\n"
                                                "heading_source_0_port_id=1\n"
                                                "heading_source_0_correction=-1e-08\n");
    std::vector<float> served;
    startEngine("port_1_type=rovan\nport_1_input=replay\nport_1_file=hdt.nmea\nport_1_interval=0.1\n"
                "port_2_type=blended\nport_2_name=Blended\n", [&](uint8_t port, const vorn::msg_t& msg) {
        if (port == 2 && msg.category() == vorn::msg_category_data
            && static_cast<const vorn::data_item_t&>(msg).type() == vorn::data_type_heading)
            served.push_back(static_cast<const vorn::data_heading_t&>(msg).value);
    });
    ASSERT_EVENTUALLY(served.size() >= 3);
    for (float h : served)
        EXPECT_EQ(h, 0.0f);
    auto* model = dynamic_cast<vorn_common_qt::remoteBlendedDevice_t*>(controller.device(2));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->heading().value, 0.0f);
}

// The console's simulator model steers the engine's simulated vessel: the
// road the overhead view's arrow keys take.
TEST_F(engineRoadFixture, SimulatorModelSteersTheEnginesVessel)
{
    startEngine("port_0_type=sim\nport_0_name=Simulator\n");
    ASSERT_EVENTUALLY(dynamic_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0)));
    auto* model = static_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0));
    ASSERT_EVENTUALLY(model->configValid());   // the engine's answer to the hello

    vorn_common_qt::simConfig_t vessel = model->config();
    vessel.mode = vorn_common_qt::simModeVessel;
    vessel.vesselMode.initialSpeed = 2.0f;
    ASSERT_TRUE(model->setConfig(vessel));
    ASSERT_EVENTUALLY(model->config().mode == vorn_common_qt::simModeVessel);
    auto* sim = dynamic_cast<vornd::simDevice_t*>(host->device(0));
    ASSERT_TRUE(sim);
    const double heading = sim->heading();
    model->changeHeading(0.1);
    model->changeSpeed(-0.5);
    ASSERT_EVENTUALLY(std::abs(sim->heading() - (heading + 0.1)) < 1e-9);
    ASSERT_EVENTUALLY(std::abs(sim->speed() - 1.5) < 1e-6);
}

// A target description of 21 "é" (42 bytes) leaves the console cut to the
// 30 bytes both ends bound it by, and the engine takes it.
TEST_F(engineRoadFixture, SimulatorTakesALongDescriptionCutToThirtyBytes)
{
    startEngine("port_0_type=sim\nport_0_name=Simulator\n");
    ASSERT_EVENTUALLY(dynamic_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0)));
    auto* model = static_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0));
    ASSERT_EVENTUALLY(model->configValid());
    vorn_common_qt::simConfig_t config = model->config();
    config.targets.push_back({7, 0.5, -1.5, QString(21, QChar(0xe9))});
    ASSERT_TRUE(model->setConfig(config));
    ASSERT_EVENTUALLY(model->config().targets.size() == 1);
    EXPECT_EQ(model->config().targets[0].description, QString(15, QChar(0xe9)));
    auto* sim = dynamic_cast<vornd::simDevice_t*>(host->device(0));
    ASSERT_TRUE(sim);
    ASSERT_EQ(sim->config().targets.size(), 1u);
    EXPECT_EQ(sim->config().targets[0].description, QString(15, QChar(0xe9)).toStdString());
}

// The main window's device list says what the engine host feeds each port
// from, as the engine's device list tells it; once the link is gone it no
// longer knows.
TEST_F(engineRoadFixture, DeviceListShowsWhatTheEngineFeedsEachPortFrom)
{
    write(QStringLiteral("gnss.nmea"), "$GPHDT,0.0,T*35\n");
    // Free loopback ports for the socket inputs; nothing sends there.
    QTcpServer tcpProbe;
    ASSERT_TRUE(tcpProbe.listen(QHostAddress::LocalHost));
    const quint16 tcpPort = tcpProbe.serverPort();
    tcpProbe.close();
    QUdpSocket udpProbe;
    ASSERT_TRUE(udpProbe.bind(QHostAddress::LocalHost));
    const quint16 udpPort = udpProbe.localPort();
    udpProbe.close();

    auto* context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    context->stopClock();
    QFile::remove(context->currentSettingsFile());
    auto* window = new hestrel::baseMainWindow_t(context);
    window->initialize();
    startEngine("port_0_type=sim\nport_0_name=Simulator\n"
                "port_1_type=rovan\nport_1_name=Replayed\nport_1_input=replay\nport_1_file=gnss.nmea\n"
                "port_2_type=rovan\nport_2_name=Tcp\nport_2_input=tcp\nport_2_tcp_port=" + std::to_string(tcpPort) + "\n"
                "port_3_type=rovan\nport_3_name=Udp\nport_3_input=udp\nport_3_udp_port=" + std::to_string(udpPort) + "\n"
                "port_4_type=rovan\nport_4_name=Serial\nport_4_input=serial\nport_4_device=" +
                dir.filePath(QStringLiteral("ttyNotPluggedIn")).toStdString() + "\n");
    context->controllerContext()->controller()->connectToEngine(dir.filePath(QStringLiteral("run/engine.sock")));
    auto* list = qobject_cast<QTreeWidget*>(window->centralWidget());
    ASSERT_NE(list, nullptr);
    auto connections = [list] {
        QStringList rows;   // "port connection", by port
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(2) + " " + list->topLevelItem(i)->text(3);
        rows.sort();
        return rows;
    };
    const QStringList expected = {"0 None", "1 Replay", "2 TCP", "3 UDP", "4 Serial"};
    ASSERT_EVENTUALLY(connections() == expected);

    context->controllerContext()->controller()->disconnectFromEngine();
    host.reset();
    ASSERT_EVENTUALLY(connections() == QStringList({"0 No Data", "1 No Data", "2 No Data", "3 No Data", "4 No Data"}));
    delete window;
    QFile::remove(context->currentSettingsFile());
    delete context;
}

// The device list of the console dravel builds, as the engine fills it: no
// Part gives it a width, so the names ("Simulator (Simulator)", "GNSS (Rovan
// GNSS)") show whole beside a Port column no wider than its title. The
// picture lands in the build folder (screenshots/device-list.png).
TEST_F(engineRoadFixture, DeviceListShowsWholeNamesBesideANarrowPortColumn)
{
    write(QStringLiteral("gnss.nmea"), "$GPHDT,0.0,T*35\n");
    console_t console(dir, "");
    startEngine("port_0_type=sim\nport_0_name=Simulator\n"
                "port_1_type=rovan\nport_1_name=GNSS\nport_1_input=replay\nport_1_file=gnss.nmea\n"
                "port_2_type=blended\nport_2_name=Blended\n",
                {}, console.controller());
    auto* list = qobject_cast<QTreeWidget*>(console.window->centralWidget());
    ASSERT_NE(list, nullptr);
    ASSERT_EVENTUALLY(list->topLevelItemCount() == 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(list), "");
    EXPECT_EQ(list->columnWidth(2), dravelTest::columnNeeds(list, 2));
    int widestName = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        widestName = std::max(widestName, QFontMetrics(list->font()).horizontalAdvance(list->topLevelItem(i)->text(0)));
    EXPECT_GT(list->columnWidth(0), widestName);
    EXPECT_TRUE(list->findItems(QStringLiteral("Simulator ("), Qt::MatchStartsWith, 0).size() == 1);
    console.window->resize(700, 300);
    console.window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dravelTest::saveScreenshot(console.window, QStringLiteral(DRAVEL_BUILD_DIR),
                                           QStringLiteral("device-list.png")));
}

// MMSIs as gpsdecode reads the replay: 366900101, 366900202, 366900303.
TEST_F(engineRoadFixture, AisReplayReachesTheConsolesAisModel)
{
    QFile replay(QStringLiteral(DRAVEL_DEMO_DIR "/engine/replay/ais.nmea"));
    ASSERT_TRUE(replay.open(QIODevice::ReadOnly));
    write(QStringLiteral("ais.nmea"), replay.readAll());
    startEngine("port_3_type=ais\nport_3_name=AIS\nport_3_input=replay\nport_3_file=ais.nmea\nport_3_interval=0.1\n");
    ASSERT_EVENTUALLY(dynamic_cast<vorn_common_qt::remoteAisDevice_t*>(controller.device(3)));
    auto* ais = static_cast<vorn_common_qt::remoteAisDevice_t*>(controller.device(3));
    const QSet<unsigned> expected{366900101u, 366900202u, 366900303u};
    ASSERT_EVENTUALLY(ais->allMmsi() == expected);
}

// The demo's road: the console reads its settings (the primary vessel on the
// engine's port 0) before the engine reports any device; once the engine's
// simulator appears the vessel takes it, and the clock moves the vessel.
TEST_F(engineRoadFixture, PrimaryVesselTakesTheSimulatorReportedAfterTheSettingsAndMoves)
{
    copyDemoSettings("port0.cnf");
    console_t console(dir, primaryOnTheSimulator);
    hestrel::overhead::vessel_t* primary = console.primary();
    EXPECT_EQ(primary->vesselSettings().inputDevice(), nullptr);   // no engine yet

    startEngine("port_0_type=sim\nport_0_name=Simulator\n", {}, console.controller());
    using dravelTest::waitFor;
    ASSERT_TRUE(waitFor([primary] { return primary->vesselSettings().inputDevice() != nullptr; }));
    EXPECT_EQ(primary->vesselSettings().inputDevice()->portId(), 0);

    // The simulator reports about once a second; tick until the vessel has moved.
    ASSERT_TRUE(console.primaryMovesFrom(lxgeodesy::coordLL_t()));
    ASSERT_TRUE(console.primaryMovesFrom(primary->overheadVesselItem()->position()));
    // The primary offset's position too (commands such as "New Point Here" take it).
    double time = 0;
    QVariant offset;
    EXPECT_TRUE(primary->dataStore().getValue(hestrel::overhead::rawOffsetPosition, time, offset));
    EXPECT_TRUE(hestrel::overhead::corePoint_t::isValidPosition(hestrel::overhead::dataStore_t::toCoordLL(offset)));
    EXPECT_TRUE(console.prompts.warnings.isEmpty()) << console.prompts.warnings.join(", ").toStdString();
}

// The operator's arrow keys reach the engine's simulator (demo settings:
// vessel mode, 90 degrees, 3 m/s): with the focus where the overhead window
// puts it when it opens (its first alert status line) and on the map, before
// and after the engine restarts.
TEST_F(engineRoadFixture, ArrowKeysSteerTheSimulatorAcrossARestart)
{
    copyDemoSettings("port0.cnf");
    console_t console(dir, primaryOnTheSimulator);
    startEngine("port_0_type=sim\nport_0_name=Simulator\n", {}, console.controller());
    auto* overhead = console.window->findChild<hestrel::overhead::dlgOverhead_t*>();
    ASSERT_TRUE(overhead);
    console.window->pageAction(QStringLiteral("Overhead View..."))->trigger();
    overhead->activateWindow();
    ASSERT_EVENTUALLY(overhead->focusWidget());
    lxgeoview::view_t* map = overhead->mainMap()->view();

    constexpr double degree = M_PI / 180, knot = 1852.0 / 3600;
    auto steer = [&](QWidget* focus) {
        focus->setFocus();
        ASSERT_EVENTUALLY(dynamic_cast<vornd::simDevice_t*>(host->device(0)));
        auto* sim = static_cast<vornd::simDevice_t*>(host->device(0));
        ASSERT_EVENTUALLY(overhead->steersSimulator());
        const double heading = sim->heading(), speed = sim->speed();
        QTest::keyClick(focus, Qt::Key_Right);
        QTest::keyClick(focus, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Left);
        QTest::keyClick(focus, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(focus, Qt::Key_Down);
        ASSERT_EVENTUALLY(std::abs(sim->heading() - (heading + 10 * degree)) < 1e-9);
        ASSERT_EVENTUALLY(std::abs(sim->speed() - (speed + 9 * knot)) < 1e-6);
    };
    steer(overhead->focusWidget());
    steer(map);
    host.reset();
    ASSERT_EVENTUALLY(!console.controller()->isConnected());
    makeHost();
    steer(map);
}

namespace {
bool fileHas(const QString& path, const QByteArray& line)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().split('\n').contains(line);
}
}

// The console outlives the engine under it. The engine host goes for longer
// than one reconnect attempt and comes back on the same socket: the console
// is connected again within 2 s, the primary vessel moves again, an AIS
// target reported before and after is one vessel with fresh data, and a
// blended heading source the operator created while the console ran is in
// the engine and in the settings file after the restart.
TEST_F(engineRoadFixture, ConsoleFollowsTheEngineThroughARestart)
{
    copyDemoSettings("port0.cnf");
    for (const char* replay : {"ais.nmea", "gnss.nmea"})
        QFile::copy(QStringLiteral(DRAVEL_DEMO_DIR "/engine/replay/") + replay, dir.filePath(replay));
    // From start-up the console keeps one blended position source.
    console_t console(dir, QByteArray(primaryOnTheSimulator) +
                               "port_2_update_rate=1\nport_2_pos_source_0_type=gps\nport_2_pos_source_0_port_id=1\n");
    const QString settings = console.context->currentSettingsFile();
    startEngine("port_0_type=sim\nport_0_name=Simulator\n"
                "port_1_type=rovan\nport_1_name=GNSS\nport_1_input=replay\nport_1_file=gnss.nmea\nport_1_interval=0.2\n"
                "port_2_type=blended\nport_2_name=Blended\n"
                "port_3_type=ais\nport_3_name=AIS\nport_3_input=replay\nport_3_file=ais.nmea\nport_3_interval=0.1\n",
                {}, console.controller());
    vorn_common_qt::remoteController_t* link = console.controller();
    auto blended = [link] { return qobject_cast<vorn_common_qt::remoteBlendedDevice_t*>(link->device(2)); };
    ASSERT_EVENTUALLY(blended() && blended()->positionBlender()->sourceCount() == 1);
    vorn_common_qt::blendedHeadingSourceConfig_t heading;
    heading.port = 1;
    blended()->headingBlender()->addSource(heading);
    ASSERT_EVENTUALLY(blended()->headingBlender()->sourceCount() == 1);
    ASSERT_EVENTUALLY(fileHas(settings, "port_2_hdg_source_0_port_id=1"));   // saved as the engine answered

    hestrel::overhead::shipManager_t& ships = hestrel::overhead::shipManager_t::instance();
    constexpr unsigned mmsi = 366900101;   // gpsdecode of the demo replay's first sentence
    ASSERT_EVENTUALLY(ships.aisVessel(mmsi));
    hestrel::overhead::aisVessel_t* target = ships.aisVessel(mmsi);
    ASSERT_TRUE(console.primaryMovesFrom(lxgeodesy::coordLL_t()));

    host.reset();
    ASSERT_EVENTUALLY(!link->isConnected());
    EXPECT_TRUE(link->devices().empty());
    EXPECT_EQ(ships.aisVessel(mmsi), target);
    ASSERT_TRUE(console.window->saveSettings());   // a save meanwhile keeps the blended sources
    EXPECT_TRUE(fileHas(settings, "port_2_hdg_source_0_port_id=1"));
    QTest::qWait(3 * vorn_common_qt::remoteController_t::reconnectMilliseconds + 500);
    const lxgeodesy::coordLL_t before = console.primary()->overheadVesselItem()->position();
    const double restarted = vorn_common_qt::dataTimestamp();
    QElapsedTimer back;
    back.start();
    makeHost();
    ASSERT_EVENTUALLY_WITHIN(link->isConnected(), 2000);
    std::printf("Connected again %lld ms after the engine came back\n", static_cast<long long>(back.elapsed()));

    ASSERT_TRUE(console.primaryMovesFrom(before));
    auto fresh = [&] {
        double time = 0;
        QVariant position;
        return target->aisMmsi() && target->dataStore().getValue(hestrel::overhead::rawDatumPosition, time, position) &&
               time >= restarted;
    };
    ASSERT_EVENTUALLY(ships.aisVessel(mmsi) == target && fresh());
    EXPECT_EQ(std::count_if(ships.aisVessels().begin(), ships.aisVessels().end(),
                            [](const hestrel::overhead::aisVessel_t* v) { return v->vesselSettings().mmsi() == mmsi; }),
              1);

    // The engine's answers fill the new model's mirror: both sources are the engine's again.
    ASSERT_EVENTUALLY(blended() && blended()->headingBlender()->sourceCount() == 1 &&
                      blended()->positionBlender()->sourceCount() == 1);
    EXPECT_EQ(blended()->headingBlender()->sourceAt(0)->config().port, 1);
    ASSERT_EVENTUALLY(fileHas(dir.filePath(QStringLiteral("settings/port2.cnf")), "heading_source_0_port_id=1"));
    ASSERT_TRUE(console.window->saveSettings());
    EXPECT_TRUE(fileHas(settings, "port_2_hdg_source_0_port_id=1"));
    EXPECT_TRUE(fileHas(settings, "port_2_pos_source_0_port_id=1"));
    EXPECT_TRUE(console.prompts.warnings.isEmpty()) << console.prompts.warnings.join(", ").toStdString();
}

// The operator's "Reset Settings", answered Yes.
void resetFromTheMenu(hestrel::baseMainWindow_t* window)
{
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    window->menuManager()->findAction(QStringLiteral("Settings"), hestrel::baseMainWindow_t::resetSettingsText)->trigger();
}

enum class resetMoment_t { never, whileConnected, whileAway };
struct receiverSettingsCase {
    const char* name;
    resetMoment_t reset;
    unsigned rate;   // the receiver's settings once the engine is back
    bool warning;
    friend void PrintTo(const receiverSettingsCase& c, std::ostream* os) { *os << c.name; }
};
struct ReceiverSettingsAcrossARestart : engineRoadFixture, ::testing::WithParamInterface<receiverSettingsCase> {};

// The receiver's display settings, changed and saved, while the engine goes
// away and comes back: the new model's GUI shows what the operator last had,
// or the defaults when "Reset Settings" ran meanwhile, engine present or
// not; and the settings file says the same while the engine is away, for a
// console started then.
TEST_P(ReceiverSettingsAcrossARestart, NextGuiShowsWhatTheFileHolds)
{
    const receiverSettingsCase& c = GetParam();
    console_t console(dir, "");
    const QString settings = console.context->currentSettingsFile();
    startEngine("port_1_type=rovan\nport_1_name=GNSS\n", {}, console.controller());
    vorn_common_qt::remoteController_t* link = console.controller();
    hestrel::deviceGuiManager_t* guis = console.window->deviceGuiManager();
    auto receiver = [link] { return qobject_cast<vorn_common_qt::remoteRovanDevice_t*>(link->device(1)); };
    auto gui = [guis] { return guis->gui(hestrel::deviceStore_t::instance().deviceForPortId(1)); };
    ASSERT_EVENTUALLY(receiver() && gui());
    receiver()->setMonitorRate(5);
    receiver()->setShowDtmWarning(false);
    ASSERT_TRUE(console.window->saveSettings());
    ASSERT_TRUE(fileHas(settings, "port_1_rovan_monitor_data_rate=5"));
    ASSERT_TRUE(fileHas(settings, "port_1_rovan_show_dtm_warning=false"));
    if (c.reset == resetMoment_t::whileConnected)
        resetFromTheMenu(console.window);

    host.reset();
    ASSERT_EVENTUALLY(!link->isConnected() && !gui());
    if (c.reset == resetMoment_t::whileAway)
        resetFromTheMenu(console.window);
    ASSERT_TRUE(console.window->saveSettings());
    const bool kept = c.reset == resetMoment_t::never;
    EXPECT_EQ(fileHas(settings, "port_1_rovan_monitor_data_rate=5"), kept);
    EXPECT_EQ(fileHas(settings, "port_1_rovan_show_dtm_warning=false"), kept);

    makeHost();
    ASSERT_EVENTUALLY(receiver() && gui());
    EXPECT_EQ(receiver()->monitorRate(), c.rate);
    EXPECT_EQ(receiver()->showDtmWarning(), c.warning);
    const QByteArray rate = "port_1_rovan_monitor_data_rate=" + QByteArray::number(c.rate);
    const QByteArray warning = QByteArray("port_1_rovan_show_dtm_warning=") + (c.warning ? "true" : "false");
    ASSERT_EVENTUALLY(fileHas(settings, rate) && fileHas(settings, warning));
    EXPECT_TRUE(console.prompts.warnings.isEmpty()) << console.prompts.warnings.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ReceiverSettingsAcrossARestart, ::testing::Values(
    receiverSettingsCase{"KeptWithoutAReset", resetMoment_t::never, 5, false},
    receiverSettingsCase{"ResetWhileConnected", resetMoment_t::whileConnected, 1, true},
    receiverSettingsCase{"ResetWhileTheEngineIsAway", resetMoment_t::whileAway, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });
}
