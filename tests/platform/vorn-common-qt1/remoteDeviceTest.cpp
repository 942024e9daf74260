// Device models on the controller: the device list and its signals, messages
// both ways (bytes written by hand from the wire form: u32 category 4, u32 id,
// u32 third word 255, then the body), the data items and the description.
#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

using namespace vorn_common_qt;

namespace {

// deviceName is set equal to typeName; callers that need the two to differ change deviceName
// afterwards, as the AllDeviceInfo test does.
deviceInfo_t info(const QString& type, const QString& display, uint32_t capabilities = 0)
{
    deviceInfo_t i;
    i.typeName = type;
    i.deviceName = type;
    i.displayName = display;
    i.capabilities = capabilities;
    return i;
}

// id 2, body: u8 kind, f64 value, u8 count, that many u32.
class settingMsg_t : public msg_t {
public:
    settingMsg_t() : msg_t(deviceMessageCategory, 2) {}
    uint8_t kind = 0;
    double value = 0;
    std::vector<uint32_t> ids;
    void encodeContents(msgEncoder_t& e) const override
    {
        e << kind << value;
        // The result of putCount is ignored here, but the 256-id send later still fails because
        // the encoder refuses the whole message.
        e.putCount(ids.size());
        for (uint32_t id : ids)
            e << id;
    }
};

// A client model that records what the engine sent it.
class recordingDevice_t : public remoteDevice_t {
public:
    recordingDevice_t(remotePort_t* port, QObject* parent) : remoteDevice_t(info("rec", "Recorder"), port, parent) {}
    std::vector<std::pair<uint32_t, double>> received;   // id, f64 read from the body
    // One f64 is read from wherever the decoder stands, which the controller test expects to be
    // the start of the body; a failed read is recorded as -1.
    void handleDeviceMessage(msgDecoder_t* decoder) override
    {
        double v = 0;
        *decoder >> v;
        received.emplace_back(decoder->id(), decoder->ok() ? v : -1);
    }
};

}

TEST(RemoteController, KeepsOneModelPerPortAndAnnouncesChanges)
{
    // Locals are destroyed in reverse order, so declaring this first keeps it alive for the
    // controller's destructor.
    std::vector<std::string> events;   // outlives the controller, which announces its last removals
    remoteController_t controller;
    QObject::connect(&controller, &remoteController_t::deviceAdded, [&](remoteDevice_t* dev) {
        events.push_back("added " + std::to_string(dev->port()->id()));
    });
    QObject::connect(&controller, &remoteController_t::deviceRemoved, [&](unsigned port) {
        // The model is gone by now.
        events.push_back("removed " + std::to_string(port) + (controller.device(port) ? " still there" : ""));
    });

    remoteDevice_t* tss = controller.addDevice(7, "COM7", info("tss", "TSS"));
    remoteDevice_t* ais = controller.addDevice(2, "COM2", info("ais", "AIS"));
    ASSERT_TRUE(tss && ais);
    EXPECT_EQ(controller.device(7), tss);
    EXPECT_EQ(controller.device(3), nullptr);
    // devices() is ordered by port id, not by insertion, so port 2 comes before port 7.
    EXPECT_EQ(controller.devices(), (std::vector<remoteDevice_t*>{ais, tss}));
    EXPECT_EQ(tss->port()->id(), 7u);
    EXPECT_EQ(tss->port()->name(), "COM7");
    EXPECT_EQ(tss->port()->controller(), &controller);
    EXPECT_EQ(tss->deviceInfo().typeName, "tss");

    // A second device on a port replaces the first.
    QPointer<remoteDevice_t> old = tss;
    // QPointer turns null when its object is deleted, which shows that the old model was
    // destroyed; the events show "removed 7" before the new "added 7".
    remoteDevice_t* replaced = controller.addDevice(7, "COM7", info("em", "EM Attitude"));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(controller.device(7), replaced);

    EXPECT_TRUE(controller.removeDevice(2));
    // A second removal of the same port returns false and emits nothing.
    EXPECT_FALSE(controller.removeDevice(2));
    // noPortId is refused with nullptr, and no event is recorded for it.
    EXPECT_EQ(controller.addDevice(noPortId, "none", info("ais", "AIS")), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"added 7", "added 2", "removed 7", "added 7", "removed 2"}));
}

