// The console's LBL model: its messages against the same hand-written bytes
// as the engine's, the console names of the engine's grids, and the mirror
// that follows only the engine's answers.
#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-lbl1/lblMessages.h>
#include <vorn-message-lbl1/remoteLblDevice.h>

#include <lbl_protocol/lblMessages.h>

#include <vorn-common-qt1/remoteController.h>

#include <gtest/gtest.h>

#include "goldenFixture.h"

#include <QCoreApplication>

namespace cq = vorn_common_qt;

namespace {
using bytes_t = std::vector<uint8_t>;
constexpr unsigned port = 7;

// Loads the fixture file once, on first use, and returns the named byte string; at() throws for a
// name the file lacks.
const bytes_t& golden(const std::string& name)
{
    static const auto messages = loadGoldenMessages("lbl/messages.hex");
    return messages.at(name);
}

// Converters between the Qt byte array and the plain byte vector used by the engine side and the
// fixtures.
QByteArray toQ(const bytes_t& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }
bytes_t fromQ(const QByteArray& q) { return bytes_t(q.begin(), q.end()); }

class LblModel : public ::testing::Test {
protected:
    // The static argc and argv outlive the QCoreApplication made here, which is created only once
    // for the whole run.
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "lblClientTest";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        // Every message the controller sends out is recorded in sent as plain bytes.
        QObject::connect(&controller, &cq::remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(fromQ(m)); });
        cq::deviceInfoLbl_t::registerKind();
        // The model is built through the registered LBL kind on port 7.
        model = qobject_cast<cq::remoteLblDevice_t*>(controller.addDevice(port, "COM7", cq::deviceInfoLbl_t::instance()));
        ASSERT_NE(model, nullptr) << "the registered kind builds its model";
        // updates counts each change signal of the target coordinate system.
        QObject::connect(model, &cq::remoteDevice_t::positionTargetCoordSysIdUpdated, [this] { ++updates; });
    }
    cq::remoteController_t controller;
    cq::remoteLblDevice_t* model = nullptr;
    std::vector<bytes_t> sent;
    int updates = 0;
};
}

TEST(LblMessages, BothSidesWriteAndReadTheFixtureBytes)
{
    // The console record for UTM 15N and the engine message for UTM 33S on ED50 must produce the
    // fixture bytes, and a default message on either side is the local grid.
    cq::lblCoordSys_t utm15n;
    ASSERT_TRUE(cq::lblCoordSys_t::fromCoordSysId(cq::coordSysId_t("wgs84", "utm_15n"), utm15n));
    EXPECT_EQ(fromQ(cq::lblCoordSysMsg_t(utm15n).toBytes()), golden("utm15n"));
    EXPECT_EQ(fromQ(cq::lblCoordSysMsg_t().toBytes()), golden("localGrid"));
    EXPECT_EQ(fromQ(cq::lblQueryMsg_t().toBytes()), golden("query"));

    vorn::lbl::coordSysIdMsg_t engine;
    engine.coordSys.kind = vorn::coordSysId_t::utm;
    engine.coordSys.zone = 33;
    engine.coordSys.southern = true;
    engine.coordSys.datum = "ED50";
    EXPECT_EQ(vorn::encodeMessage(engine), golden("utm33s"));
    EXPECT_EQ(vorn::encodeMessage(vorn::lbl::coordSysIdMsg_t()), golden("localGrid"));
    vorn::lbl::queryMsg_t query;
    query.queried = 2;
    EXPECT_EQ(vorn::encodeMessage(query), golden("query"));

    // Decoding runs the other way, from the fixture to the engine message. The badZone body fails,
    // and the message keeps its default value.
    vorn::msg_decoder_t ed(golden("utm15n"));
    vorn::lbl::coordSysIdMsg_t back(ed);
    EXPECT_TRUE(ed.ok());
    EXPECT_EQ(back.coordSys.zone, 15);
    EXPECT_EQ(back.coordSys.datum, "wgs84");
    vorn::msg_decoder_t bad(golden("badZone"));
    vorn::lbl::coordSysIdMsg_t kept(bad);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(kept.coordSys, vorn::coordSysId_t()) << "a body that fails leaves the message as it was";
}

