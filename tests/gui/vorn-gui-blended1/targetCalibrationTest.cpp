// Target calibration through the target editor, on the real calibrator:
// scripted blended positions and range/bearing fixes of a USBL device, the
// data clock and the dialog's monotonic clock injected. Expected samples are
// hand calculations on the fixture's flat plane (sensor = blended point +
// lever arm turned by the heading; target = sensor + range along heading +
// bearing).
#include "dialogTestSupport.h"

#include <vorn-gui-blended1/positionTargetCalibConfigDialog.h>
#include <vorn-gui-blended1/positionTargetCalibDialog.h>
#include <vorn-gui-blended1/positionTargetConfigWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/positionBlender.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace blendedTest;

namespace {

// The port the USBL sensor is added on and that the editor calibrates against; fixes are fed to
// the device on this port.
constexpr uint8_t sensorPort = 4;

// The fixture's plane whose shift into the display datum fails on demand.
class displayFailingPlane_t : public planeConverter_t {
public:
    // When a test sets this, every conversion to the display datum fails and leaves out as a
    // default position.
    bool failDisplay = false;
    // Without a forced failure, the call goes to the fixture's plane unchanged.
    bool standard2display(const position_t& in, position_t& out) const override {
        if (failDisplay) {
            out = position_t();
            return false;
        }
        return planeConverter_t::standard2display(in, out);
    }
};

// Adds a USBL sensor next to the base fixture's blended device and builds a target editor on that
// device. The setup and run dialogs are taken from the editor. The run dialog's clock reads
// monotonic, which tests move by hand.
class TargetCalibration : public blendedFixture_t {
protected:
    remoteDevice_t* sensor = nullptr;
    std::unique_ptr<positionTargetConfigWidget_t> editor;
    positionTargetCalibConfigDialog_t* setup = nullptr;
    positionTargetCalibDialog_t* run = nullptr;
    // The value the run dialog's clock returns; elapsed time is the difference from its value at
    // the start, so 50 shows as 0:00:00.
    double monotonic = 50.0;
    // The blended solution each fix is given: plane coordinates and a heading in radians.
    double blendedX = 1000.0, blendedY = 2000.0, heading = 0.3;

    void SetUp() override {
        blendedFixture_t::SetUp();
        deviceInfo_t usbl;
        usbl.typeName = usbl.deviceName = "usbl";
        // The display name carries markup and an ampersand, so the tests can check that labels
        // show it literally.
        usbl.displayName = "USBL <b>A&B</b>";
        sensor = controller.addDevice(sensorPort, "COM4", usbl);
        editor = std::make_unique<positionTargetConfigWidget_t>();
        editor->setDevice(dev);
        setup = editor->calibConfigDialog();
        run = editor->calibDialog();
        run->setClock([this] { return monotonic; });
    }
    void TearDown() override {
        // The editor is destroyed before the base teardown, in the reverse of the order SetUp
        // built things.
        editor.reset();
        blendedFixture_t::TearDown();
    }
    // position_t takes y before x here. Roll and pitch are zero, so only the heading turns the
    // lever arm, and all four values share time t.
    void blendedAt(double t) {
        dev->updateDataPosition(position_t(blendedY, blendedX), t);
        dev->updateRoll(0.0f, t);
        dev->updatePitch(0.0f, t);
        dev->updateHeading(float(heading), t);
    }
    // Each fix is one second after the last. The blended solution at that time goes in first, then
    // T1's range and bearing; if the sensor refuses the fix, the test stops.
    void fix(double range, double bearing) {
        now += 1.0;
        blendedAt(now);
        ASSERT_TRUE(sensor->updateTargetRangeBearing("T1", range, bearing, now));
    }
    // The heading is rounded through float as blendedAt sends it. The lever arm (1, 2) is turned
    // by h, and the target lies range along h + bearing; z plays no part on the flat plane. For h
    // = 0, range 100 and bearing 0.5, the sensor is at (1001, 2002) and the target at about
    // (1048.94, 2089.76).
    void expectedSample(double range, double bearing, double& x, double& y) const {
        const double h = double(float(heading));
        const double sx = blendedX + 1.0 * std::cos(h) + 2.0 * std::sin(h);
        const double sy = blendedY - 1.0 * std::sin(h) + 2.0 * std::cos(h);
        x = sx + range * std::sin(h + bearing);
        y = sy + range * std::cos(h + bearing);
    }
    QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }
    // The editor named T1 asks for a survey by the sensor with lever arm (1, 2, -3).
    void openSetup() {
        // configureCalibration takes the target name from the editor's name edit, so the name is
        // set first; the setup then shows T1.
        child<QLineEdit>(*editor, "nameLineEdit")->setText("T1");
        editor->configureCalibration(sensorPort, xyz_t(1.0, 2.0, -3.0));
    }
};