TEST(RemoteController, BuildsRegisteredKindsAndPlainModelsForOthers)
{
    // The factory is picked by typeName and builds the model from the port and parent it is given.
    remoteController_t::registerDeviceKind("rec", [](remotePort_t* port, QObject* parent) {
        return new recordingDevice_t(port, parent);
    });
    remoteController_t controller;
    // The display text plays no part in choosing the kind.
    EXPECT_NE(dynamic_cast<recordingDevice_t*>(controller.addDevice(1, "COM1", info("rec", "engine text"))), nullptr);
    // A type with no registered factory gets a plain remoteDevice_t.
    remoteDevice_t* plain = controller.addDevice(2, "COM2", info("wind", "Wind", 0x400));
    EXPECT_EQ(dynamic_cast<recordingDevice_t*>(plain), nullptr);
    EXPECT_EQ(plain->deviceInfo().displayName, "Wind");
    EXPECT_TRUE(plain->deviceInfo().hasCapabilities(0x400));
    // 0x600 includes a bit that 0x400 lacks, so hasCapabilities requires every bit asked for.
    EXPECT_FALSE(plain->deviceInfo().hasCapabilities(0x600));
}

TEST(RemoteController, HandsEngineMessagesToTheModelAtTheBody)
{
    // The kind is registered again so that this test does not depend on the previous one having
    // run.
    remoteController_t::registerDeviceKind("rec", [](remotePort_t* port, QObject* parent) {
        return new recordingDevice_t(port, parent);
    });
    remoteController_t controller;
    // The static_cast depends on the factory registered just above.
    auto* dev = static_cast<recordingDevice_t*>(controller.addDevice(4, "COM4", info("rec", "")));
    const struct {
        const char* hex;
        unsigned port;
        bool handed;
    } cases[] = {
        // id 9, body f64 1.5
        {"04000000" "09000000" "ff000000" "000000000000f83f", 4, true},
        // short body: handed over, the model's read fails
        {"04000000" "03000000" "ff000000" "0000", 4, true},
        // not a device message (category 3), a cut header, no device on the port
        {"03000000" "09000000" "ff000000" "000000000000f83f", 4, false},
        {"04000000" "0900", 4, false},
        {"04000000" "09000000" "ff000000" "000000000000f83f", 5, false},
    };
    // The return value tells whether the bytes reached a model: only a device-category message
    // with a whole header, on a port that has a device, is handed over.
    for (const auto& c : cases)
        EXPECT_EQ(controller.deliverDeviceMessage(c.port, QByteArray::fromHex(c.hex)), c.handed) << c.hex;
    // Only the two handed cases arrive, in order; the short body's failed read appears as -1.
    EXPECT_EQ(dev->received, (std::vector<std::pair<uint32_t, double>>{{9, 1.5}, {3, -1}}));
}

TEST(RemoteDevice, SendsEveryMessageAtOnceThroughTheController)
{
    remoteController_t controller;
    // "blended" is not registered here, so this is a plain model.
    remoteDevice_t* dev = controller.addDevice(6, "COM6", info("blended", "Blended Solution"));
    std::vector<std::pair<unsigned, QByteArray>> out;
    QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                     [&](unsigned port, const QByteArray& bytes) { out.emplace_back(port, bytes); });

    settingMsg_t msg;
    msg.kind = 3;
    msg.value = -1.0;
    msg.ids = {1, 258};
    // The signal path and the direct call each write the message out at once through the
    // controller.
    emit dev->messageGenerated(&msg);   // as a model's sub-object does
    EXPECT_TRUE(dev->sendMessage(&msg));
    const QByteArray expected = QByteArray::fromHex("04000000" "02000000" "ff000000"
                                                    "03" "000000000000f0bf" "02" "01000000" "02010000");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], std::make_pair(6u, expected));
    // Both paths give the same port and bytes.
    EXPECT_EQ(out[1], out[0]);

    // A count the field cannot hold is refused: nothing leaves.
    msg.ids.assign(256, 0);
    // 256 ids overflow the one-byte count, so the send is refused; a null message is refused as
    // well, and out stays at two.
    EXPECT_FALSE(dev->sendMessage(&msg));
    EXPECT_FALSE(dev->sendMessage(nullptr));
    EXPECT_EQ(out.size(), 2u);

    // A model with no port has no controller and cannot send.
    remoteDevice_t detached(info("x", "X"), nullptr);
    msg.ids.clear();
    EXPECT_FALSE(detached.sendMessage(&msg));
}