// A datum and zone name pair, and whether the console accepts it.
struct nameCase {
    const char* datum;
    const char* zone;
    bool taken;
};
class LblNames : public ::testing::TestWithParam<nameCase> {};

// Only a UTM zone on a named datum is a system the engine can keep.
TEST_P(LblNames, ConsoleNamesMapOntoTheEngineRecord)
{
    const nameCase& c = GetParam();
    cq::lblCoordSys_t r;
    EXPECT_EQ(cq::lblCoordSys_t::fromCoordSysId(cq::coordSysId_t(c.datum, c.zone), r), c.taken);
    if (c.taken)
        EXPECT_EQ(r.toCoordSysId(), cq::coordSysId_t(c.datum, c.zone)) << "the way back gives the same name";
    else
        EXPECT_EQ(r, cq::lblCoordSys_t()) << "a refused name leaves the record";
}
// Zones 1 to 60 with a hemisphere letter n or s are taken, and the datum's case is kept. A zone of
// zero or above 60, a leading zero or sign, another letter, a missing zone, a non-UTM name or an
// empty datum is refused.
INSTANTIATE_TEST_SUITE_P(, LblNames,
                         ::testing::Values(nameCase{"wgs84", "utm_15n", true}, nameCase{"ED50", "utm_33s", true},
                                           nameCase{"WGS84", "utm_1n", true}, nameCase{"WGS84", "utm_60s", true},
                                           nameCase{"WGS84", "utm_0n", false}, nameCase{"WGS84", "utm_61n", false},
                                           nameCase{"WGS84", "utm_015n", false}, nameCase{"WGS84", "utm_15x", false},
                                           nameCase{"WGS84", "utm_n", false}, nameCase{"WGS84", "ll", false},
                                           nameCase{"", "utm_15n", false}, nameCase{"WGS84", "utm_+5n", false}));

// A fixture answer, the number of change signals it must cause and the mirror it must leave.
struct answerCase {
    const char* fixture;
    int updates;
    cq::coordSysId_t id;
};
class LblAnswers : public LblModel, public ::testing::WithParamInterface<answerCase> {};

// A local grid has no console name; a record the engine would refuse, or a
// short body, changes nothing.
TEST_P(LblAnswers, MirrorFollowsOnlyDecodedAnswers)
{
    const answerCase& c = GetParam();
    EXPECT_FALSE(model->positionTargetCoordSysId().isValid());
    // Delivery succeeds for every fixture, the rejected ones included; only the model's reaction
    // differs.
    ASSERT_TRUE(controller.deliverDeviceMessage(port, toQ(golden(c.fixture))));
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(model->positionTargetCoordSysId(), c.id);
}
INSTANTIATE_TEST_SUITE_P(, LblAnswers,
                         ::testing::Values(answerCase{"utm15n", 1, cq::coordSysId_t("wgs84", "utm_15n")},
                                           answerCase{"utm33s", 1, cq::coordSysId_t("ED50", "utm_33s")},
                                           answerCase{"localGrid", 0, {}}, answerCase{"badZone", 0, {}},
                                           answerCase{"badKind", 0, {}}, answerCase{"shortBody", 0, {}}));

TEST_F(LblModel, RequestsLeaveTheMirrorAloneAndRefusedNamesSendNothing)
{
    // Outgoing requests never touch the mirror, which changes only on the engine's answer. The
    // refused ll name returns false and sends nothing.
    model->queryTargetCoordSysId();
    EXPECT_TRUE(model->setTargetCoordSysId(cq::coordSysId_t("wgs84", "utm_15n")));
    EXPECT_FALSE(model->setTargetCoordSysId(cq::coordSysId_t("wgs84", "ll")));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], golden("query"));
    EXPECT_EQ(sent[1], golden("utm15n"));
    EXPECT_FALSE(model->positionTargetCoordSysId().isValid());
    EXPECT_EQ(updates, 0);

    // A local grid after a UTM zone: the console no longer has a name for it.
    controller.deliverDeviceMessage(port, toQ(golden("utm15n")));
    controller.deliverDeviceMessage(port, toQ(golden("localGrid")));
    // The local grid after 15N signals because the mirror changes from a name to none. As a first
    // answer, the local grid signals nothing, since the mirror is already invalid.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(model->positionTargetCoordSysId().isValid());
}
