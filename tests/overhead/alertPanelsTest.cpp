// The alert lights and the three panels: flash rhythm under a hand-driven
// timer, one lit colour at a time, texts kept or emptied when cleared, sounds,
// and a picture of the panels in their docks.
#include <hestrel-overhead1/alertIndicator.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/headingDeviationAlertPanel.h>
#include <hestrel-overhead1/noGoAlertPanel.h>
#include <hestrel-overhead1/proximityAlertPanel.h>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/soundPlayer.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

using namespace hestrel::overhead;
using vorn_common_qt_gui::soundPlayer_t;

namespace {
// Notes what would have sounded instead of playing it.
struct soundLog_t {
    // Keeps only the file name of each requested sound, with its folder stripped, in the order
    // asked, so tests compare it with plain names such as "tos-redalert.wav".
    QStringList plays;
    // Counts only the stops that end a play, so clearing a light that is not sounding adds
    // nothing.
    int stops = 0;
};

// Installed through the factory in SetUp, so every light built during a test gets this recorder in
// place of a real sound device.
class recordingPlayer_t : public soundPlayer_t {
public:
    recordingPlayer_t(QObject* parent, soundLog_t* log) : soundPlayer_t(parent), log_(log) {}
    // The second argument is ignored; a play only logs the name and marks the recorder as playing.
    void play(const QString& file, int) override {
        log_->plays << QFileInfo(file).fileName();
        playing_ = true;
    }
    void stop() override {
        // A stop while idle is not counted, which is why a single clear after two plays gives a
        // count of one.
        if (playing_)
            ++log_->stops;
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

private:
    soundLog_t* log_;
    bool playing_ = false;
};

// A light whose flash step the test takes by hand instead of the 1 s timer.
template <typename base_t> struct handLight_t : base_t {
    using base_t::base_t;
    // Calls the protected flash step directly, so each call is one tick of the rhythm with no
    // event loop and no waiting.
    void step() { this->flash(); }
    // Finds the timer by its object name among the light's children; a null result here would mean
    // the light names its timer differently.
    QTimer* timer() const { return this->template findChild<QTimer*>(QStringLiteral("flashTimer")); }
};

const QString& sheet(alertStyleSheet_t s) { return getAlertStyleSheet(s); }

// Searches all descendants of the panel by object name and type; returns null on no match, so
// callers assert before dereferencing.
template <typename T> T* light(QWidget* panel, const char* name) {
    return panel->findChild<T*>(QLatin1String(name));
}
}

class AlertPanels : public ::testing::Test {
protected:
    // The manager is a process-wide singleton, so each test gives it a fresh context and coverage
    // before building any panel.
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        // With the clock stopped no tick clears or raises lights on its own; only the calls in
        // each test change them.
        context->stopClock();
        // Set before any light exists, so every player created in the test writes into this
        // fixture's log.
        soundPlayer_t::setFactory([this](QObject* parent) { return new recordingPlayer_t(parent, &sounds); });
        // Metres make the proximity texts read "100.00 m" and "50.00 m" as the tests expect.
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        manager().setContext(context);
        // These two values reach the navigation text as "45% < 60%": 0.4567 shows as 45, not
        // rounded up to 46.
        manager().setGhostCoverage(0.4567, 0.6);
    }
    void TearDown() override {
        // Removing the factory lets later tests get the normal player again.
        soundPlayer_t::setFactory({});
        delete context;
    }
    static alertManager_t& manager() { return alertManager_t::instance(); }
    hestrel::context_t* context = nullptr;
    soundLog_t sounds;
};