namespace {
// Adds a fixed shift, fails south of -80 degrees (-1.396 rad).
class shiftConverter_t : public coordConverter_t {
public:
    // The results come back through dLat and dLon. The other conversions all report failure.
    bool inputToDisplay(double lat, double lon, double& dLat, double& dLon) const override
    {
        if (lat < -1.396)
            return false;
        dLat = lat + 0.001;
        dLon = lon - 0.002;
        return true;
    }
    bool xyPosition(const position_t&, double&, double&) const override { return false; }
    bool xy2input(double, double, position_t&) const override { return false; }
    bool convergence(double, double, double&) const override { return false; }
    bool traverse(const position_t&, double, double, position_t&) const override { return false; }
    bool standard2display(const position_t&, position_t&) const override { return false; }
    bool display2standard(const position_t&, position_t&) const override { return false; }
    bool input2standard(const position_t&, position_t&) const override { return false; }
    bool standard2input(const position_t&, position_t&) const override { return false; }
};
}

TEST(RemoteDevice, KeepsTheLatestDataItems)
{
    // A model with no port still stores data items.
    remoteDevice_t dev(info("x", "X"), nullptr);
    // Items start out invalid until their first update.
    EXPECT_FALSE(dev.roll().valid);
    dev.updateRoll(0.1f, 10);
    dev.updatePitch(-0.2f, 11);
    dev.updateHeave(1.5f, 12);
    dev.updateHeading(3.0f, 13);
    // The valid flag passed to the update is stored as given, and time and value are kept even
    // when it is false.
    dev.updateDataCourseOverGround(false, 1.0f, 14);
    dev.updateDataSpeedOverGround(true, 2.5f, 15);
    dev.updateDataEllipsoidalHeight(true, 42.25, 16);
    const struct {
        // References into the model let the table read the stored items.
        const dataItem_t<float>& item;
        bool valid;
        double time;
        float value;
    } items[] = {
        {dev.roll(), true, 10, 0.1f},
        {dev.pitch(), true, 11, -0.2f},
        {dev.heave(), true, 12, 1.5f},
        {dev.heading(), true, 13, 3.0f},
        {dev.courseOverGround(), false, 14, 1.0f},
        {dev.speedOverGround(), true, 15, 2.5f},
    };
    for (const auto& c : items) {
        EXPECT_EQ(c.item.valid, c.valid);
        EXPECT_EQ(c.item.time, c.time);
        EXPECT_EQ(c.item.value, c.value);
    }
    EXPECT_TRUE(dev.ellipsoidalHeight().valid);
    EXPECT_EQ(dev.ellipsoidalHeight().value, 42.25);

    // A position with only latitude set is not valid.
    position_t half;
    half.setLatitude(0.5);
    dev.updateDataPosition(half, 20);
    EXPECT_FALSE(dev.inputPosition().valid);
    dev.updateDataPosition(position_t(0.5, -1.0), 21);
    EXPECT_TRUE(dev.inputPosition().valid);
    EXPECT_EQ(dev.inputPosition().time, 21);
}