TEST_F(TargetCalibration, SetupChecksInOrderAndShowsNamesAsText) {
    // A GPS source must exist before the setup opens; the test below shows the refusal without
    // one.
    gpsSource(1, 3);
    // Before any configuration the setup has no device, so its label reads "No Data".
    EXPECT_EQ(label(*setup, "deviceNameLabel"), "No Data");
    EXPECT_EQ(child<QComboBox>(*setup, "filterSampleCountCombo")->currentText(), "Yes");
    EXPECT_TRUE(child<QLineEdit>(*setup, "maxStdDevLineEdit")->isEnabled());

    // Port 255 and an empty name: both lines, in order, in one report.
    vorn_common_qt::blendedPositionTargetCalibConfig_t empty;
    // A default config has port 255 and an empty name. Both errors come in one report, one per
    // line, in the order checked.
    setup->setConfig(empty);
    EXPECT_EQ(reported([&] { setup->startButton()->click(); }), "No source device selected\nTarget name is empty");

    openSetup();
    ASSERT_TRUE(setup->isVisible());
    // The label shows the port name with the display name in parentheses. Plain text format keeps
    // the markup as characters.
    EXPECT_EQ(label(*setup, "deviceNameLabel"), "COM4 (USBL <b>A&B</b>)");
    EXPECT_EQ(child<QLabel>(*setup, "deviceNameLabel")->textFormat(), Qt::PlainText);
    EXPECT_EQ(label(*setup, "targetNameLabel"), "T1");
    // "00.0" parses to zero, which fails the > 0 rule. Starting is refused, and the run dialog
    // stays hidden.
    child<QLineEdit>(*setup, "maxStdDevLineEdit")->setText("00.0");
    EXPECT_EQ(reported([&] { setup->startButton()->click(); }), "Maximum std. deviation must be > 0");
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(run->isVisible());

    // A filter off: its edit is disabled and not read; the run shows "N/A".
    child<QComboBox>(*setup, "filterStdDevCombo")->setCurrentIndex(0);
    // With the deviation filter off, its edit is disabled, so the bad "00.0" left in it is no
    // longer checked.
    EXPECT_FALSE(child<QLineEdit>(*setup, "maxStdDevLineEdit")->isEnabled());
    // Leading zeros are accepted: "0003" is read as 3.
    child<QLineEdit>(*setup, "minSampleCountLineEdit")->setText("0003");
    // An empty report means the start went through, the config was taken and the run dialog
    // opened.
    EXPECT_EQ(reported([&] { setup->startButton()->click(); }), "");
    EXPECT_FALSE(setup->config().filterByStdDev);
    EXPECT_EQ(setup->config().minSampleCount, 3u);
    ASSERT_TRUE(run->isVisible());
    EXPECT_EQ(label(*run, "maxStdDevLabel"), "N/A");
    EXPECT_EQ(label(*run, "minSampleCountLabel"), "3");
    EXPECT_EQ(label(*run, "deviceNameLabel"), "COM4 (USBL <b>A&B</b>)");
    EXPECT_EQ(child<QLabel>(*run, "targetNameLabel")->textFormat(), Qt::PlainText);
    setup->show();
    screenshot(*setup, "target-calibration-setup");
}

TEST_F(TargetCalibration, CalibrationRequiresAGpsSource) {
    child<QLineEdit>(*editor, "nameLineEdit")->setText("T1");
    // Without a GPS source the editor refuses to calibrate and reports why; the setup is never
    // shown.
    const QString why = reported([&] { editor->configureCalibration(sensorPort, xyz_t()); });
    EXPECT_EQ(why, "The blended solution requires at least one other fully configured position source (e.g. GPS) "
                   "in order to calibrate a target");
    EXPECT_FALSE(setup->isVisible());
}

