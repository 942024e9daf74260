// The TSS attitude display and report mode form on the real console TSS
// model, fed data items and engine messages under an injected clock.
#include <vorn-gui-tss1/tssGraphSet.h>
#include <vorn-gui-tss1/tssUiAttitude.h>
#include <vorn-gui-tss1/tssUiConfig.h>

#include <vorn-message-tss1/deviceInfoTss.h>
#include <vorn-message-tss1/remoteTssDevice.h>
#include <vorn-message-tss1/tssMessages.h>

#include <vorn-common-qt-gui1/deviceGraph.h>
#include <vorn-common-qt-gui1/heaveGraph.h>
#include <vorn-common-qt-gui1/pitchGraph.h>
#include <vorn-common-qt-gui1/rollGraph.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>

using namespace vorn_common_qt;
using namespace vorn_common_qt_gui;

namespace {
// Controller port the model is added on in SetUp; configure delivers on it and removeDevice takes
// it back, so all three uses must agree.
constexpr unsigned port = 5;

// Renders the widget to a PNG in a screenshots folder under the build tree, creating the folder
// first; the result of save is not checked, so a screenshot never fails a test.
void saveScreenshot(QWidget& w, const QString& name)
{
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    w.grab().save(dir + "/" + name + ".png");
}

// Finds a child QLabel by object name and returns its text; a missing label records a non-fatal
// failure naming it and yields an empty string, so the caller's EXPECT still runs and fails on the
// value.
QString label(QWidget& w, const char* name)
{
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l ? l->text() : QString();
}

// Each test gets a fresh controller holding one TSS model, a data clock pinned to the now field,
// and a list of every message the controller sends towards the device.
class TssWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // argc and argv are static because QApplication keeps referring to them after SetUp
        // returns; the application is built by the first test and reused by the rest.
        static int argc = 1;
        static char name[] = "tssWidgetsTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // The clock reads now through this, so moving now ages stored readings without real time
        // passing; TearDown clears it so no later code calls into a destroyed fixture.
        setDataClock([this] { return now; });
        // Records outgoing device messages in send order; the port argument is dropped since only
        // one device exists.
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(m); });
        // The TSS kind is registered before the device is added; if addDevice does not give a
        // remoteTssDevice_t the cast yields null and the test stops here.
        deviceInfoTss_t::registerKind();
        model = qobject_cast<remoteTssDevice_t*>(controller.addDevice(port, "COM5", deviceInfoTss_t::instance()));
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override { setDataClock({}); }

    void configure(int modeByte)
    {
        // Built by hand so that a mode the model never produces itself can be sent.
        QByteArray m = tssConfigMsg_t().toBytes();
        // The mode is taken to be the last byte of the serialized message; the tests send 0 and 2,
        // which the form shows as Immediate and Peak.
        m[m.size() - 1] = char(modeByte);
        controller.deliverDeviceMessage(port, m);
    }
    // Decodes every recorded message and keeps those with the given id, in send order; the config
    // test uses 2 for configuration messages and 1 for queries.
    std::vector<msgDecoder_t> sentWithId(uint32_t id)
    {
        std::vector<msgDecoder_t> out;
        for (const QByteArray& b : sent) {
            msgDecoder_t dec(b);
            if (dec.id() == id)
                out.push_back(dec);
        }
        return out;
    }

    // Clock time in seconds; tests move it forward by 2, 0.5 or 1 s steps, so only its differences
    // matter.
    double now = 2000.0;
    remoteController_t controller;
    remoteTssDevice_t* model = nullptr;
    std::vector<QByteArray> sent;
};
}

// 0.1 rad = 5.7296 deg (python3 -c "import math;print(math.degrees(0.1))"), shown 5.73.
TEST_F(TssWidgets, AttitudeShowsDegreesAndDropsStaleValues)
{
    // Before any update every label shows NoDataString; -0.05 rad is -2.8648 deg, shown -2.86,
    // while heave is not converted and shows 1.25 as given.
    tssUiAttitude_t w(model);
    EXPECT_EQ(label(w, "rollLabel"), NoDataString);
    model->updateRoll(0.1f, now);
    model->updatePitch(-0.05f, now);
    model->updateHeave(1.25f, now);
    EXPECT_EQ(label(w, "rollLabel"), "5.73");
    EXPECT_EQ(label(w, "pitchLabel"), "-2.86");
    EXPECT_EQ(label(w, "heaveLabel"), "1.25");
    saveScreenshot(w, "tss-attitude");

    now += 2.0;
    // ageData is called by name through the meta-object, so the test chooses when ageing runs
    // instead of a timer.
    QMetaObject::invokeMethod(&w, "ageData");
    EXPECT_EQ(label(w, "heaveLabel"), "1.25") << "2 s old is still shown";
    // Roll is refreshed here, so after the next 0.5 s heave is 2.5 s old and cleared while roll,
    // 0.5 s old, shows 0.2 rad = 11.459 deg as 11.46; the age limit therefore lies above 2 s and
    // at most 2.5 s.
    model->updateRoll(0.2f, now);
    now += 0.5;
    QMetaObject::invokeMethod(&w, "ageData");
    EXPECT_EQ(label(w, "heaveLabel"), NoDataString);
    EXPECT_EQ(label(w, "rollLabel"), "11.46");

    // A reading that is not finite shows no data at once.
    model->updatePitch(NAN, now);
    EXPECT_EQ(label(w, "pitchLabel"), NoDataString);
    model->updateHeave(INFINITY, now);
    EXPECT_EQ(label(w, "heaveLabel"), NoDataString);

    // Removing the device clears the display, and a later ageData must still run with no model
    // behind the widget.
    ASSERT_TRUE(controller.removeDevice(port));
    EXPECT_EQ(label(w, "rollLabel"), NoDataString);
    QMetaObject::invokeMethod(&w, "ageData");
}