TEST(RemoteDevice, DisplayPositionGoesThroughTheControllersConverter)
{
    remoteController_t controller;
    shiftConverter_t converter;
    remoteDevice_t* dev = controller.addDevice(1, "COM1", info("x", "X"));
    dev->updateDataPosition(position_t(0.5, -1.0), 30);
    // Without a converter, the display position equals the input position.
    EXPECT_EQ(dev->displayPosition().value, position_t(0.5, -1.0));   // no converter: as input

    controller.setCoordConverter(&converter);
    // The device reaches the converter through its controller.
    EXPECT_EQ(dev->coordConverter(), &converter);
    auto shown = dev->displayPosition();
    EXPECT_TRUE(shown.valid);
    EXPECT_EQ(shown.time, 30);
    // The expected values are 0.5 + 0.001 and -1.0 - 0.002, and the time is carried over from the
    // input.
    EXPECT_EQ(shown.value, position_t(0.501, -1.002));

    // -1.4 is below -1.396, so the converter returns false; the display position is invalid while
    // the input stays valid.
    dev->updateDataPosition(position_t(-1.4, 0), 31);   // the converter fails
    EXPECT_FALSE(dev->displayPosition().valid);
    EXPECT_TRUE(dev->inputPosition().valid);
}

TEST(RemoteDevice, DescriptionNamesTheDeviceWithinTheLength)
{
    remoteController_t controller;
    remoteDevice_t* dev = controller.addDevice(3, "COM3", info("tss", "TSS Motion Sensor"));
    int changes = 0;
    QObject::connect(dev, &remoteDevice_t::customNameChanged, [&] { ++changes; });
    const struct {
        const char* customName;
        int maxLength;
        const char* text;
    } cases[] = {
        {"", remoteDevice_t::defaultMaxDescLength, "COM3 (TSS Motion Sensor)"},
        {"", 12, "COM3 (TSS..."},
        {"", 3, "COM"},
        {"Port motion", remoteDevice_t::defaultMaxDescLength, "Port motion"},
        {"Port motion", 11, "Port motion"},
        {"Port motion", 10, "Port mo..."},
    };
    // The name is set for every case, but only the change from empty to "Port motion" counts, so
    // setting an unchanged name emits nothing.
    for (const auto& c : cases) {
        dev->setCustomName(c.customName);
        // With no custom name, the text is the port name followed by the display name in
        // parentheses. Over the limit, it is cut to maxLength minus 3 characters and "..." is
        // added, for example 12 gives "COM3 (TSS" plus "...". At 3 there is no room for the
        // ellipsis, so it is a plain cut. "Port motion" is 11 characters and fits 11.
        EXPECT_EQ(dev->description(c.maxLength), c.text) << c.maxLength;
    }
    EXPECT_EQ(changes, 1);
    // With no port, the description is the display name alone.
    EXPECT_EQ(remoteDevice_t(info("x", "Plain"), nullptr).description(), "Plain");
}

TEST(RemoteDevice, ValuesThatAreNotFiniteAreNotValid)
{
    remoteDevice_t dev(info("x", "X"), nullptr);
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    // A NaN or infinite value makes the item invalid, even when the update was told the value is
    // valid.
    dev.updateRoll(nanF, 1);
    dev.updateHeading(std::numeric_limits<float>::infinity(), 1);
    dev.updateDataSpeedOverGround(true, nanF, 1);
    dev.updateDataEllipsoidalHeight(true, std::nan(""), 1);
    dev.updateDataPosition(position_t(std::nan(""), 0.2), 1);
    EXPECT_FALSE(dev.roll().valid);
    EXPECT_FALSE(dev.heading().valid);
    EXPECT_FALSE(dev.speedOverGround().valid);
    EXPECT_FALSE(dev.ellipsoidalHeight().valid);
    EXPECT_FALSE(dev.inputPosition().valid);
}

