#pragma once
// A blended device model on a controller, driven by the engine's messages
// (encoded and delivered as the link would) with an injected data clock; the
// messages it sends are kept for inspection.

#include "planeConverter.h"

#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/deviceInfoBlended.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <QMetaObject>

#include <gtest/gtest.h>

#include <vector>

namespace blendedTest {

using namespace vorn_common_qt;

constexpr unsigned blendedPort = 9;
constexpr double t0 = 1.8e9;   // a data time in 2027

class blendedFixture_t : public ::testing::Test {
protected:
    remoteController_t controller;
    planeConverter_t plane;
    remoteBlendedDevice_t* dev = nullptr;
    std::vector<QByteArray> sent;
    double now = t0;

    void SetUp() override
    {
        setDataClock([this] { return now; });
        controller.setCoordConverter(&plane);
        deviceInfoBlended_t::registerKind();
        dev = qobject_cast<remoteBlendedDevice_t*>(controller.addDevice(blendedPort, "blended", deviceInfoBlended_t::instance()));
        ASSERT_NE(dev, nullptr);
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& bytes) { sent.push_back(bytes); });
    }
    void TearDown() override { setDataClock({}); }

    // As the engine's message reaches the model.
    void deliver(const msg_t& msg)
    {
        msgEncoder_t enc;
        ASSERT_TRUE(enc.encode(msg));
        ASSERT_TRUE(controller.deliverDeviceMessage(blendedPort, enc.data()));
    }
    void tick()
    {
        sent.clear();
        ASSERT_TRUE(QMetaObject::invokeMethod(dev, "generateData"));
    }
    // Ids of the messages sent since the last tick.
    std::vector<uint32_t> sentIds() const
    {
        std::vector<uint32_t> ids;
        for (const QByteArray& b : sent)
            ids.push_back(msgDecoder_t(b).id());
        return ids;
    }
    // The first sent message of the class, decoded; false when none was sent.
    template <class M>
    bool sentMessage(M& out) const
    {
        for (const QByteArray& b : sent) {
            msgDecoder_t dec(b);
            if (dec.id() == M::msgId)
                return dec.decode(out);
        }
        return false;
    }

    // Engine reports.
    void attitudeSource(uint32_t id, uint8_t port)
    {
        blendedAttitudeSourceConfigMsg_t m;
        m.sourceId = id;
        m.config.port = port;
        deliver(m);
    }
    void headingSource(uint32_t id, uint8_t port, double nominalAccuracy = 1.0)
    {
        blendedHeadingSourceConfigMsg_t m;
        m.sourceId = id;
        m.config.port = port;
        m.config.nominalAccuracy = nominalAccuracy;
        deliver(m);
    }
    void positionSource(uint32_t id, const blendedPositionSourceConfig_t& config)
    {
        blendedPositionSourceConfigMsg_t m;
        m.sourceId = id;
        m.setConfig(config.clone());
        deliver(m);
    }
    // A GPS source whose accuracy is exactly the HDOP it is given (high-quality fix, 1 m).
    void gpsSource(uint32_t id, uint8_t port, double x = 0, double y = 0, double z = 0)
    {
        blendedGpsSourceConfig_t c;
        c.port = port;
        c.highQualityAccuracy = 1.0f;
        c.xOffset = x;
        c.yOffset = y;
        c.zOffset = z;
        positionSource(id, c);
    }
    void positionTarget(uint32_t sourceId, uint32_t targetId, const blendedPositionTargetConfig_t& config)
    {
        blendedPositionTargetConfigMsg_t m;
        m.sourceId = sourceId;
        m.targetId = targetId;
        m.config = config;
        deliver(m);
    }
    // A USBL source on the port with one target of that name.
    void usblSource(uint32_t id, uint8_t port, uint32_t targetId, const QByteArray& target)
    {
        blendedUsblSourceConfig_t usbl;
        usbl.port = port;
        positionSource(id, usbl);
        blendedPositionTargetConfig_t t;
        t.name = target;
        positionTarget(id, targetId, t);
    }
    template <class M>
    void value(uint8_t port, decltype(M::value) v, double time)
    {
        M m;
        m.port = port;
        m.value = v;
        m.time = time;
        deliver(m);
    }
    void heading(uint8_t port, double radians) { value<blendedHeadingMsg_t>(port, float(radians), now); }
    // A fresh GPS fix: position, HDOP and fix mode 2 (differential) at now.
    void gpsFix(uint8_t port, double latitude, double longitude, double hdop)
    {
        blendedPositionMsg_t p;
        p.port = port;
        p.latitude = latitude;
        p.longitude = longitude;
        p.time = now;
        deliver(p);
        value<blendedHdopMsg_t>(port, float(hdop), now);
        blendedFixModeMsg_t f;
        f.port = port;
        f.mode = 2;
        f.time = now;
        deliver(f);
    }
};

}
