// Data items as the engine sends them (bytes written from the item layouts:
// header category 2, id = type code, third word = port; f64 time; fields)
// reach the model's setters and position targets.
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <vorn-codec/encoder.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace vorn_common_qt;

namespace {
// The constructor writes the header and time, and the test appends each item's fields afterwards.
// The order of the put calls is the item layout.
struct itemBytes_t : vorn::codec::encoder_t {
    itemBytes_t(uint32_t type, double time)
    {
        putHeader({2, type, 3});
        putF64(time);
    }
    // Copies just the first size() bytes of the encoder's buffer into a QByteArray for the
    // controller.
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(encoder_t::bytes().data()), qsizetype(size())); }
};

struct routingFixture : ::testing::Test {
    remoteController_t controller;
    remoteDevice_t* model = nullptr;
    void SetUp() override
    {
        deviceInfo_t info;
        info.typeName = QStringLiteral("rovan");
        // The device is added on port 3, the port every delivery below names. A delivery to
        // another port has no model to reach.
        model = controller.addDevice(3, QStringLiteral("GNSS"), info);
    }
};

TEST_F(routingFixture, ValuesReachTheSetters)
{
    itemBytes_t roll(31, 10.0), heading(35, 11.0), course(1, 12.0), pos(10, 13.0), height(9, 14.0);
    roll.putF32(0.25f);
    heading.putF32(1.5f);
    course.putBool(true);
    course.putF32(0.5f);
    pos.putBool(true);
    pos.putBool(true);
    pos.putF64(0.49);
    pos.putF64(-1.59);
    height.putBool(true);
    height.putF64(12.0);
    height.putBool(true);
    height.putF64(-14.0);
    // deliverDataItem returns true only for an item that decoded and reached a model; all five
    // must, making the counter 5.
    for (const auto* item : {&roll, &heading, &course, &pos, &height})
        EXPECT_TRUE(controller.deliverDataItem(3, item->bytes()));
    EXPECT_EQ(model->roll().value, 0.25f);
    EXPECT_EQ(model->heading().value, 1.5f);
    EXPECT_EQ(model->heading().time, 11.0);
    EXPECT_TRUE(model->courseOverGround().valid);
    EXPECT_EQ(model->courseOverGround().value, 0.5f);
    EXPECT_TRUE(model->inputPosition().valid);
    EXPECT_EQ(model->inputPosition().value.latitude, 0.49);
    EXPECT_EQ(model->inputPosition().value.longitude, -1.59);
    EXPECT_EQ(model->ellipsoidalHeight().value, -14.0);   // the second height is the ellipsoidal one
    EXPECT_EQ(controller.dataItemsDelivered(), 5u);
}

// A receiver's fix mode (u8, kept as it comes, even above 8) and HDOP (flag, f32).
TEST_F(routingFixture, FixModeAndHdopReachTheModel)
{
    itemBytes_t fix(4, 30.0), hdop(8, 31.0), oddFix(4, 32.0), badHdop(8, 33.0);
    fix.putU8(4);
    hdop.putBool(true);
    hdop.putF32(0.9f);
    EXPECT_TRUE(controller.deliverDataItem(3, fix.bytes()));
    EXPECT_TRUE(controller.deliverDataItem(3, hdop.bytes()));
    EXPECT_TRUE(model->fixMode().valid);
    EXPECT_EQ(model->fixMode().value, fixModeRtkFixed);
    EXPECT_EQ(model->fixMode().time, 30.0);
    EXPECT_TRUE(model->hdop().valid);
    EXPECT_EQ(model->hdop().value, 0.9f);
    oddFix.putU8(12);
    EXPECT_TRUE(controller.deliverDataItem(3, oddFix.bytes()));
    EXPECT_EQ(int(model->fixMode().value), 12);
    badHdop.putBool(true);
    // The flag claims a value, but NaN still leaves hdop invalid.
    badHdop.putF32(NAN);
    EXPECT_TRUE(controller.deliverDataItem(3, badHdop.bytes()));
    EXPECT_FALSE(model->hdop().valid) << "a value that is not finite is not valid";
    itemBytes_t shortHdop(8, 34.0);
    shortHdop.putBool(true);
    // The flag without its f32 is short, so delivery returns false and the time stays at 33.0 from
    // the previous item.
    EXPECT_FALSE(controller.deliverDataItem(3, shortHdop.bytes()));
    EXPECT_EQ(model->hdop().time, 33.0) << "a short item changes nothing";
}

TEST_F(routingFixture, TargetItemsReachTheTargets)
{
    // Each target item starts with the target id string. No target exists beforehand, so
    // delivering items for "T1" is expected to make one.
    itemBytes_t rb(37, 20.0), offsets(42, 21.0);
    rb.putString("T1");
    rb.putF64(150.0);
    rb.putF64(0.75);
    offsets.putString("T1");
    offsets.putF64(-3.0);
    offsets.putF64(8.0);
    EXPECT_TRUE(controller.deliverDataItem(3, rb.bytes()));
    EXPECT_TRUE(controller.deliverDataItem(3, offsets.bytes()));
    const remotePositionTarget_t* t = model->positionTargetById("T1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->range().value, 150.0);
    EXPECT_EQ(t->bearing().value, 0.75);
    EXPECT_EQ(t->starboardOffset().value, -3.0);
    EXPECT_EQ(t->forwardOffset().value, 8.0);
}

TEST_F(routingFixture, ItemsThatDoNotDecodeChangeNothing)
{
    itemBytes_t shortPos(10, 5.0);
    shortPos.putBool(true);
    shortPos.putBool(true);
    shortPos.putF64(0.49);   // longitude missing
    // Delivery fails and the position stays invalid; nothing partial is stored.
    EXPECT_FALSE(controller.deliverDataItem(3, shortPos.bytes()));
    EXPECT_FALSE(model->inputPosition().valid);
    itemBytes_t roll(31, 1.0);
    roll.putF32(0.1f);
    EXPECT_FALSE(controller.deliverDataItem(4, roll.bytes()));   // no device on port 4
    // Neither failed delivery counts toward dataItemsDelivered.
    EXPECT_EQ(controller.dataItemsDelivered(), 0u);
}
}