TEST(RemoteDevice, TargetsAppearOnTheirFirstReadingAndCarryEachKind)
{
    remoteDevice_t dev(info("lbl", "LBL"), nullptr);
    std::vector<QByteArray> announced;
    int rangeSeenOnAnnounce = 0;
    // The handler binds to the target as soon as it is announced; a count of 1 shows that the
    // creating reading's update signal fires after the announcement.
    QObject::connect(&dev, &remoteDevice_t::newPositionTarget, [&](const remotePositionTarget_t* t) {
        announced.push_back(t->id());
        // A reader binding now must still get the reading that made the target.
        QObject::connect(t, &remotePositionTarget_t::rangeBearingUpdated, [&] { ++rangeSeenOnAnnounce; });
    });
    EXPECT_EQ(dev.positionTargetById("B1"), nullptr);
    EXPECT_TRUE(dev.updateTargetRangeBearing("B1", 300.0, 0.25, 100.0));
    // A second kind of reading for an existing target does not announce it again.
    EXPECT_TRUE(dev.updateTargetVesselOffsets("B1", -2.0, 14.5, 101.0));
    EXPECT_TRUE(dev.updateTargetCardinalOffsets("B2", 40.0, -3.0, 102.0));
    EXPECT_EQ(announced, (std::vector<QByteArray>{"B1", "B2"}));
    EXPECT_EQ(rangeSeenOnAnnounce, 1);

    const remotePositionTarget_t* b1 = dev.positionTargetById("B1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->range().value, 300.0);
    EXPECT_EQ(b1->bearing().value, 0.25);
    EXPECT_EQ(b1->range().time, 100.0);
    EXPECT_EQ(b1->starboardOffset().value, -2.0);
    EXPECT_EQ(b1->forwardOffset().time, 101.0);
    // Each kind is stored separately, so B1's north offset, never sent, stays invalid.
    EXPECT_FALSE(b1->northOffset().valid);
    const remotePositionTarget_t* b2 = dev.positionTargetById("B2");
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->northOffset().value, 40.0);
    EXPECT_EQ(b2->eastOffset().value, -3.0);
    EXPECT_EQ(dev.positionTargets().size(), 2u);

    // A broken reading is dropped and makes no target.
    QSignalSpy cardinal(b2, &remotePositionTarget_t::cardinalOffsetsUpdated);
    // A NaN offset is refused without a signal, and B2 keeps its earlier time of 102.
    EXPECT_FALSE(dev.updateTargetCardinalOffsets("B2", std::nan(""), 1.0, 103.0));
    // A broken reading for a new id, or an empty id, creates no target.
    EXPECT_FALSE(dev.updateTargetRangeBearing("B3", 10.0, std::numeric_limits<double>::infinity(), 103.0));
    EXPECT_FALSE(dev.updateTargetRangeBearing("", 10.0, 0.0, 103.0));
    EXPECT_EQ(cardinal.count(), 0);
    EXPECT_EQ(b2->northOffset().time, 102.0);
    EXPECT_EQ(dev.positionTargets().size(), 2u);
}

TEST(RemoteDevice, TargetCoordinateSystemAnnouncesChangesOnly)
{
    remoteDevice_t dev(info("lbl", "LBL"), nullptr);
    QSignalSpy updated(&dev, &remoteDevice_t::positionTargetCoordSysIdUpdated);
    // The coordinate system id starts out invalid.
    EXPECT_FALSE(dev.positionTargetCoordSysId().isValid());
    dev.setPositionTargetCoordSysId(coordSysId_t("WGS84", "utm_31n"));
    // Setting an equal id again does not emit.
    dev.setPositionTargetCoordSysId(coordSysId_t("WGS84", "utm_31n"));
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(dev.positionTargetCoordSysId().zoneId, "utm_31n");
}

TEST(AllDeviceInfo, FindsAKindByItsConsoleName)
{
    // The instance is shared by the whole process, so entries added here persist beyond this test.
    allDeviceInfo_t& all = allDeviceInfo_t::instance();
    deviceInfo_t sim = info("simulator", "Simulator");
    sim.deviceName = "sim-test";
    all.add(sim);
    // The lookup matches deviceName, not typeName.
    const deviceInfo_t* found = all.findByNewType("sim-test");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->typeName, "simulator");
    EXPECT_EQ(all.findByNewType("simulator"), nullptr);   // the engine's name is not the console's

    sim.displayName = "Simulator 2";
    const size_t count = all.all().size();
    // Adding with the same typeName replaces the entry, so the count stays the same and the new
    // display name is found.
    all.add(sim);   // same kind again: replaced in place
    EXPECT_EQ(all.all().size(), count);
    EXPECT_EQ(all.findByNewType("sim-test")->displayName, "Simulator 2");
}