TEST_F(AlertPanels, RaisedLightFlashesOneSecondBrightOneDimAndKeepsItsPhase) {
    // updateAlert only loads the settings: the light starts dim, its timer stopped, set to one
    // second.
    handLight_t<redAlertIndicator_t> red(nullptr);
    red.updateAlert(manager().alert(alertRed));
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRedDim));
    EXPECT_FALSE(red.timer()->isActive());
    EXPECT_EQ(red.timer()->interval(), 1000);

    red.triggerAlert();
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRed));   // bright at once
    EXPECT_TRUE(red.timer()->isActive());
    // From bright, three steps give dim, bright, dim: each tick swaps the two sheets.
    const QStringList rhythm = {sheet(alertStyleRedDim), sheet(alertStyleRed), sheet(alertStyleRedDim)};
    for (const QString& expected : rhythm) {
        red.step();
        EXPECT_EQ(red.styleSheet(), expected);
    }
    // Raised again on the next tick: the phase goes on, the sound is asked again.
    red.triggerAlert();
    // The third step left it dim and the second trigger keeps that, so the following step turns it
    // bright.
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRedDim));
    red.step();
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRed));
    // Each trigger asks for the sound again, even while the first play has not been stopped.
    EXPECT_EQ(sounds.plays, QStringList({"tos-redalert.wav", "tos-redalert.wav"}));

    // Clearing stops the timer, returns to dim and stops the sound that was playing, hence one
    // stop.
    red.clear();
    EXPECT_FALSE(red.timer()->isActive());
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRedDim));
    EXPECT_EQ(red.text(), "100.00 m");   // a proximity light keeps its threshold
    EXPECT_EQ(sounds.stops, 1);
    red.triggerAlert();   // starts bright again after a clear
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRed));
}

// Every clock tick clears the lights that are not raised: a light already
// showing its sheet is not styled again (a re-polish costs a whole widget
// tree's style), while a flash still changes it.
TEST_F(AlertPanels, ClearingACleanLightLeavesItsStyleAlone) {
    // Counts StyleChange events reaching the light; returning false lets every event through
    // unchanged.
    struct styleCount_t : QObject {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            changes += event->type() == QEvent::StyleChange;
            return false;
        }
    } count;
    handLight_t<redAlertIndicator_t> red(nullptr);
    red.updateAlert(manager().alert(alertRed));
    red.ensurePolished();   // as on screen: a new sheet re-polishes it
    // The filter goes on after the first polish, so only later sheet changes are counted.
    red.installEventFilter(&count);
    // The light is already dim, so three clears must not set its sheet again and must send no
    // style event.
    for (int tick = 0; tick < 3; ++tick)
        red.clear();
    EXPECT_EQ(count.changes, 0);
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRedDim));
    red.triggerAlert();
    // At least one, because a single new sheet may send more than one StyleChange.
    EXPECT_GE(count.changes, 1);
    EXPECT_EQ(red.styleSheet(), sheet(alertStyleRed));
}

TEST_F(AlertPanels, OneProximityAndOneHeadingColourAtATime) {
    proximityAlertPanel_t proximity;
    headingDeviationAlertPanel_t heading;
    auto* white = light<alertIndicator_t>(&proximity, "whiteAlertIndicator");
    auto* yellow = light<alertIndicator_t>(&proximity, "yellowAlertIndicator");
    auto* red = light<alertIndicator_t>(&proximity, "redAlertIndicator");
    ASSERT_TRUE(white && yellow && red);

    // Red's threshold is 100 m (its text below), so 120 raises red.
    manager().checkProximityAlerts(120.0);
    EXPECT_TRUE(red->isFlashing());
    // 80 is short of red's 100 m but raises yellow, and red goes back to dim: only one proximity
    // colour is lit.
    manager().checkProximityAlerts(80.0);
    EXPECT_FALSE(red->isFlashing());
    EXPECT_EQ(red->styleSheet(), sheet(alertStyleRedDim));
    EXPECT_TRUE(yellow->isFlashing());
    EXPECT_EQ(yellow->styleSheet(), sheet(alertStyleYellow));
    EXPECT_FALSE(white->isFlashing());
    // 10 is under white's 50 m threshold, so every proximity light is off.
    manager().checkProximityAlerts(10.0);
    for (auto* l : {white, yellow, red})
        EXPECT_FALSE(l->isFlashing());

    auto* hdgYellow = light<alertIndicator_t>(&heading, "yellowAlertIndicator");
    auto* hdgRed = light<alertIndicator_t>(&heading, "redAlertIndicator");
    // Heading values are radians while texts are degrees: 0.1 rad is about 5.73°, past yellow's 5°
    // and short of red's 10°.
    manager().checkHeadingDeviationAlerts(0.1);
    EXPECT_TRUE(hdgYellow->isFlashing());
    EXPECT_FALSE(yellow->isFlashing());   // the heading ladder is a ladder of its own
    // 0.5 rad is about 28.6°, past red's 10°, so red replaces yellow.
    manager().checkHeadingDeviationAlerts(0.5);
    EXPECT_TRUE(hdgRed->isFlashing());
    EXPECT_FALSE(hdgYellow->isFlashing());
    EXPECT_EQ(hdgRed->text(), QStringLiteral("10.00\u00b0"));
    // The largest double lights nothing here, so tests use it to put a ladder back to rest.
    manager().checkHeadingDeviationAlerts(std::numeric_limits<double>::max());
    EXPECT_FALSE(hdgRed->isFlashing());
}

