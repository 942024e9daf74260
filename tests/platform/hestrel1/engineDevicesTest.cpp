// The main window's device store follows the engine's device list, as an
// engine sends it over the link (played here by a local server).
#include <gtest/gtest.h>

#include "waitFor.h"

#include <hestrel1/baseMainWindow.h>
#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>
#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <vorn-codec/linkFrame.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray deviceListFrame(const std::vector<vorn::link::deviceListEntry_t>& list) {
    const std::vector<uint8_t> payload = vorn::link::encodeDeviceList(list);
    std::vector<uint8_t> frame;
    vorn::link::appendFrame(frame, vorn::link::frameDeviceList, 255, payload.data(), payload.size());
    return QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
}

vorn::link::deviceListEntry_t entry(uint8_t port, const char* type, const char* name) {
    vorn::link::deviceListEntry_t e;
    e.port = port;
    e.typeName = type;
    e.displayName = type;
    e.portName = name;
    return e;
}

TEST(EngineDevices, StoreFollowsTheEnginesList) {
    QTemporaryDir dir;
    QLocalServer engine;
    ASSERT_TRUE(engine.listen(dir.filePath(QStringLiteral("engine.sock"))));
    hestrel::context_t context(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    hestrel::baseMainWindow_t window(&context);
    auto& store = hestrel::deviceStore_t::instance();
    vorn_common_qt::remoteController_t* controller = context.controllerContext()->controller();
    controller->connectToEngine(engine.fullServerName());
    ASSERT_TRUE(engine.waitForNewConnection(10000));
    QLocalSocket* link = engine.nextPendingConnection();
    ASSERT_EVENTUALLY(controller->isConnected());
    auto* status = window.findChild<QLabel*>(QStringLiteral("engineStatus"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QStringLiteral("Connected to the engine"));
    // An action's status tip, and the empty one when the pointer leaves it,
    // leave the engine's state on the status line.
    for (const QString& tip : {QStringLiteral("Save the current settings"), QString()}) {
        QStatusTipEvent event(tip);
        QCoreApplication::sendEvent(&window, &event);
    }
    EXPECT_EQ(status->text(), QStringLiteral("Connected to the engine"));

    link->write(deviceListFrame({entry(1, "rovan", "GNSS"), entry(2, "blended", "Blended")}));
    ASSERT_EVENTUALLY(store.devices().size() == 2);
    hestrel::device_t* gnss = store.deviceForPortId(1);
    ASSERT_TRUE(gnss);
    EXPECT_EQ(gnss->deviceType(), QStringLiteral("rovan"));
    EXPECT_EQ(gnss->name(), QStringLiteral("GNSS (rovan)"));
    EXPECT_EQ(gnss->remoteDevice(), controller->device(1));
    EXPECT_EQ(store.deviceForPortId(2)->loadType(), hestrel::deviceLoadBlended);

    // The engine no longer has the blended device.
    link->write(deviceListFrame({entry(1, "rovan", "GNSS")}));
    ASSERT_EVENTUALLY(store.devices().size() == 1);
    EXPECT_EQ(store.deviceForPortId(1), gnss);

    // A lost engine detaches the model; the console's entry stays. The loss
    // is announced while the model is still there (a pending save takes it).
    bool modelWhenLost = false;
    QObject::connect(controller, &vorn_common_qt::remoteController_t::connectionChanged, &window,
                     [&](bool up) { modelWhenLost = !up && controller->device(1); });
    link->abort();
    ASSERT_EVENTUALLY(!controller->isConnected());
    EXPECT_TRUE(modelWhenLost);
    EXPECT_EQ(store.deviceForPortId(1), gnss);
    EXPECT_EQ(gnss->remoteDevice(), nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Not connected to the engine"));
    controller->disconnectFromEngine();
    store.closeAllDevices();
}
}
