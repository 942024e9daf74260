// The alert manager: names and defaults, the settings keys, and the checks
// that raise and clear the proximity, heading-deviation and navigation alerts.
#include <hestrel-overhead1/alertManager.h>

#include <hestrel1/context.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

using namespace hestrel::overhead;

namespace {
// Passed as a range or deviation to mean there is no value; each such check emits a clear, as the
// noRange and hdgNone cases show.
constexpr double none = std::numeric_limits<double>::max();

// Builds the path of a settings file in the overhead test data folder.
QString fixture(const char* name) { return QStringLiteral(DRAVEL_TEST_DATA "/overhead/") + QLatin1String(name); }

// Every signal of the manager in the order it came, as text.
struct recorder_t {
    QObject guard;   // the connections end with the recorder
    QStringList events;
    explicit recorder_t(alertManager_t& m) {
        // Makes one slot per signal that appends that signal's label. The nav signal records its
        // cause number, and new messages record text|level.
        auto note = [this](const char* what) { return [this, what] { events << QLatin1String(what); }; };
        QObject::connect(&m, &alertManager_t::alertsModified, &guard, note("modified"));
        QObject::connect(&m, &alertManager_t::clearProximityAlerts, &guard, note("clearProximity"));
        QObject::connect(&m, &alertManager_t::clearHeadingDeviationAlerts, &guard, note("clearHdg"));
        QObject::connect(&m, &alertManager_t::clearNavAlerts, &guard, note("clearNav"));
        QObject::connect(&m, &alertManager_t::redAlert, &guard, note("red"));
        QObject::connect(&m, &alertManager_t::yellowAlert, &guard, note("yellow"));
        QObject::connect(&m, &alertManager_t::whiteAlert, &guard, note("white"));
        QObject::connect(&m, &alertManager_t::redHdgDeviationAlert, &guard, note("redHdg"));
        QObject::connect(&m, &alertManager_t::yellowHdgDeviationAlert, &guard, note("yellowHdg"));
        QObject::connect(&m, &alertManager_t::whiteHdgDeviationAlert, &guard, note("whiteHdg"));
        QObject::connect(&m, &alertManager_t::navAlert, &guard, [this](navAlertType_t t) { events << QStringLiteral("nav %1").arg(t); });
        QObject::connect(&m, &alertManager_t::newAlertMessage,
                         [this](const QString& text, unsigned level) { events << QStringLiteral("%1|%2").arg(text).arg(level); });
    }
};
}

class AlertManager : public ::testing::Test {
protected:
    // Setting the context is what loads the nine defaults, as DefaultsAfterTheContextIsSet shows.
    // Metres are chosen so the alert texts end in m.
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        manager.setContext(context);
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    }
    void TearDown() override { delete context; }
    // Copies the stored record, turns it off and writes it back through setAlert.
    void disable(alertType_t type) {
        alert_t a = manager.alert(type);
        a.enabled = false;
        manager.setAlert(a);
    }
    hestrel::context_t* context = nullptr;
    alertManager_t manager;
};

// White, yellow and red take a distance threshold, the three HDG kinds take an angle, and the NoGo
// and navigation kinds take none. Each name except Unknown maps back to its type.
TEST(AlertTypes, NamesLevelsAndThresholdKinds) {
    const struct { alertType_t type; const char* name; numericValueType_t kind; } types[] = {
        {alertWhite, "White Alert", numericDistance},
        {alertYellow, "Yellow Alert", numericDistance},
        {alertRed, "Red Alert", numericDistance},
        {alertNoGoWarn, "NoGo Warn", numericNone},
        {alertNoGoAlert, "NoGo Alert", numericNone},
        {alertNavigation, "Navigation Alert", numericNone},
        {alertWhiteHdgDeviation, "White HDG Deviation", numericAngle},
        {alertYellowHdgDeviation, "Yellow HDG Deviation", numericAngle},
        {alertRedHdgDeviation, "Red HDG Deviation", numericAngle},
        {alertNone, "Unknown", numericNone},
    };
    for (const auto& t : types) {
        EXPECT_EQ(alertTypeString(t.type), QLatin1String(t.name));
        EXPECT_EQ(numericValueType(t.type), t.kind) << t.name;
        if (t.type != alertNone) {
            EXPECT_EQ(alertTypeFromString(QLatin1String(t.name)), t.type);
        }
    }
    EXPECT_EQ(alertTypeFromString("red alert"), alertNone);   // case matters

    // Cause values 0 to 2 have names and levels; 3 falls through to Unknown at level 1.
    const struct { navAlertType_t type; const char* name; unsigned level; } causes[] = {
        {navNoPosition, "No Position", 10}, {navNoHeading, "No Heading", 8}, {navCoverage, "Coverage", 8},
        {navAlertType_t(3), "Unknown", 1}};
    for (const auto& c : causes) {
        EXPECT_EQ(navAlertTypeString(c.type), QLatin1String(c.name));
        EXPECT_EQ(navAlertTypeLevel(c.type), c.level);
    }
    // Keys take the form alert_<index>_<name>.
    EXPECT_EQ(alertOutputKey(1, "alert_enabled"), "alert_1_alert_enabled");
}

