// The engine host and a headless console in one process, joined by the real
// link: the console's models are those the console builds (the device model
// table), the engine's devices those it loads. The host runs on the GLib
// main context, which the test keeps turning from Qt's loop.
#include "deviceModels.h"

#include <vornd/engineHost.h>

#include <vorn-common-qt1/remoteController.h>
#include <vorn-message-ais1/remoteAisDevice.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <vornd/simDevice.h>

#include <vorn/data_item.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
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
    void startEngine(const std::string& ports, vornd::engineHost_t::observer_t observer = {})
    {
        const std::string socket = dir.filePath(QStringLiteral("run/engine.sock")).toStdString();
        std::string error;
        auto cfg = vornd::portConfig_t::parse("socket=" + socket + "\nsettings_dir=settings\n" + ports,
                                              dir.path().toStdString(), error);
        ASSERT_TRUE(cfg) << error;
        if (const char* plugins = std::getenv("DRAVEL_PLUGIN_DIR"))
            cfg->pluginDir = plugins;
        host = std::make_unique<vornd::engineHost_t>(std::move(*cfg));
        host->setObserver(std::move(observer));
        ASSERT_TRUE(host->start(error)) << error;
        controller.connectToEngine(QString::fromStdString(socket));
    }
};

// The console's simulator model steers the engine's simulated vessel: the
// road the overhead view's arrow keys take.
TEST_F(engineRoadFixture, SimulatorModelSteersTheEnginesVessel)
{
    startEngine("port_0_type=sim\nport_0_name=Simulator\n");
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0)), 20000);
    auto* model = static_cast<vorn_common_qt::remoteSimDevice_t*>(controller.device(0));
    QTRY_VERIFY_WITH_TIMEOUT(model->configValid(), 20000);   // the engine's answer to the hello

    vorn_common_qt::simConfig_t vessel = model->config();
    vessel.mode = vorn_common_qt::simModeVessel;
    vessel.vesselMode.initialSpeed = 2.0f;
    ASSERT_TRUE(model->setConfig(vessel));
    QTRY_VERIFY_WITH_TIMEOUT(model->config().mode == vorn_common_qt::simModeVessel, 20000);
    auto* sim = dynamic_cast<vornd::simDevice_t*>(host->device(0));
    ASSERT_TRUE(sim);
    const double heading = sim->heading();
    model->changeHeading(0.1);
    model->changeSpeed(-0.5);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(sim->heading() - (heading + 0.1)) < 1e-9, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(sim->speed() - 1.5) < 1e-6, 20000);
}

// MMSIs as gpsdecode reads the replay: 366900101, 366900202, 366900303.
TEST_F(engineRoadFixture, AisReplayReachesTheConsolesAisModel)
{
    QFile replay(QStringLiteral(DRAVEL_DEMO_DIR "/engine/replay/ais.nmea"));
    ASSERT_TRUE(replay.open(QIODevice::ReadOnly));
    write(QStringLiteral("ais.nmea"), replay.readAll());
    startEngine("port_3_type=ais\nport_3_name=AIS\nport_3_input=replay\nport_3_file=ais.nmea\nport_3_interval=0.1\n");
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<vorn_common_qt::remoteAisDevice_t*>(controller.device(3)), 20000);
    auto* ais = static_cast<vorn_common_qt::remoteAisDevice_t*>(controller.device(3));
    const QSet<unsigned> expected{366900101u, 366900202u, 366900303u};
    QTRY_COMPARE_WITH_TIMEOUT(ais->allMmsi(), expected, 20000);
}
}
