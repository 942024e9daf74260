// The overhead window's status panel, clock line and live mode page: values
// older than 3 s, the ranges of heading, course and bearing, followed and
// deleted points, a vessel without input device, the alert colours, the clock
// text with a time offset and the simulation look, and the mode page's Apply.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/clockLineEdit.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/dlgToggleMode.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/statusWidget.h>
#include <hestrel-overhead1/vessel.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace hestrel::overhead;

namespace {
// Fixed data time for every StatusPanel test; stored values are stamped relative to it, so their
// age is exact.
constexpr double now = 1.8e9;

// Each test gets a fresh panel on default GUI and overhead settings, under a frozen data clock.
// The primary vessel's store and the current point belong to process-wide singletons, so TearDown
// must undo what a test wrote into them.
class StatusPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the panel is built, so every age the panel computes is measured against
        // the frozen time.
        vorn_common_qt::setDataClock([] { return now; });
        vorn_common_qt_gui::guiSettings_t::get().useDefaults();
        overheadSettings_t::instance().useDefaults();
        // Built after the defaults are restored, so the panel starts from them.
        panel = std::make_unique<statusWidget_t>();
    }
    void TearDown() override {
        // The panel goes first, so the resets below run with no panel attached to the shared
        // sources.
        panel.reset();
        // The cast makes the null pointer pick the corePoint_t* overload of setCurrentPoint.
        overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
        // Writes an empty value at time 0 to every id from 0 through bearingToPoint. The next
        // test's panel then reads no data from the shared store.
        for (unsigned id = 0; id <= dataStoreId_t::bearingToPoint; ++id)
            store().setValue(id, 0, QVariant());
        vorn_common_qt::setDataClock({});
    }
    // The primary vessel of the process-wide ship manager; its store outlives every panel.
    static dataStore_t& store() { return shipManager_t::instance().primaryVessel()->dataStore(); }
    // Looks up a row's value text by its exact title, trailing colon included, e.g. "Heading:".
    QString shown(const char* title) const { return panel->valueText(QString::fromLatin1(title)); }

    std::unique_ptr<statusWidget_t> panel;
};
}

// Rows fed from the store show the no-data string, while the name rows show "--".
TEST_F(StatusPanel, StartsWithoutDataAndNames) {
    EXPECT_EQ(shown("Heading:"), vorn_common_qt::NoDataString);
    EXPECT_EQ(shown("Distance To Point:"), vorn_common_qt::NoDataString);
    EXPECT_EQ(shown("Project:"), "--");
    EXPECT_EQ(shown("Current Point:"), "--");
    EXPECT_EQ(panel->objectName(), "statusWidget");
    EXPECT_EQ(panel->windowTitle(), "Dravel Status");
}

// Angles by hand: 1 rad = 57.2957795 deg, 2 pi = 360 deg, 7 rad = 401.0705 deg.
struct angleCase { unsigned id; double value; double age; const char* title; const char* expected; };
// Parameterized over angleCase: a store id, a value in radians, an age in seconds, the row title,
// and the expected text (null means no data).
class StatusAngles : public StatusPanel, public ::testing::WithParamInterface<angleCase> {};

TEST_P(StatusAngles, ShownOnlyWhenRecentAndInRange) {
    const angleCase& c = GetParam();
    // Stamped age seconds before now; for example, age 3.5 gives a timestamp of now - 3.5.
    store().setValue(c.id, now - c.age, c.value);
    // The panel reads the store on its clock tick, so the value appears only after this call.
    panel->handleClockTimeout();
    const QString expected = c.expected ? QString::fromUtf8(c.expected) : vorn_common_qt::NoDataString;
    EXPECT_EQ(shown(c.title), expected) << c.title << " " << c.value << " age " << c.age;
}

// Heading is shown to three decimals, course and bearing to two. For example, 1 rad gives 57.296°
// as a heading and 57.30° as a course. A negative value gives no data in every row.
INSTANTIATE_TEST_SUITE_P(, StatusAngles, ::testing::Values(
    angleCase{dataStoreId_t::heading, 1.0, 1.0, "Heading:", "57.296°"},
    angleCase{dataStoreId_t::heading, 1.0, 3.5, "Heading:", nullptr},          // still stored, but stale
    angleCase{dataStoreId_t::heading, 2 * M_PI, 0, "Heading:", "360.000°"},
    angleCase{dataStoreId_t::heading, -0.1, 0, "Heading:", nullptr},
    angleCase{dataStoreId_t::course, 1.0, 0, "Course:", "57.30°"},
    angleCase{dataStoreId_t::course, -0.1, 0, "Course:", nullptr},
    angleCase{dataStoreId_t::bearingToPoint, 7.0, 0, "Bearing To Point:", "401.07°"},   // no upper bound
    angleCase{dataStoreId_t::bearingToPoint, -1.0, 0, "Bearing To Point:", nullptr}));

// Without an input device, a settings change clears the data rows at once instead of waiting for
// the values to age.
TEST_F(StatusPanel, AVesselWithoutInputDeviceShowsNoDataAtOnce) {
    store().setValue(dataStoreId_t::heading, now, 1.0);
    store().setValue(dataStoreId_t::height, now, 12.5);
    panel->handleClockTimeout();
    ASSERT_NE(shown("Heading:"), vorn_common_qt::NoDataString);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    // Precondition: the default primary vessel has no input device.
    ASSERT_EQ(primary->vesselSettings().inputDevice(), nullptr);
    emit primary->settingsModified();
    for (const char* title : {"Heading:", "Height:", "Latitude:", "Easting:", "Speed:", "Distance To Point:"})
        EXPECT_EQ(shown(title), vorn_common_qt::NoDataString) << title;
    // The name rows keep their text; they come from the settings, not the store.
    EXPECT_EQ(shown("Ship Name:"), primary->vesselSettings().shipName());
    EXPECT_EQ(shown("Ship Offset:"), primary->vesselSettings().sensorOffset()->name());
}

