/*
 * Loads the blended plug-in through the engine's loader into a harness on port 9 and attaches six
 * fake devices, one on each of ports 1 to 6, each with a type name and capability mask of its own.
 * Tests send console messages to the device through the harness and feed data items straight to
 * its data handler. Everything the device emits lands in an ownedList_t, whose ids() gives the
 * message ids in output order. The create and forbid helpers wrap a configuration in its request
 * message, and buildFixture applies a fixed set of them. TearDown detaches the devices before the
 * fixture frees them.
 */
#pragma once
// The blended plug-in loaded through the engine's loader on port 9, with
// stand-in devices of the kinds its sources look for on other ports:
// 1 a GNSS receiver, 2 a motion sensor, 3 a gyro, 4 a range/bearing
// sensor, 5 a USBL and 6 an LBL system.

#include "driverHarness.h"
#include "engineSamples.h"

#include <blended_protocol/deviceInfoBlended.h>
#include <blended_protocol/messages.h>

#include <vorn/deviceInfo.h>

#include <memory>
#include <string>
#include <vector>

namespace blendedTest {
using namespace vorn;
using namespace vorn::blended;

constexpr uint8_t ownPort = 9;
// A target name that needs escaping in HTML.
inline const std::string rigName = "Rig <A&B> \"north\"";

// Sets the public deviceInfo_t fields directly, so a fake kind is only a type name, a display name
// and a capability mask.
class fakeKind_t : public deviceInfo_t {
public:
    fakeKind_t(const char* type, const char* display, uint32_t caps)
    {
        typeName = type;
        displayName = display;
        capabilities = caps;
    }
};

class fakeDevice_t : public device_t {
public:
    // Holds the kind by reference, so the kind must outlive the device. In BlendedDevice, kinds is
    // declared before devices and is therefore destroyed after them.
    fakeDevice_t(dev_controller_t* c, const deviceInfo_t& kind) : device_t(c), kind_(kind) {}
    const deviceInfo_t& deviceInfo() const override { return kind_; }

private:
    const deviceInfo_t& kind_;
};

inline std::vector<uint32_t> ids(const ownedList_t& out)
{
    std::vector<uint32_t> v;
    for (const msg_t* m : out.list)
        v.push_back(m->id());
    return v;
}

using engineSamples::target;

inline attitudeSourceConfig_t attitudeOn(uint8_t port, double pitch = 0, double roll = 0)
{
    attitudeSourceConfig_t c;
    c.port = port;
    c.pitchCorrection = pitch;
    c.rollCorrection = roll;
    return c;
}

inline headingSourceConfig_t headingOn(uint8_t port, double accuracy = 1.0, double correction = 0)
{
    headingSourceConfig_t c;
    c.port = port;
    c.nominalAccuracy = accuracy;
    c.correction = correction;
    return c;
}

// Returns a new position config of type C with only its port set. The caller fills in
// type-specific fields before handing it to createPosition.
template <class C>
C* positionOn(uint8_t port)
{
    auto* c = new C;
    c->port = port;
    return c;
}

class BlendedDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.loaded()) << h.error();
        // The port names contain an ampersand and quotes, so any text built from them has to
        // escape those characters.
        controller().setPortName(1, "COM1");
        controller().setPortName(2, "Motion & Heave");
        controller().setPortName(3, "COM3");
        controller().setPortName(6, "LBL \"deep\"");
        // Device i goes on port i + 1, so the order of kinds fixes which kind sits on which port.
        for (size_t i = 0; i < kinds.size(); ++i) {
            devices.push_back(std::make_unique<fakeDevice_t>(&controller(), *kinds[i]));
            controller().attach(uint32_t(i + 1), devices.back().get());
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < kinds.size(); ++i)
            controller().detach(uint32_t(i + 1));
    }

    dev_controller_t& controller() { return h.controller(); }
    device_t& dev() { return h.device(); }
    void send(const msg_t& m, ownedList_t& out) { h.console(m, out); }
    void send(const msg_t& m)
    {
        ownedList_t out;
        h.console(m, out);
    }
    void data(const data_item_t& item, ownedList_t& out) { dev().handle_data_msg(item, out.list); }

    // With no list given, the device's answers are discarded.
    void createAttitude(const attitudeSourceConfig_t& c, ownedList_t* out = nullptr)
    {
        createAttitudeSourceMsg_t m;
        m.config = c;
        out ? send(m, *out) : send(m);
    }
    void createHeading(const headingSourceConfig_t& c, ownedList_t* out = nullptr)
    {
        createHeadingSourceMsg_t m;
        m.config = c;
        out ? send(m, *out) : send(m);
    }
    void createPosition(positionSourceConfig_t* c, std::vector<positionTargetConfig_t> targets = {},
                        ownedList_t* out = nullptr)
    {
        createPositionSourceMsg_t m;
        m.setConfig(c);
        m.targets = std::move(targets);
        out ? send(m, *out) : send(m);
    }
    void forbid(solutionId_t s, std::set<inputId_t> inputs)
    {
        inputForbidMsg_t m;
        m.solution = s;
        m.inputs = std::move(inputs);
        send(m);
    }
    void rate(double r)
    {
        updateRateMsg_t m;
        m.rate = r;
        send(m);
    }

    // The configuration the settings and snapshot fixtures describe:
    // ids 0 attitude, 1 heading, 2 GPS with target 3, 4 LBL.
    void buildFixture()
    {
        createAttitude(attitudeOn(2, 0.01, -0.02));
        createHeading(headingOn(3, 0.5, 0.25));
        auto* gps = positionOn<gpsSourceConfig_t>(1);
        gps->xOffset = 1.5;
        gps->yOffset = -2.0;
        gps->zOffset = 10.0;
        gps->lowQualityAccuracy = 8.0f;
        gps->highQualityAccuracy = 2.5f;
        createPosition(gps, {target(rigName.c_str(), 0.5, -1.5, 1.5f)});
        auto* lbl = positionOn<lblSourceConfig_t>(6);
        lbl->target = target("TP1", 0.49, -1.59, 0.5f);
        createPosition(lbl);
        // Heading inputs are forbidden by port alone; position inputs are forbidden by port and
        // target name, including the name that needs escaping.
        forbid(solutionHeading, {inputId_t(1), inputId_t(3)});
        forbid(solutionPosition, {inputId_t(1, rigName), inputId_t(6, "TP1")});
        rate(2.0);
    }

    driverHarness_t h{"blended_driver", ownPort};
    std::vector<std::unique_ptr<fakeKind_t>> kinds = [] {
        std::vector<std::unique_ptr<fakeKind_t>> k;
        k.push_back(std::make_unique<fakeKind_t>("gnsstest", "Test GNSS", 0x6006));
        k.push_back(std::make_unique<fakeKind_t>("motiontest", "Test Motion", 0x6100));
        k.push_back(std::make_unique<fakeKind_t>("gyrotest", "Test Gyro", 0x6200));
        k.push_back(std::make_unique<fakeKind_t>("rbtest", "Test Range/Bearing", 0x6800));
        // USBL and LBL use the blended protocol's own type names, unlike the test names of the
        // other four kinds.
        k.push_back(std::make_unique<fakeKind_t>(deviceNameUsbl, "USBL", 0x6000));
        k.push_back(std::make_unique<fakeKind_t>(deviceNameLbl, "LBL", 0x6000));
        return k;
    }();
    std::vector<std::unique_ptr<fakeDevice_t>> devices;
};
}