TEST_F(AlertPanels, NavigationAndNoGoLightsShowTheirCauseAndEmptyWhenCleared) {
    proximityAlertPanel_t proximity;
    noGoAlertPanel_t noGo;
    auto* nav = light<alertIndicator_t>(&proximity, "navAlertIndicator");
    auto* warn = light<alertIndicator_t>(&noGo, "noGoWarnAlertIndicator");
    auto* alarm = light<alertIndicator_t>(&noGo, "noGoAlertAlertIndicator");
    ASSERT_TRUE(nav && warn && alarm);
    EXPECT_EQ(nav->title(), "Navigation Alert");

    // The coverage pair set in SetUp fills the text; the light takes the bright blue sheet.
    manager().handleNavAlert(navCoverage);
    EXPECT_EQ(nav->text(), "Coverage\n(45% < 60%)");
    EXPECT_EQ(nav->styleSheet(), sheet(alertStyleBlue));
    // Unlike the proximity lights, which keep their threshold text, the navigation light empties
    // when cleared.
    manager().handleClearNavAlerts();
    EXPECT_EQ(nav->text(), "");
    EXPECT_EQ(nav->styleSheet(), sheet(alertStyleBlueDim));

    // Emitting the manager's signals directly drives the panel; the light shows whatever name is
    // passed.
    emit manager().noGoWarnAlert("Wellhead A");
    emit manager().noGoAlertAlert("Pipeline 7");
    EXPECT_EQ(warn->text(), "Wellhead A");
    EXPECT_EQ(alarm->text(), "Pipeline 7");
    EXPECT_TRUE(warn->isFlashing() && alarm->isFlashing());
    // Clearing warnings touches only the warn light; the alarm light keeps flashing until its own
    // clear.
    emit manager().clearNoGoWarnings();
    EXPECT_EQ(warn->text(), "");
    EXPECT_TRUE(alarm->isFlashing());
    emit manager().clearNoGoAlerts();
    EXPECT_FALSE(alarm->isFlashing());
}

TEST_F(AlertPanels, SettingsChangesReachTheLights) {
    proximityAlertPanel_t proximity;
    headingDeviationAlertPanel_t heading;
    auto* red = light<alertIndicator_t>(&proximity, "redAlertIndicator");
    auto* white = light<alertIndicator_t>(&proximity, "whiteAlertIndicator");
    auto* hdgWhite = light<alertIndicator_t>(&heading, "whiteAlertIndicator");

    manager().checkProximityAlerts(120.0);
    ASSERT_TRUE(red->isFlashing());
    // Works on a copy of the alert; only setAlert hands the change back to the manager.
    alert_t off = manager().alert(alertRed);
    off.enabled = false;
    manager().setAlert(off);   // disabling a flashing alert stops it and its sound
    EXPECT_FALSE(red->isFlashing());
    // One stop, because red's sound was still playing when it was disabled.
    EXPECT_EQ(sounds.stops, 1);

    // 50 m / 0.3048006096 m = 164.04 ftUS; heading texts stay in degrees.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    EXPECT_EQ(white->text(), "164.04 ftUS");
    // The heading white threshold shows as 1.00° whatever the distance unit.
    EXPECT_EQ(hdgWhite->text(), QStringLiteral("1.00\u00b0"));
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    // Switching back gives exactly 50.00 m again, not a value rounded through feet.
    EXPECT_EQ(white->text(), "50.00 m");
}

