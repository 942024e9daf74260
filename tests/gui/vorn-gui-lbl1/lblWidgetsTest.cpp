// The LBL coordinate system form and status display on the real console LBL
// model, fed engine messages and target items under an injected clock.
#include <vorn-gui-lbl1/lblUiConfig.h>
#include <vorn-gui-lbl1/lblUiStatus.h>

#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-lbl1/lblMessages.h>
#include <vorn-message-lbl1/remoteLblDevice.h>

#include <lxgeodesy-gui1/coordSystemSelector.h>
#include <vorn-common-qt-gui1/messageLights.h>
#include <vorn-common-qt-gui1/targetPositionSummaryWidget.h>
#include <vorn-common-qt-gui1/targetStatusSummaryWidget.h>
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
#include <QPushButton>

using namespace vorn_common_qt;
using namespace vorn_common_qt_gui;
using lxgeodesy::coordSystemIdentifier_t;
using lxgeodesy::gui::coordSystemSelector_t;

namespace {
// The port the LBL model is added on; engine messages are delivered to it and its outgoing
// messages are recorded.
constexpr unsigned port = 8;

// Writes the widget's image as a PNG under the build directory's screenshots folder; mkpath
// creates any missing folders.
void saveScreenshot(QWidget& w, const QString& name)
{
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    w.grab().save(dir + "/" + name + ".png");
}

QLabel* label(QWidget& w, const char* name)
{
    // A missing label is recorded as a failure with its name, and the null pointer is still
    // returned.
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(l, nullptr) << name;
    return l;
}

class LblWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QApplication keeps the argc and argv it is given, so they are static. One application is
        // made per process and reused by later tests.
        static int argc = 1;
        static char name[] = "lblWidgetsTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // Data times are read from now, so ages are measured against 3000 and tests move time by
        // changing now.
        setDataClock([this] { return now; });
        // Every message the controller sends to a device is kept in order, for sentWithId to
        // search.
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(m); });
        // The LBL kind is registered before addDevice. qobject_cast gives null if the controller
        // made some other model, and the ASSERT then stops the test.
        deviceInfoLbl_t::registerKind();
        model = qobject_cast<remoteLblDevice_t*>(controller.addDevice(port, "COM8", deviceInfoLbl_t::instance()));
        ASSERT_NE(model, nullptr);
    }
    // The clock is reset to empty so that nothing calls back into the destroyed fixture.
    void TearDown() override { setDataClock({}); }

    void engineAnswers(const char* datum, const char* zone)
    {
        // Builds the coordinate-system message the engine would send for this datum and zone, and
        // delivers it as if received on the port. Either step failing stops the test.
        lblCoordSysMsg_t m;
        ASSERT_TRUE(lblCoordSys_t::fromCoordSysId(coordSysId_t(datum, zone), m.coordSys));
        ASSERT_TRUE(controller.deliverDeviceMessage(port, m.toBytes()));
    }
    std::vector<msgDecoder_t> sentWithId(uint32_t id)
    {
        // Decodes every recorded message and keeps those with the given id. The tests decode id 2
        // as a coordinate-system message and id 1 as a query.
        std::vector<msgDecoder_t> out;
        for (const QByteArray& b : sent) {
            msgDecoder_t dec(b);
            if (dec.id() == id)
                out.push_back(dec);
        }
        return out;
    }
    void click(QWidget& w, QDialogButtonBox::StandardButton which)
    {
        // Presses one standard button of the widget's button box named "buttonBox".
        w.findChild<QDialogButtonBox*>("buttonBox")->button(which)->click();
    }

    double now = 3000.0;
    remoteController_t controller;
    remoteLblDevice_t* model = nullptr;
    std::vector<QByteArray> sent;
};
}