// Although 42 is passed, a kind without a threshold stores value 0 and numericNone. This
// constructor gives 5 sound loops, while a default record has 1. Assignment carries over type,
// value, sound file and enabled flag.
TEST(AlertRecord, ConstructorsDropTheThresholdOfKindsWithoutOne) {
    const alert_t noGo(alertNoGoWarn, true, false, "x.wav", 42.0);
    EXPECT_EQ(noGo.value, 0.0);
    EXPECT_EQ(noGo.numericValueType, numericNone);
    EXPECT_FALSE(noGo.sound.enabled);
    EXPECT_EQ(noGo.sound.loops, 5u);
    EXPECT_FALSE(noGo.active);
    const alert_t red(alertRed, vorn_common_qt_gui::alertSoundSettings_t(true, "r.wav", 3), false, 100.0);
    alert_t copy;
    EXPECT_EQ(copy.sound.loops, 1u);
    copy = red;
    EXPECT_EQ(copy.type, alertRed);
    EXPECT_EQ(copy.value, 100.0);
    EXPECT_EQ(copy.sound.soundFile, "r.wav");
    EXPECT_FALSE(copy.enabled);
}

TEST_F(AlertManager, DefaultsAfterTheContextIsSet) {
    // This manager never gets a context, so useDefaults has nothing to work from and leaves no
    // records.
    alertManager_t fresh;
    fresh.useDefaults();   // no context yet: nothing
    EXPECT_TRUE(fresh.allAlerts().isEmpty());

    ASSERT_EQ(manager.allAlerts().size(), 9);
    // 1, 5 and 10 degrees in radians: pi/180 times each.
    EXPECT_DOUBLE_EQ(manager.alert(alertRedHdgDeviation).value, 0.17453292519943295);
    EXPECT_DOUBLE_EQ(manager.alert(alertWhiteHdgDeviation).value, 0.017453292519943295);
    EXPECT_EQ(manager.alert(alertNavigation).value, 0.0);
    EXPECT_EQ(manager.alert(alertYellow).value, 75.0);
    EXPECT_EQ(manager.alert(alertRed).sound.soundFile, context->soundsDir() + "tos-redalert.wav");
    for (const alert_t& a : manager.allAlerts()) {
        EXPECT_TRUE(a.enabled);
        EXPECT_TRUE(a.sound.enabled);
        EXPECT_FALSE(a.active);
    }
    // No record is added or activated for alertNone.
    manager.setAlertActive(alertNone, true);   // ignored
    EXPECT_EQ(manager.allAlerts().size(), 9);
    EXPECT_TRUE(manager.activeAlerts().empty());
}

// The process-wide manager outlives the console's context: once that is
// deleted the manager answers as it did before it had one, and touches none
// of the freed context (the sanitizers would stop the test).
TEST_F(AlertManager, ForgetsADeletedContext) {
    delete context;
    // Clearing the pointer turns TearDown's delete into a delete of nullptr.
    context = nullptr;
    EXPECT_EQ(manager.context(), nullptr);
    manager.clear();
    manager.useDefaults();
    EXPECT_TRUE(manager.allAlerts().isEmpty());

    // Sounds read from a file then keep their bare names.
    lxconfig::config_t cfg;
    ASSERT_TRUE(cfg.read(fixture("alerts-older.ini")));
    manager.loadSettings(cfg);
    EXPECT_EQ(manager.alert(alertWhite).sound.soundFile, QStringLiteral("whoop.wav"));
}