TEST_F(StatusPanel, FollowsTheCurrentPointUntilItIsDeleted) {
    auto earlier = std::make_unique<point_t>();
    earlier->setName("Well 1");
    auto later = std::make_unique<point_t>();
    later->setName("Well 2");
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setCurrentPoint(earlier.get());
    EXPECT_EQ(shown("Current Point:"), "Well 1");
    settings.setCurrentPoint(later.get());
    // Deleting a point that is no longer current leaves the row alone.
    earlier.reset();   // current once, not any more: nothing changes
    EXPECT_EQ(shown("Current Point:"), "Well 2");
    later->setName("Well 2a");
    EXPECT_EQ(shown("Current Point:"), "Well 2a");
    later.reset();
    EXPECT_EQ(shown("Current Point:"), vorn_common_qt::NoDataString);
}

TEST_F(StatusPanel, ProximityAlertsColourTheRangeField) {
    alertManager_t& alerts = alertManager_t::instance();
    // Each proximity signal is paired with the style sheet it must leave on the range field. The
    // plain case runs last and clears the colour.
    const struct { void (alertManager_t::*signal)(); alertStyleSheet_t sheet; } cases[] = {
        {&alertManager_t::whiteAlert, alertStyleWhite},
        {&alertManager_t::yellowAlert, alertStyleYellow},
        {&alertManager_t::redAlert, alertStyleRed},
        {&alertManager_t::clearProximityAlerts, alertStylePlain},
    };
    for (const auto& c : cases) {
        emit(alerts.*c.signal)();
        EXPECT_EQ(panel->rangeField()->styleSheet(), getAlertStyleSheet(c.sheet)) << int(c.sheet);
    }
}

// date -u -d @1800000000 -> Fri Jan 15 08:00:00 UTC 2027
TEST(ClockLine, OffsetMovesTheClockAndFractionsAreCut) {
    // Fractional seconds are cut, not rounded: .999 still gives 08:00:00. The offset is added in
    // seconds: -3600 gives 07:00:00, 90 gives 08:01:30.
    EXPECT_EQ(clockLineEdit_t::clockText(1800000000.0, 0), "2027-01-15 08:00:00");
    EXPECT_EQ(clockLineEdit_t::clockText(1800000000.999, 0), "2027-01-15 08:00:00");
    EXPECT_EQ(clockLineEdit_t::clockText(1800000000.5, -3600), "2027-01-15 07:00:00");
    EXPECT_EQ(clockLineEdit_t::clockText(1800000000.0, 90), "2027-01-15 08:01:30");
}

TEST(ClockLine, ShowsTheDataTimeAndTheSimulationLook) {
    // A data time of 1800000000.25 with an offset of -60 s reads 07:59:00, once the quarter second
    // is cut.
    vorn_common_qt::setDataClock([] { return 1800000000.25; });
    vorn_common_qt_gui::guiSettings_t::get().setTimeOffset(-60);
    overheadSettings_t::instance().useDefaults();
    clockLineEdit_t clock(nullptr);
    EXPECT_EQ(clock.text(), "2027-01-15 07:59:00");
    EXPECT_EQ(clock.styleSheet(), "QLineEdit { background: transparent; }");
    // Flips whichever mode the defaults give. Going from live to sim gives the black-and-yellow
    // look; going the other way keeps the background transparent.
    const bool live = overheadSettings_t::instance().liveMode();
    overheadSettings_t::instance().setLiveMode(!live);
    EXPECT_EQ(clock.styleSheet(), live ? "QLineEdit { background: #000000; color: #fff200; }"
                                       : "QLineEdit { background: transparent; }");
    // Restores the process-wide settings and clock for later tests.
    overheadSettings_t::instance().useDefaults();
    vorn_common_qt_gui::guiSettings_t::get().setTimeOffset(0);
    vorn_common_qt::setDataClock({});
}

TEST(LiveModePage, ApplyChangesTheModeBehindTheLock) {
    scriptedPrompts_t prompts;
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.useDefaults();
    settings.setLiveMode(false);
    // Built after live mode is cleared, so the page starts on Sim Mode at index 0.
    dlgToggleMode_t page(nullptr, nullptr);
    EXPECT_EQ(page.modeLabel()->text(), "Sim Mode");
    EXPECT_EQ(page.modeCombo()->currentIndex(), 0);

    QSignalSpy messages(&settings, &overheadSettings_t::newAlertMessage);
    QSignalSpy modified(&page, &dlgToggleMode_t::configurationModified);
    page.submit();   // Sim Mode again: no change, no message, still a configuration change
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(modified.count(), 1);

    settings.setPasswordEnabled(true);
    // Index 1 is Live Mode, the index the page shows once live mode is set.
    page.modeCombo()->setCurrentIndex(1);
    page.submit();   // password entry cancelled
    EXPECT_FALSE(settings.liveMode());
    // A cancelled entry leaves the mode and the modification count unchanged.
    EXPECT_EQ(modified.count(), 1);
    // Turned off again before the mode changes elsewhere below.
    settings.setPasswordEnabled(false);

    settings.setLiveMode(true);   // changed elsewhere
    // The page follows a change made in the settings without any submit.
    EXPECT_EQ(page.modeLabel()->text(), "Live Mode");
    EXPECT_EQ(page.modeCombo()->currentIndex(), 1);
    settings.useDefaults();
}