TEST_F(TargetCalibration, SurveyResetCancelAndAccept) {
    gpsSource(1, 3);
    openSetup();
    child<QLineEdit>(*setup, "minSampleCountLineEdit")->setText("0003");
    setup->startButton()->click();
    ASSERT_TRUE(run->isVisible());
    // A fresh run shows zero time and zero samples. Accept stays disabled until the minimum of 3
    // samples set above is reached.
    EXPECT_EQ(label(*run, "elapsedTimeLabel"), "0:00:00");
    EXPECT_EQ(label(*run, "sampleCountLabel"), "0");
    EXPECT_FALSE(run->acceptButton()->isEnabled());

    fix(100.0, 0.5);
    // 3725 s is 1 h 2 min 5 s, hence "1:02:05". The slot is invoked by name, so nothing waits on a
    // timer.
    monotonic += 3725.0;
    QMetaObject::invokeMethod(run, "updateElapsedTime");
    EXPECT_EQ(label(*run, "elapsedTimeLabel"), "1:02:05");
    EXPECT_EQ(label(*run, "sampleCountLabel"), "1");

    // Reset starts again at 0:00:00 with no samples and no events.
    run->resetButton()->click();
    EXPECT_EQ(label(*run, "elapsedTimeLabel"), "0:00:00");
    EXPECT_EQ(label(*run, "sampleCountLabel"), "0");
    EXPECT_EQ(child<QPlainTextEdit>(*run, "eventTextEdit")->toPlainText(), "");

    // The three samples at bearing 0.5 are averaged by adding each one divided by 3. Accept is
    // checked as disabled before each fix, so it turns on only with the third.
    const double ranges[] = {100.0, 101.0, 99.5};
    double mx = 0, my = 0;
    for (double r : ranges) {
        EXPECT_FALSE(run->acceptButton()->isEnabled());
        fix(r, 0.5);
        double x = 0, y = 0;
        expectedSample(r, 0.5, x, y);
        mx += x / 3.0;
        my += y / 3.0;
    }
    EXPECT_EQ(label(*run, "sampleCountLabel"), "3");
    // The run shows the mean plane coordinates with 2 decimals.
    EXPECT_EQ(label(*run, "xLabel"), QString::number(mx, 'f', 2));
    EXPECT_EQ(label(*run, "yLabel"), QString::number(my, 'f', 2));
    EXPECT_TRUE(run->acceptButton()->isEnabled());
    run->resize(531, 462);
    screenshot(*run, "target-calibration-run");

    // Cancel stops sampling; the labels keep their values.
    child<QDialogButtonBox>(*run, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    // After Cancel, a further fix is not counted, but the calibrator is kept with its 3 samples.
    fix(150.0, 0.5);
    EXPECT_EQ(label(*run, "sampleCountLabel"), "3");
    ASSERT_NE(run->calibrator(), nullptr);
    EXPECT_EQ(run->calibrator()->state().sampleCount, 3u);

    // Accept gives the name, the standard-datum mean and the deviation;
    // the editor shows them (the plane's display datum is its standard one).
    const blendedPositionTargetCalibState_t state = run->calibrator()->state();
    // The mean's longitude matches the plane x and its latitude the plane y.
    EXPECT_NEAR(state.meanLongitude, mx, 1e-9);
    EXPECT_NEAR(state.meanLatitude, my, 1e-9);
    run->acceptButton()->click();
    // Accept drops the calibrator. The target config takes the name, the mean latitude and
    // longitude, and the deviation narrowed to float as its accuracy.
    EXPECT_EQ(run->calibrator(), nullptr);
    EXPECT_EQ(run->targetConfig().name, "T1");
    EXPECT_EQ(run->targetConfig().latitude, state.meanLatitude);
    EXPECT_EQ(run->targetConfig().longitude, state.meanLongitude);
    EXPECT_EQ(run->targetConfig().accuracy, float(state.stdDev));
    EXPECT_EQ(child<QLineEdit>(*editor, "nameLineEdit")->text(), "T1");
    vorn_common_qt_gui::errorText_t errors;
    blendedPositionTargetConfig_t shown;
    // getConfig reads the editor's fields back; on failure the collected error text is printed.
    ASSERT_TRUE(editor->getConfig(shown, errors)) << errors.text().toStdString();
    EXPECT_EQ(shown.latitude, state.meanLatitude);   // unedited: passed through
    EXPECT_EQ(shown.longitude, state.meanLongitude);
    EXPECT_NEAR(shown.accuracy, state.stdDev, 0.005);   // shown with 2 decimals
}

// However the run window is dismissed (Cancel, Escape, its title-bar close
// button), the survey stops and the target is back in the position blend.
struct dismissCase {
    const char* how;
    // Closes the run window in one way; how also names the test instance.
    void (*dismiss)(positionTargetCalibDialog_t& run);
};
class TargetCalibrationDismissed : public TargetCalibration, public ::testing::WithParamInterface<dismissCase> {};

TEST_P(TargetCalibrationDismissed, StopsTheSurveyAndReturnsTheTarget) {
    gpsSource(1, 3);
    // Puts T1 into the blend as a target of the sensor's source, so the test can watch it leave
    // during the survey and come back.
    usblSource(2, sensorPort, 7, "T1");
    const blendedPositionTarget_t* t1 = dev->positionBlender()->sourceForPort(sensorPort)->targetForName("T1");
    ASSERT_NE(t1, nullptr);

    openSetup();
    setup->startButton()->click();
    ASSERT_TRUE(run->isVisible());
    // While the survey runs, T1 is flagged as calibrating.
    EXPECT_TRUE(t1->isCalibrating()) << "a surveyed target gives no input";
    fix(100.0, 0.5);
    ASSERT_EQ(run->calibrator()->state().sampleCount, 1u);

    GetParam().dismiss(*run);
    EXPECT_FALSE(run->isVisible());
    EXPECT_FALSE(t1->isCalibrating());
    // A fix after dismissal is not counted, and the calibrator stays with its one sample, unlike
    // Accept, which drops it.
    fix(101.0, 0.5);
    EXPECT_EQ(run->calibrator()->state().sampleCount, 1u);
    EXPECT_EQ(label(*run, "sampleCountLabel"), "1");
    monotonic += 10.0;
    // qWait runs the event loop for 600 ms. The label still reads 0:00:00 although the clock moved
    // 10 s, so no display refresh happened after dismissal.
    QTest::qWait(600);   // a running display timer would have shown the ten seconds
    EXPECT_EQ(label(*run, "elapsedTimeLabel"), "0:00:00");
}

INSTANTIATE_TEST_SUITE_P(, TargetCalibrationDismissed, ::testing::Values(
    dismissCase{"Cancel", [](positionTargetCalibDialog_t& run) {
        child<QDialogButtonBox>(run, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }},
    dismissCase{"Escape", [](positionTargetCalibDialog_t& run) { QTest::keyClick(&run, Qt::Key_Escape); }},
    dismissCase{"TitleBarClose", [](positionTargetCalibDialog_t& run) { run.close(); }}),
    [](const ::testing::TestParamInfo<dismissCase>& info) { return std::string(info.param.how); });

// A failing datum conversion is one event per failure streak, not one per sample.
TEST_F(TargetCalibration, ConversionFailureLoggedOncePerStreak) {
    displayFailingPlane_t failing;
    // The failing plane replaces the fixture's converter before any source or setup exists. It is
    // put back at the end because the local object dies with the test.
    controller.setCoordConverter(&failing);
    gpsSource(1, 3);
    openSetup();
    setup->startButton()->click();
    failing.failDisplay = true;
    // Three failures in a row log one event, and the latitude label falls back to "No Data".
    fix(100.0, 0.5);
    fix(100.0, 0.5);
    fix(100.0, 0.5);
    QStringList events = child<QPlainTextEdit>(*run, "eventTextEdit")->toPlainText().split('\n');
    EXPECT_EQ(events.filter("Failed to convert lat/lon to display CS").size(), 1) << events.join('|').toStdString();
    EXPECT_EQ(label(*run, "latLabel"), "No Data");
    failing.failDisplay = false;   // a success ends the streak
    // One success ends the streak, so the next failure logs again, for two events in all.
    fix(100.0, 0.5);
    failing.failDisplay = true;
    fix(100.0, 0.5);
    events = child<QPlainTextEdit>(*run, "eventTextEdit")->toPlainText().split('\n');
    EXPECT_EQ(events.filter("Failed to convert lat/lon to display CS").size(), 2);
    // The run is rejected before the fixture's converter is restored.
    run->reject();
    controller.setCoordConverter(&plane);
}

TEST_F(TargetCalibration, WithoutADeviceNothingRunsAndAGoneDeviceStopsIt) {
    // A dialog not made by an editor has no device. Setting a config makes no calibrator, Reset
    // does not make one, and Accept leaves the dialog rejected.
    positionTargetCalibDialog_t lone;
    vorn_common_qt::blendedPositionTargetCalibConfig_t c;
    c.sourcePort = sensorPort;
    c.targetName = "T1";
    lone.setConfig(c);
    EXPECT_EQ(lone.calibrator(), nullptr);
    lone.resetButton()->click();
    EXPECT_EQ(lone.calibrator(), nullptr);
    lone.acceptButton()->click();
    EXPECT_EQ(lone.result(), QDialog::Rejected);

    gpsSource(1, 3);
    openSetup();
    setup->startButton()->click();
    fix(100.0, 0.5);
    ASSERT_NE(run->calibrator(), nullptr);
    EXPECT_EQ(run->calibrator()->state().sampleCount, 1u);
    // Once the blended device is removed, dev is cleared, and the sensor update is sent directly
    // because fix() would feed dev. The sample count stays at 1.
    controller.removeDevice(blendedPort);
    dev = nullptr;
    now += 1.0;
    sensor->updateTargetRangeBearing("T1", 100.0, 0.5, now);
    EXPECT_EQ(run->calibrator()->state().sampleCount, 1u);
}

}