TEST_F(TssWidgets, ConfigSelectsModeOnceAndSendsTheChoice)
{
    // The form stays disabled and shows no mode until the device has reported a configuration.
    tssUiConfig_t w(model);
    auto* combo = w.findChild<QComboBox*>("reportModeCombo");
    auto* box = w.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(combo && box);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(label(w, "reportModeLabel"), NoDataString);

    configure(2);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(combo->currentText(), "Peak");
    EXPECT_EQ(label(w, "reportModeLabel"), "Peak");
    saveScreenshot(w, "tss-config");

    // The operator picks index 1 (Average) before a new report of mode 0 arrives; the report
    // updates only the label.
    combo->setCurrentIndex(1);
    configure(0);
    EXPECT_EQ(label(w, "reportModeLabel"), "Immediate");
    EXPECT_EQ(combo->currentText(), "Average") << "the operator's choice survives a later configuration";

    // Apply sends exactly one configuration carrying the combo's choice, reportAverage, not the
    // device's last reported mode.
    box->button(QDialogButtonBox::Apply)->click();
    auto configs = sentWithId(2);
    ASSERT_EQ(configs.size(), 1u);
    tssConfigMsg_t m(configs[0]);
    EXPECT_EQ(m.config.mode, reportAverage);

    // Query sends one message whose queried field is 2, the same id the configuration messages
    // carry.
    w.findChild<QPushButton*>("Query")->click();
    auto queries = sentWithId(1);
    ASSERT_EQ(queries.size(), 1u);
    tssQueryMsg_t q(queries[0]);
    EXPECT_EQ(q.queried, 2);

    // Reset puts the combo back to the device's last reported mode, Immediate.
    box->button(QDialogButtonBox::Reset)->click();
    EXPECT_EQ(combo->currentText(), "Immediate");
}

TEST_F(TssWidgets, ApplyWithoutAModeShowsTheMessageAndSendsNothing)
{
    // The configuration is delivered before the form exists, so the form must take up a mode the
    // model already holds.
    configure(1);
    tssUiConfig_t w(model);
    w.findChild<QComboBox*>("reportModeCombo")->setCurrentIndex(-1);
    QString shown;
    // Apply opens a modal message box and blocks in its event loop; this zero-delay timer fires
    // inside that loop, reads the text and closes the box so click can return.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    w.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply)->click();
    EXPECT_EQ(shown, "Must select a valid mode");
    EXPECT_TRUE(sentWithId(2).empty());
}

TEST_F(TssWidgets, GraphSetHoldsRollPitchHeaveAndGraphsAnHour)
{
    // The set holds exactly three graphs, in the order roll, pitch, heave.
    tssGraphSet_t set;
    const auto& graphs = set.graphs();
    ASSERT_EQ(graphs.size(), 3);
    EXPECT_NE(qobject_cast<rollGraph_t*>(graphs[0]), nullptr);
    EXPECT_NE(qobject_cast<pitchGraph_t*>(graphs[1]), nullptr);
    EXPECT_NE(qobject_cast<heaveGraph_t*>(graphs[2]), nullptr);

    set.setDevice(model);
    // 3600 one-second steps; updates stop for i from 1501 to 2100 (600 steps), yet sample runs on
    // every step, so each graph still counts 3600 samples.
    for (int i = 0; i < 3600; ++i, now += 1.0) {
        // A ten-minute gap in the middle: the sensor fell silent.
        if (i < 1500 || i > 2100) {
            model->updateRoll(float(0.05 * std::sin(i * 0.02)), now);
            model->updatePitch(float(0.02 * std::cos(i * 0.013)), now);
            model->updateHeave(float(0.8 * std::sin(i * 0.05)), now);
        }
        set.sample(now);
    }
    for (const deviceGraph_t* g : graphs)
        EXPECT_EQ(g->sampleCount(), 3600);
    // Roll peaks at 0.05 rad = 2.865 deg (python3 -c "import math;print(math.degrees(0.05))"):
    // the automatic range stays symmetric and holds it.
    double lo = 0, hi = 0;
    // range writes the current axis limits into lo and hi.
    graphs[0]->range(lo, hi);
    EXPECT_GE(hi, 2.86);
    EXPECT_DOUBLE_EQ(lo, -hi);
    set.resize(900, 600);
    saveScreenshot(set, "tss-graphs");

    // The device goes away: the set keeps sampling, as gaps.
    ASSERT_TRUE(controller.removeDevice(port));
    // After removal the set reports no device and sample still runs without one.
    set.sample(now);
    EXPECT_EQ(set.device(), nullptr);
}