// The defaults must match the hand-written file byte for byte, so any change in key names, key
// order or number format shows here.
TEST_F(AlertManager, SavesTheDefaultsAsWrittenByHand) {
    lxconfig::config_t cfg;
    manager.saveSettings(cfg);
    QFile expected(fixture("alerts-defaults.ini"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(cfg.toText()), expected.readAll());
}

// In the key indices, 0 is white, 1 yellow, 2 red, 3 NoGo Warn, 4 NoGo Alert and 5 navigation.
TEST_F(AlertManager, ReadsAnOlderFileAndStopsAtTheFirstMissingKey) {
    lxconfig::config_t cfg;
    ASSERT_TRUE(cfg.read(fixture("alerts-older.ini")));
    QSignalSpy modified(&manager, &alertManager_t::alertsModified);
    manager.loadSettings(cfg);
    EXPECT_GE(modified.count(), 1);

    const alert_t& white = manager.alert(alertWhite);
    EXPECT_FALSE(white.enabled);
    EXPECT_EQ(white.value, 60.5);   // from the older distance key
    // A stored path keeps only its file name: the sound stays in the sounds folder.
    EXPECT_EQ(white.sound.soundFile, context->soundsDir() + "whoop.wav");
    EXPECT_EQ(manager.alert(alertYellow).sound.soundFile, context->soundsDir() + "passwd.wav");
    EXPECT_EQ(manager.alert(alertRed).value, 120.0);
    EXPECT_FALSE(manager.alert(alertRed).sound.enabled);
    EXPECT_EQ(manager.alert(alertNoGoWarn).value, 0.0);
    EXPECT_FALSE(manager.alert(alertNoGoWarn).enabled);
    // Kind 4 lacks its enabled key: it and every later kind keep the defaults.
    EXPECT_EQ(manager.alert(alertNoGoAlert).sound.soundFile, context->soundsDir() + "red_alert.wav");
    EXPECT_EQ(manager.allAlerts().size(), 9);

    // On saving, the value is written with two decimals as 60.50 and the sound as a bare file
    // name. The older distance key is not written back. NoGo Warn, which has no threshold, gets no
    // numeric value key. Indices stop at 8.
    lxconfig::config_t saved;
    manager.saveSettings(saved);
    std::string text;
    EXPECT_TRUE(saved.getValue("alert_0_alert_numeric_value", text));
    EXPECT_EQ(text, "60.50");
    EXPECT_TRUE(saved.getValue("alert_0_alert_sound", text));
    EXPECT_EQ(text, "whoop.wav");
    EXPECT_FALSE(saved.hasKey("alert_0_alert_distance"));
    EXPECT_FALSE(saved.hasKey("alert_3_alert_numeric_value"));
    EXPECT_FALSE(saved.hasKey("alert_9_alert_enabled"));
}

// With no kind 0 keys, loading stops at once and every alert keeps its default, yet alertsModified
// is still emitted once.
TEST_F(AlertManager, SettingsWithoutTheFirstKindChangeNothing) {
    lxconfig::config_t cfg;
    cfg.setValue("alert_1_alert_enabled", false);
    cfg.setValue("alert_1_alert_sound_enabled", false);
    cfg.setValue("alert_1_alert_sound", "alarm.wav");
    QSignalSpy modified(&manager, &alertManager_t::alertsModified);
    manager.loadSettings(cfg);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(manager.alert(alertYellow).enabled);
}

// The checks, one sequence of calls per case, with every signal in order.
struct checkCase_t {
    // Holds the case name, the alerts to turn off first, the calls to make, the expected signal
    // labels in order, and the alerts left active afterward.
    const char* name;
    std::vector<alertType_t> disabled;
    std::function<void(alertManager_t&)> run;
    QStringList events;
    std::vector<alertType_t> active;   // after the run
};

class AlertChecks : public AlertManager, public ::testing::WithParamInterface<checkCase_t> {};

// Alerts are turned off before the recorder connects, so those changes are not recorded. A
// coverage of 0.4567 against 0.6 shows as 45% < 60%: the 45.67% is cut to 45, not rounded to 46.
// In the cases, 120 m is above the 100 m red threshold, while exactly 100 m only reaches yellow. A
// repeated red emits both its signals again, but a clear is emitted only on the first call below
// the thresholds. 0.1 rad is 5.73 degrees, which is past the 5-degree yellow threshold.
TEST_P(AlertChecks, RaiseAndClear) {
    const checkCase_t& c = GetParam();
    for (alertType_t t : c.disabled)
        disable(t);
    manager.setGhostCoverage(0.4567, 0.6);
    recorder_t recorder(manager);
    c.run(manager);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(manager.activeAlerts(), c.active);
}

// Thresholds of the defaults: 50, 75, 100 m; 1, 5, 10 degrees. Texts by hand:
// 0.1 rad = 5.7296 degrees, 2 rad = 114.5916 degrees.
INSTANTIATE_TEST_SUITE_P(, AlertChecks, ::testing::Values(
    checkCase_t{"redTwice", {}, [](alertManager_t& m) { m.checkProximityAlerts(120); m.checkProximityAlerts(120); },
                {"red", "Red Alert (120.00 m)|10", "red", "Red Alert (120.00 m)|10"}, {alertRed}},
    checkCase_t{"yellow", {}, [](alertManager_t& m) { m.checkProximityAlerts(80); },
                {"yellow", "Yellow Alert (80.00 m)|9"}, {alertYellow}},
    checkCase_t{"exactlyRedIsYellow", {}, [](alertManager_t& m) { m.checkProximityAlerts(100); },
                {"yellow", "Yellow Alert (100.00 m)|9"}, {alertYellow}},
    checkCase_t{"redDisabled", {alertRed}, [](alertManager_t& m) { m.checkProximityAlerts(120); },
                {"yellow", "Yellow Alert (120.00 m)|9"}, {alertYellow}},
    checkCase_t{"onlyWhite", {alertRed, alertYellow}, [](alertManager_t& m) { m.checkProximityAlerts(120); },
                {"white", "White Alert (120.00 m)|7"}, {alertWhite}},
    checkCase_t{"fallingClearsOnce", {},
                [](alertManager_t& m) { m.checkProximityAlerts(80); m.checkProximityAlerts(20); m.checkProximityAlerts(20); },
                {"yellow", "Yellow Alert (80.00 m)|9", "clearProximity"}, {}},
    checkCase_t{"noRangeClearsEveryTime", {},
                [](alertManager_t& m) { m.checkProximityAlerts(none); m.checkProximityAlerts(none); },
                {"clearProximity", "clearProximity"}, {}},
    checkCase_t{"notANumberClearsOnce", {},
                [](alertManager_t& m) { m.checkProximityAlerts(120); m.checkProximityAlerts(NAN); m.checkProximityAlerts(NAN); },
                {"red", "Red Alert (120.00 m)|10", "clearProximity"}, {}},
    checkCase_t{"hdgYellow", {}, [](alertManager_t& m) { m.checkHeadingDeviationAlerts(0.1); },
                {"yellowHdg", QStringLiteral("Yellow HDG Deviation Alert (5.73\u00b0)|7")}, {alertYellowHdgDeviation}},
    checkCase_t{"hdgBeyondRightAngleIsRed", {}, [](alertManager_t& m) { m.checkHeadingDeviationAlerts(2.0); },
                {"redHdg", QStringLiteral("Red HDG Deviation Alert (114.59\u00b0)|9")}, {alertRedHdgDeviation}},
    checkCase_t{"hdgWhiteThenClear", {},
                [](alertManager_t& m) { m.checkHeadingDeviationAlerts(0.02); m.checkHeadingDeviationAlerts(0.0); m.checkHeadingDeviationAlerts(0.0); },
                {"whiteHdg", QStringLiteral("White HDG Deviation Alert (1.15\u00b0)|5"), "clearHdg"}, {}},
    checkCase_t{"hdgNone", {}, [](alertManager_t& m) { m.checkHeadingDeviationAlerts(none); },
                {"clearHdg"}, {}},
    checkCase_t{"coverage", {}, [](alertManager_t& m) { m.handleNavAlert(navCoverage); },
                {"Coverage\n(45% < 60%)|8", "nav 2"}, {alertNavigation}},
    checkCase_t{"noPositionThenClear", {}, [](alertManager_t& m) { m.handleNavAlert(navNoPosition); m.handleClearNavAlerts(); },
                {"No Position|10", "nav 0", "clearNav"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertManager, ProximityTextFollowsTheDisplayUnit) {
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    recorder_t recorder(manager);
    // The message is the second event, after the red signal. The unit is set back afterward
    // because the GUI settings are process-wide.
    manager.checkProximityAlerts(120.0);   // 120 m / 0.3048006096 m = 393.70 ftUS
    EXPECT_EQ(recorder.events.value(1), "Red Alert (393.70 ftUS)|10");
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
}

// Raising and clearing the navigation alert leave the operator's setting alone.
TEST_F(AlertManager, NavigationAlertKeepsItsEnabledSetting) {
    // The navigation record is index 5.
    for (bool enabled : {true, false}) {
        alert_t nav = manager.alert(alertNavigation);
        nav.enabled = enabled;
        manager.setAlert(nav);
        manager.handleNavAlert(navNoHeading);
        EXPECT_TRUE(manager.alert(alertNavigation).active);
        manager.handleClearNavAlerts();
        EXPECT_FALSE(manager.alert(alertNavigation).active);
        lxconfig::config_t cfg;
        manager.saveSettings(cfg);
        // Starting from the opposite value proves that getValue actually wrote the stored flag.
        bool saved = !enabled;
        EXPECT_TRUE(cfg.getValue("alert_5_alert_enabled", saved));
        EXPECT_EQ(saved, enabled);
    }
}
