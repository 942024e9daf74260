// The console's controller against a running engine host: it follows the
// engine's devices, hands data items to the models, carries messages both
// ways, reconnects after the engine restarts, and leaves an engine that
// sends a malformed frame.
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <vorn-codec/linkFrame.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "waitFor.h"
#include "degrees.h"

#include <cmath>
#include <numbers>

using namespace vorn_common_qt;

namespace {

// Records the ids of the engine's messages to a simulator.
class recordingDevice_t : public remoteDevice_t {
public:
    recordingDevice_t(remotePort_t* port, QObject* parent) : remoteDevice_t(kindInfo(), port, parent) {}
    static const deviceInfo_t& kindInfo()
    {
        static deviceInfo_t info = [] {
            deviceInfo_t i;
            i.typeName = QStringLiteral("sim");
            return i;
        }();
        return info;
    }
    void handleDeviceMessage(msgDecoder_t* decoder) override { ids.push_back(decoder->id()); }
    std::vector<uint32_t> ids;
};

struct engineLinkFixture : ::testing::Test {
    QTemporaryDir dir;
    QString socket;
    QProcess engine;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        socket = dir.filePath(QStringLiteral("run/engine.sock"));
        QFile nmea(dir.filePath(QStringLiteral("gnss.nmea")));
        ASSERT_TRUE(nmea.open(QIODevice::WriteOnly));
        nmea.write("$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6A\n");
        nmea.close();
        QFile cfg(dir.filePath(QStringLiteral("engine.cnf")));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write(("socket=" + socket.toStdString() + "\nport_0_type=sim\nport_1_type=rovan\nport_1_name=GNSS\n"
                   "port_1_input=replay\nport_1_file=gnss.nmea\nport_1_interval=0.1\n")
                      .c_str());
        cfg.close();
        remoteController_t::registerDeviceKind(QStringLiteral("sim"), [](remotePort_t* port, QObject* parent) {
            return new recordingDevice_t(port, parent);
        });
    }
    void TearDown() override
    {
        stopEngine();
        remoteController_t::registerDeviceKind(QStringLiteral("sim"), nullptr);
    }
    void startEngine()
    {
        engine.setProcessChannelMode(QProcess::ForwardedChannels);
        engine.start(QStringLiteral(VORND_PATH), {dir.filePath(QStringLiteral("engine.cnf"))});
        ASSERT_TRUE(engine.waitForStarted(10000));
    }
    void stopEngine()
    {
        if (engine.state() == QProcess::NotRunning)
            return;
        engine.terminate();
        engine.waitForFinished(20000);
    }
};

TEST_F(engineLinkFixture, FollowsTheEngineAndCarriesBothWays)
{
    startEngine();
    remoteController_t controller;
    QSignalSpy connected(&controller, &remoteController_t::connectionChanged);
    controller.connectToEngine(socket);
    ASSERT_EVENTUALLY(controller.device(1) && controller.device(1)->inputPosition().valid);
    EXPECT_TRUE(controller.isConnected());
    EXPECT_EQ(connected.count(), 1);
    remoteDevice_t* gnss = controller.device(1);
    EXPECT_EQ(gnss->deviceInfo().typeName, QStringLiteral("rovan"));
    EXPECT_EQ(gnss->description(), QStringLiteral("GNSS (Rovan GNSS Receiver)"));
    EXPECT_NEAR(gnss->inputPosition().value.latitude, 28.0 * deg, 1e-12);
    EXPECT_NEAR(gnss->inputPosition().value.longitude, -91.0 * deg, 1e-12);
    EXPECT_TRUE(gnss->ellipsoidalHeight().valid);
    EXPECT_DOUBLE_EQ(gnss->ellipsoidalHeight().value, -15.0);

    // The simulator got its own model and the engine's answer to the hello.
    auto* sim = dynamic_cast<recordingDevice_t*>(controller.device(0));
    ASSERT_TRUE(sim);
    ASSERT_EVENTUALLY(!sim->ids.empty());
    EXPECT_EQ(sim->ids.front(), 2u);
    // A query from the console is answered.
    sim->ids.clear();
    const QByteArray query = QByteArray::fromHex("04000000" "01000000" "ff000000" "02");   // simulator query, item 2
    controller.sendDeviceMessage(0, query);
    ASSERT_EVENTUALLY(!sim->ids.empty());

    // The engine restarts: the models go with it and come back.
    stopEngine();
    ASSERT_EVENTUALLY(!controller.isConnected());
    EXPECT_TRUE(controller.devices().empty());
    startEngine();
    ASSERT_EVENTUALLY(controller.device(1) && controller.device(1)->inputPosition().valid);
}

// A stand-in engine: a socket only this user reaches and a console on it.
struct fakeEngineFixture : ::testing::Test {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("engine.sock"));
    QLocalServer server;
    remoteController_t controller;

    // Listens, lets the console connect and returns the console's end.
    QLocalSocket* connectConsole()
    {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server.isListening() && !server.listen(path))
            return nullptr;
        if (!controller.isConnected())
            controller.connectToEngine(path);
        if (!dravelTest::waitFor([&] { return server.hasPendingConnections() || server.waitForNewConnection(10); }))
            return nullptr;
        return server.nextPendingConnection();
    }
};

TEST_F(fakeEngineFixture, LeavesAnEngineThatSendsAMalformedFrame)
{
    QLocalSocket* peer = connectConsole();
    ASSERT_TRUE(peer);
    ASSERT_EVENTUALLY(peer->bytesAvailable() >= 6);
    EXPECT_EQ(peer->readAll().toHex(), QByteArray("02000000" "01" "ff"));   // the hello
    ASSERT_EVENTUALLY(controller.isConnected());
    peer->write(QByteArray::fromHex("ffffffff0301"));
    ASSERT_EVENTUALLY(peer->state() == QLocalSocket::UnconnectedState || !controller.isConnected());
    // It tries again.
    ASSERT_EVENTUALLY(server.hasPendingConnections() || server.waitForNewConnection(10));
}

// An engine away for longer than one retry: every failed attempt schedules
// the next, so the console is back within 2 s of the socket's return.
TEST_F(fakeEngineFixture, ReconnectsHoweverLongTheEngineWasAway)
{
    QLocalSocket* peer = connectConsole();
    ASSERT_TRUE(peer);
    ASSERT_EVENTUALLY(controller.isConnected());

    server.close();   // the engine goes: its socket file with it
    peer->abort();
    ASSERT_EVENTUALLY(!controller.isConnected());
    QTest::qWait(3 * remoteController_t::reconnectMilliseconds + 500);   // several attempts fail
    ASSERT_TRUE(server.listen(path));
    QElapsedTimer back;
    back.start();
    ASSERT_EVENTUALLY_WITHIN(server.hasPendingConnections() || server.waitForNewConnection(10), 2000);
    ASSERT_EVENTUALLY_WITHIN(controller.isConnected(), 2000 - int(back.elapsed()));
}

TEST(EngineLink, DoesNotTrustASocketOthersCanReach)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    const QString path = dir.filePath(QStringLiteral("engine.sock"));
    QLocalServer server;
    ASSERT_TRUE(server.listen(path));
    remoteController_t controller;
    controller.connectToEngine(path);
    EXPECT_FALSE(server.waitForNewConnection(2500));
    EXPECT_FALSE(controller.isConnected());
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
