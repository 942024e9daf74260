// The console's TSS model: its messages against the same hand-written bytes
// as the engine's, the mirror that follows only the engine's answers, and the
// attitude signals from the data items.
#include <vorn-message-tss1/deviceInfoTss.h>
#include <vorn-message-tss1/remoteTssDevice.h>
#include <vorn-message-tss1/tssMessages.h>

#include <tss_protocol/tssMessages.h>

#include <vorn-common-qt1/remoteController.h>

#include <gtest/gtest.h>

#include "goldenFixture.h"

#include <QCoreApplication>

#include <cmath>

namespace cq = vorn_common_qt;

namespace {
using bytes_t = std::vector<uint8_t>;
// The port the model is added on and the port every answer is delivered to.
constexpr unsigned port = 6;

// Parsed once per process. at() throws on a name the file lacks.
const bytes_t& golden(const std::string& name)
{
    static const auto messages = loadGoldenMessages("tss/messages.hex");
    return messages.at(name);
}

// Converters between Qt byte arrays and the byte vectors used by the fixtures and the engine side.
QByteArray toQ(const bytes_t& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }
bytes_t fromQ(const QByteArray& q) { return bytes_t(q.begin(), q.end()); }

class TssModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QCoreApplication needs argc and argv to stay valid while it exists, hence the statics.
        // The instance check makes later tests reuse the first application.
        static int argc = 1;
        static char name[] = "tssClientTest";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QObject::connect(&controller, &cq::remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(fromQ(m)); });
        cq::deviceInfoTss_t::registerKind();
        model = qobject_cast<cq::remoteTssDevice_t*>(controller.addDevice(port, "COM6", cq::deviceInfoTss_t::instance()));
        ASSERT_NE(model, nullptr) << "the registered kind builds its model";
        // Counts configUpdated signals. TssAnswers expects exactly one for a taken answer and none
        // otherwise.
        QObject::connect(model, &cq::remoteTssDevice_t::configUpdated, [this] { ++updates; });
    }
    cq::remoteController_t controller;
    cq::remoteTssDevice_t* model = nullptr;
    std::vector<bytes_t> sent;
    int updates = 0;
};
}

TEST(TssMessages, BothSidesWriteAndReadTheFixtureBytes)
{
    // The console and the engine's protocol library must encode the same settings to identical
    // fixture bytes, and the engine must decode the peak config back.
    cq::tssConfigMsg_t peak(cq::tssConfig_t{cq::reportPeak});
    EXPECT_EQ(fromQ(peak.toBytes()), golden("configPeak"));
    EXPECT_EQ(fromQ(cq::tssConfigMsg_t().toBytes()), golden("configDefault"));
    EXPECT_EQ(fromQ(cq::tssQueryMsg_t().toBytes()), golden("query"));

    vorn::tss_config_t engine;
    engine.mode = vorn::reportPeak;
    EXPECT_EQ(vorn::encodeMessage(engine), golden("configPeak"));
    vorn::tss_query_t query;
    // The query names the message it asks for, here the config.
    query.queried = vorn::tss_type_config;
    EXPECT_EQ(vorn::encodeMessage(query), golden("query"));

    vorn::msg_decoder_t ed(golden("configPeak"));
    vorn::tss_config_t back(ed);
    EXPECT_TRUE(ed.ok());
    EXPECT_EQ(back.mode, vorn::reportPeak);
}

struct answerCase {
    const char* fixture;
    bool taken;
    cq::dataReportMode_t mode;
};
class TssAnswers : public TssModel, public ::testing::WithParamInterface<answerCase> {};

// The engine's report carries its device identifier in the third word and is
// taken all the same; a mode outside 0 to 2 or a short body changes nothing.
TEST_P(TssAnswers, MirrorFollowsOnlyDecodedAnswers)
{
    // Every case starts with no config. A refused answer leaves config() at its default mode,
    // reportImmediate.
    const answerCase& c = GetParam();
    EXPECT_FALSE(model->configValid());
    ASSERT_TRUE(controller.deliverDeviceMessage(port, toQ(golden(c.fixture))));
    EXPECT_EQ(model->configValid(), c.taken);
    EXPECT_EQ(updates, c.taken ? 1 : 0);
    EXPECT_EQ(model->config().mode, c.mode);
}
INSTANTIATE_TEST_SUITE_P(, TssAnswers,
                         ::testing::Values(answerCase{"configPeak", true, cq::reportPeak},
                                           answerCase{"reportOfDevice7", true, cq::reportAverage},
                                           answerCase{"badMode", false, cq::reportImmediate},
                                           answerCase{"shortConfig", false, cq::reportImmediate}));

TEST_F(TssModel, RequestsLeaveTheMirrorAlone)
{
    model->queryConfig();
    // Both requests go out as fixture bytes, yet the mirror stays invalid because only an engine
    // answer sets it.
    model->setConfig(cq::tssConfig_t{cq::reportPeak});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], golden("query"));
    EXPECT_EQ(sent[1], golden("configPeak"));
    EXPECT_FALSE(model->configValid());
    EXPECT_EQ(cq::toString(cq::reportAverage), "Average");
    // A mode outside the known ones displays as Unknown.
    EXPECT_EQ(cq::toString(cq::dataReportMode_t(7)), "Unknown");
}

TEST_F(TssModel, AttitudeItemsSignalEveryReading)
{
    std::vector<float> rolls;
    QObject::connect(model, &cq::remoteDevice_t::rollUpdated, [&](float v) { rolls.push_back(v); });
    model->updateRoll(0.1f, 10.0);
    // A NaN reading still emits rollUpdated, which is why two signals are expected even though
    // only the first reading is finite.
    model->updateRoll(NAN, 11.0);
    ASSERT_EQ(rolls.size(), 2u);
    EXPECT_FLOAT_EQ(rolls[0], 0.1f);
    EXPECT_FALSE(model->roll().valid) << "a reading that is not finite leaves the item invalid";
}