TEST_F(LblWidgets, NewConfigShowsNoDataAndThePreselectedSystem)
{
    lblUiConfig_t w(model);
    EXPECT_TRUE(w.isEnabled());
    // Before any engine answer, the current system label reads no data.
    EXPECT_EQ(label(w, "coordSysLabel")->text(), NoDataString);
    auto* selector = w.findChild<coordSystemSelector_t*>("coordSysSelector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->type(), coordSystemSelector_t::projectedSystems);
    EXPECT_EQ(selector->coordSystemId(), coordSystemIdentifier_t("wgs84", "utm_15n", -1.0));
    // Only projected systems are listed, so the geographic zone "ll" is absent from the zone
    // combo.
    EXPECT_EQ(selector->zoneCombo()->findText("ll"), -1) << "type 1 offers projected systems only";
    EXPECT_EQ(label(w, "messageLabel")->text(), "");
    saveScreenshot(w, "lbl-config");
}

TEST_F(LblWidgets, ApplySendsTheChoiceAndTheLabelWaitsForTheAnswer)
{
    lblUiConfig_t w(model);
    auto* selector = w.findChild<coordSystemSelector_t*>("coordSysSelector");
    selector->selectCoordSystem(coordSystemIdentifier_t("ED50", "utm_31n", -1.0));
    click(w, QDialogButtonBox::Apply);
    // Apply sends exactly one coordinate-system message, which decodes back to the chosen datum
    // and zone.
    auto sets = sentWithId(2);
    ASSERT_EQ(sets.size(), 1u);
    lblCoordSysMsg_t m(sets[0]);
    EXPECT_EQ(m.coordSys.toCoordSysId(), coordSysId_t("ED50", "utm_31n"));
    EXPECT_EQ(label(w, "coordSysLabel")->text(), NoDataString) << "nothing changes before the engine answers";

    engineAnswers("ED50", "utm_31n");
    EXPECT_EQ(label(w, "coordSysLabel")->text(), "ED50 / UTM zone 31N");

    // Every valid answer moves the selector, replacing an unsent choice.
    selector->selectCoordSystem(coordSystemIdentifier_t("WGS84", "utm_15n", -1.0));
    // An answer from the engine overrides a choice the user has not sent.
    engineAnswers("NAD83", "utm_14n");
    EXPECT_EQ(selector->coordSystemId(), coordSystemIdentifier_t("NAD83", "utm_14n", -1.0));
    EXPECT_EQ(label(w, "coordSysLabel")->text(), "NAD83 / UTM zone 14N");

    selector->selectCoordSystem(coordSystemIdentifier_t("WGS84", "utm_15n", -1.0));
    // Reset puts the selector back to the last system the engine answered, not the unsent choice.
    click(w, QDialogButtonBox::Reset);
    EXPECT_EQ(selector->coordSystemId(), coordSystemIdentifier_t("NAD83", "utm_14n", -1.0));

    w.findChild<QPushButton*>("Query")->click();
    auto queries = sentWithId(1);
    ASSERT_EQ(queries.size(), 1u);
    // Query sends one message asking for id 2, the coordinate-system message.
    EXPECT_EQ(lblQueryMsg_t(queries[0]).queried, 2);
}

TEST_F(LblWidgets, ApplyWithoutAValidChoiceShowsTheMessageAndSendsNothing)
{
    lblUiConfig_t w(model);
    auto* selector = w.findChild<coordSystemSelector_t*>("coordSysSelector");
    // An index of -1 leaves no datum chosen; Apply shows the message and sends nothing.
    selector->datumCombo()->setCurrentIndex(-1);
    click(w, QDialogButtonBox::Apply);
    EXPECT_EQ(label(w, "messageLabel")->text(), "No valid coordinate system selected");
    EXPECT_TRUE(sent.empty());

    // A system the engine cannot keep (geographic) is refused the same way.
    selector->showType(coordSystemSelector_t::allSystems);
    selector->selectCoordSystem(coordSystemIdentifier_t("WGS84", "ll", -1.0));
    click(w, QDialogButtonBox::Apply);
    EXPECT_EQ(label(w, "messageLabel")->text(), "No valid coordinate system selected");
    EXPECT_TRUE(sent.empty());

    // A valid choice clears the message and sends one coordinate-system message.
    selector->selectCoordSystem(coordSystemIdentifier_t("WGS84", "utm_15n", -1.0));
    click(w, QDialogButtonBox::Apply);
    EXPECT_EQ(label(w, "messageLabel")->text(), "") << "a valid choice clears the message";
    EXPECT_EQ(sentWithId(2).size(), 1u);
}

TEST_F(LblWidgets, StatusLightsAndTargetSummaries)
{
    lblUiStatus_t w(model);
    messageLights_t* lights = w.lights();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->parent(), &w);
    // The lights are the widget's three labels, in a fixed order.
    EXPECT_EQ(lights->light(0), label(w, "atsAsciiLightLabel"));
    EXPECT_EQ(lights->light(1), label(w, "psimLbpLightLabel"));
    EXPECT_EQ(lights->light(2), label(w, "otherNmeaLightLabel"));
    EXPECT_EQ(label(w, "psimLbpTitleLabel")->text(), "PSIMLBP");
    for (unsigned id = 0; id < 3; ++id)
        EXPECT_EQ(lights->light(id)->text(), messageLights_t::unlitText);

    // Lit while the kind was received within 2 s.
    lights->setReceptionTime(1, now - 1.0);
    lights->setReceptionTime(2, now - 2.5);
    lights->refresh(now);
    EXPECT_EQ(lights->light(0)->text(), messageLights_t::unlitText);
    EXPECT_EQ(lights->light(1)->text(), messageLights_t::litText);
    EXPECT_EQ(lights->light(2)->text(), messageLights_t::unlitText);

    // Two transponders; the second falls silent. Names stay plain text.
    model->updateTargetCardinalOffsets("<b>T1</b>", 12.5, -3.25, now);
    model->updateTargetRangeBearing("<b>T1</b>", 12.92, 2.887, now);
    model->updateTargetCardinalOffsets("T2", -40.0, 7.5, now - 5.0);
    // The update slot is invoked by name instead of waiting for the widget's timer.
    QMetaObject::invokeMethod(&w, "update");
    auto* pos = w.findChild<targetPositionSummaryWidget_t*>("posSummaryWidget");
    auto* status = w.findChild<targetStatusSummaryWidget_t*>("statusSummaryWidget");
    ASSERT_TRUE(pos && status);
    ASSERT_EQ(pos->topLevelItemCount(), 2);
    EXPECT_EQ(pos->topLevelItem(0)->text(0), "<b>T1</b>");
    // Offsets are shown with 2 decimals, and the bearing is shown in degrees.
    EXPECT_EQ(pos->topLevelItem(0)->text(1), "12.50");
    EXPECT_EQ(pos->topLevelItem(0)->text(2), "-3.25");
    // 2.887 rad = 165.41 deg (python3 -c "import math;print(math.degrees(2.887))").
    EXPECT_EQ(pos->topLevelItem(0)->text(4), "165.41");
    // T2's only report is 5 s older than now. Its position shows no data, and its status is stale
    // with an age of 5.0.
    EXPECT_EQ(pos->topLevelItem(1)->text(1), NoDataString) << "5 s old";
    EXPECT_EQ(pos->topLevelItem(1)->text(3), NoDataString) << "never reported";
    ASSERT_EQ(status->topLevelItemCount(), 2);
    EXPECT_EQ(status->topLevelItem(0)->text(1), targetStatusSummaryWidget_t::okText);
    EXPECT_EQ(status->topLevelItem(1)->text(1), targetStatusSummaryWidget_t::staleText);
    EXPECT_EQ(status->topLevelItem(1)->text(3), "5.0");
    w.resize(900, 420);
    saveScreenshot(w, "lbl-status");

    // After the device is removed, update empties the position list, and a refresh leaves light 1
    // unlit.
    ASSERT_TRUE(controller.removeDevice(port));
    QMetaObject::invokeMethod(&w, "update");
    EXPECT_EQ(pos->topLevelItemCount(), 0);
    lights->refresh(now);
    EXPECT_EQ(lights->light(1)->text(), messageLights_t::unlitText);
}

TEST_F(LblWidgets, ConfigOutlivesItsModel)
{
    // The answer arrives before the widget exists, and the widget shows it as soon as it is built.
    engineAnswers("WGS84", "utm_15n");
    lblUiConfig_t w(model);
    EXPECT_EQ(label(w, "coordSysLabel")->text(), "WGS84 / UTM zone 15N");
    ASSERT_TRUE(controller.removeDevice(port));
    // With the model gone, the label shows no data, and neither Apply nor Query sends anything.
    EXPECT_EQ(label(w, "coordSysLabel")->text(), NoDataString);
    click(w, QDialogButtonBox::Apply);
    w.findChild<QPushButton*>("Query")->click();
    EXPECT_TRUE(sent.empty());
}