TEST_F(AlertPanels, PictureOfThePanelsWithRedNoGoWarningAndHeadingLit) {
    QMainWindow window;
    window.resize(800, 360);
    window.setCentralWidget(new QWidget(&window));
    auto* proximity = new proximityAlertPanel_t;
    auto* noGo = new noGoAlertPanel_t;
    auto* heading = new headingDeviationAlertPanel_t;
    // Each panel goes into its own dock titled with the panel's window title; the dock and the
    // window take ownership.
    for (QWidget* panel : {static_cast<QWidget*>(proximity), static_cast<QWidget*>(noGo), static_cast<QWidget*>(heading)}) {
        auto* dock = new QDockWidget(panel->windowTitle(), &window);
        dock->setWidget(panel);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    // The two splits set the three docks side by side instead of stacked.
    window.splitDockWidget(window.findChildren<QDockWidget*>()[0], window.findChildren<QDockWidget*>()[1], Qt::Horizontal);
    window.splitDockWidget(window.findChildren<QDockWidget*>()[1], window.findChildren<QDockWidget*>()[2], Qt::Horizontal);
    // Lights red proximity, the no-go warning and yellow heading for the picture.
    manager().checkProximityAlerts(120.0);
    emit manager().noGoWarnAlert("Wellhead A");
    manager().checkHeadingDeviationAlerts(0.1);
    window.show();
    // Processing events lets the show and layout take effect before the window is grabbed.
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();
    // The lit red light is bright red at its top edge, the dim white one grey.
    auto* red = light<QWidget>(proximity, "redAlertIndicator");
    // A point 4 pixels below the top edge, in the middle of the red light, mapped into window
    // coordinates.
    const QPoint redTop = red->mapTo(&window, QPoint(red->width() / 2, 4));
    // Bright red is checked as a red channel over 200 with green under 60.
    EXPECT_GT(picture.pixelColor(redTop).red(), 200);
    EXPECT_LT(picture.pixelColor(redTop).green(), 60);
    // The folder comes from the build's DRAVEL_BUILD_DIR and is created if missing.
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(dir + "/alert-panels.png"));
    // Puts every ladder back to rest so the singleton carries no raised alert into the next test.
    manager().checkProximityAlerts(std::numeric_limits<double>::max());
    emit manager().clearNoGoWarnings();
    manager().checkHeadingDeviationAlerts(std::numeric_limits<double>::max());
}

// Every sheet from 1 to 8 starts with the plain one; the odd ones add rules for resizeWidget group
// boxes.
TEST(AlertStyleSheets, PairsShareThePlainSheetAndUnlistedValuesGetIt) {
    const QString& plain = getAlertStyleSheet(alertStylePlain);
    EXPECT_TRUE(plain.startsWith("QLineEdit { background: transparent; }"));
    for (unsigned s = 1; s <= 8; ++s) {
        EXPECT_TRUE(getAlertStyleSheet(alertStyleSheet_t(s)).startsWith(plain)) << s;
        // Bright (odd) sheets also reach resizeWidget group boxes, dim ones do not.
        EXPECT_EQ(getAlertStyleSheet(alertStyleSheet_t(s)).mid(plain.size()).contains("resizeWidget"), s % 2 == 1) << s;
    }
    // Comparing addresses shows that values outside 1 to 8, such as 9 and 200, return the very
    // same plain string, not a copy.
    EXPECT_EQ(&getAlertStyleSheet(alertStyleSheet_t(9)), &plain);
    EXPECT_EQ(&getAlertStyleSheet(alertStyleSheet_t(200)), &plain);
}
