// The map settings and logging pages: their validation tables, what Apply
// changes, the project keys, and the editors following the settings.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/dlgLogging.h>
#include <hestrel-overhead1/dlgMapSettings.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/reportLoggingManager.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <cmath>

using namespace hestrel::overhead;

namespace {
// Clicking the page's Apply button runs its validation and apply code synchronously.
void apply(QWidget* page) { page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click(); }
// The widget is found by object name anywhere beneath the page.
QComboBox* combo(QWidget* page, const char* name) { return page->findChild<QComboBox*>(name); }
QLineEdit* edit(QWidget* page, const char* name) { return page->findChild<QLineEdit*>(name); }
// The text must match a label exactly, searched among every label beneath the page.
bool showsLabel(QWidget* page, const QString& text) {
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == text)
            return true;
    return false;
}
}

struct mapSettingsCase {
    rotationMode_t mode;
    // The text typed into the angle editor, in degrees.
    const char* angle;
    bool accepted;
    double radians;   // the angle in force afterwards
};

class MapSettingsPage : public ::testing::TestWithParam<mapSettingsCase> {
protected:
    // The page starts in user-defined true mode at 0.5 rad, so a rejected case can be seen to
    // leave both unchanged.
    void SetUp() override {
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setMapRotationMode(rotationUserDefinedTrue);
        overheadSettings_t::instance().setMapRotationAngle(0.5);
        page = new dlgMapSettings_t(nullptr, nullptr);
    }
    void TearDown() override {
        delete page;
        overheadSettings_t::instance().useDefaults();
    }
    dlgMapSettings_t* page = nullptr;
    scriptedPrompts_t prompts;
};

// Each case picks a mode, types an angle and changes joinPoints as a marker. The angle editor is
// enabled only for user-defined modes. If accepted, mode, angle and joinPoints change, one
// project-modified signal fires, and one level-5 message appears. If rejected, only the error
// warning appears and nothing changes.
TEST_P(MapSettingsPage, ApplyValidatesTheAngleOfUserDefinedModes) {
    const auto& c = GetParam();
    QSignalSpy messages(page, &overheadDialog_t::newAlertMessage);
    QSignalSpy project(page, &overheadDialog_t::projectConfigurationModified);
    combo(page, "rotationModeCombo")->setCurrentIndex(int(c.mode));
    EXPECT_EQ(edit(page, "angleEdit")->isEnabled(), isRotationModeUserDefined(c.mode));
    edit(page, "angleEdit")->setText(QString::fromLatin1(c.angle));
    combo(page, "joinPointsCombo")->setCurrentIndex(1);
    apply(page);
    const overheadSettings_t& s = overheadSettings_t::instance();
    EXPECT_EQ(s.mapRotationMode(), c.accepted ? c.mode : rotationUserDefinedTrue);
    EXPECT_DOUBLE_EQ(s.mapRotationAngle(), c.radians);
    EXPECT_EQ(s.joinPoints(), c.accepted);
    EXPECT_EQ(project.count(), c.accepted ? 1 : 0);
    if (c.accepted) {
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages[0][0].toString(), "Map Settings updated");
        EXPECT_EQ(messages[0][1].toUInt(), 5u);
        EXPECT_TRUE(prompts.warnings.isEmpty());
    } else {
        EXPECT_EQ(prompts.warnings, QStringList({"Error|Rotation Angle must be between 0 and 360."}));
    }
}

// 360 is accepted as 2π, while 361 and empty text are refused. The leading zero in "090" still
// gives π/2. Modes that are not user-defined accept any text and leave the angle at 0.
INSTANTIATE_TEST_SUITE_P(, MapSettingsPage, ::testing::Values(
    mapSettingsCase{rotationUserDefinedGrid, "360", true, 2 * M_PI},
    mapSettingsCase{rotationUserDefinedTrue, "361", false, 0.5},
    mapSettingsCase{rotationUserDefinedTrue, "", false, 0.5},
    mapSettingsCase{rotationUserDefinedTrue, "090", true, M_PI / 2},
    mapSettingsCase{rotationHeadingUp, "045", true, 0.0},      // the typed angle is not used
    mapSettingsCase{rotationNorthUpGrid, "999", true, 0.0}));

// The angle is saved in degrees with two decimals: π/4 → 45.00. On loading, an unknown mode name
// keeps the current mode, while 30 degrees becomes π/6. An angle of 400 is ignored.
TEST(MapSettingsProject, KeysAndWhatReadingIgnores) {
    overheadSettings_t& s = overheadSettings_t::instance();
    s.useDefaults();
    dlgMapSettings_t page(nullptr, nullptr);
    s.setMapRotationMode(rotationUserDefinedGrid);
    s.setMapRotationAngle(M_PI / 4);
    lxconfig::config_t cfg;
    page.saveProjectSettings(cfg);
    EXPECT_EQ(cfg.toText(), "show_join_points=false\nshow_grid_lines=true\nvessel_tracking_mode=Keep In View\n"
                            "rotation_mode=User Defined (Grid)\nrotation_angle=45.00\n");

    lxconfig::config_t unknownMode;
    unknownMode.setValue("rotation_mode", "Sideways");
    unknownMode.setValue("rotation_angle", 30.0, 2);
    page.loadProjectSettings(unknownMode);
    EXPECT_EQ(s.mapRotationMode(), rotationUserDefinedGrid);
    EXPECT_NEAR(s.mapRotationAngle(), M_PI / 6, 1e-12);
    lxconfig::config_t tooFar;
    tooFar.setValue("rotation_angle", 400.0, 2);
    page.loadProjectSettings(tooFar);
    EXPECT_NEAR(s.mapRotationAngle(), M_PI / 6, 1e-12);

    // A change made elsewhere shows at once, label and editor.
    s.setVesselTrackingMode(vesselTrackingCenter);
    // The page follows settings changed outside it, updating both its labels and the tracking
    // combo.
    EXPECT_TRUE(showsLabel(&page, "Center"));
    EXPECT_EQ(combo(&page, "trackingCombo")->currentIndex(), int(vesselTrackingCenter));
    EXPECT_TRUE(showsLabel(&page, "30"));
    // The shared settings singleton is restored for later tests.
    s.useDefaults();
}

struct loggingCase {
    reportLoggingMode_t mode;
    const char* time;
    const char* distance;   // metres
    bool accepted;
    // The expected triggers after a successful apply; unused when the case is rejected.
    unsigned timeTrigger;
    double distanceTrigger;
};

class LoggingPage : public ::testing::TestWithParam<loggingCase> {
protected:
    void SetUp() override {
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        // Default settings give every rejected case a known value to compare against.
        manager().setReportLoggingSettings(reportLoggingSettings_t());
        page = new dlgLogging_t(nullptr, nullptr);
    }
    void TearDown() override {
        delete page;
        reportLoggingSettings_t off;
        off.enabled = false;   // no timer left running for later tests
        manager().setReportLoggingSettings(off);
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    }
    static reportLoggingManager_t& manager() { return reportLoggingManager_t::instance(); }
    dlgLogging_t* page = nullptr;
    scriptedPrompts_t prompts;
};

// The level combo changes along with the mode and triggers. A minimum level of 3 afterwards shows
// it was applied, and the default 8 shows that a rejection applied nothing. A rejection warns only
// about the chosen mode's field.
TEST_P(LoggingPage, ApplyValidatesTheTriggerOfTheChosenMode) {
    const auto& c = GetParam();
    QSignalSpy messages(page, &overheadDialog_t::newAlertMessage);
    combo(page, "modeCombo")->setCurrentIndex(int(c.mode));
    edit(page, "timeEdit")->setText(QString::fromLatin1(c.time));
    edit(page, "distanceEdit")->setText(QString::fromLatin1(c.distance));
    combo(page, "levelCombo")->setCurrentIndex(2);
    apply(page);
    const reportLoggingSettings_t s = manager().reportLoggingSettings();
    EXPECT_EQ(overheadSettings_t::instance().minimumAlertLevel(), c.accepted ? 3u : 8u);
    if (!c.accepted) {
        EXPECT_EQ(s, reportLoggingSettings_t());
        const char* line = c.mode == reportLoggingTime
                               ? "Error|Time Value for Report Logging must be less than 60 seconds."
                               : "Error|Distance Value for Report Logging must be less than 100.00 m";
        EXPECT_EQ(prompts.warnings, QStringList({line}));
        EXPECT_EQ(messages.count(), 0);
        return;
    }
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.timeTrigger, c.timeTrigger);
    EXPECT_DOUBLE_EQ(s.distanceTrigger, c.distanceTrigger);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages[0][0].toString(), "Logging Settings updated");
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

// Accepted time triggers run from 1 to 60 s, and accepted distances from 1 to 100 m. The trigger
// of the unchosen mode is stored as 0.
INSTANTIATE_TEST_SUITE_P(, LoggingPage, ::testing::Values(
    loggingCase{reportLoggingTime, "060", "5", true, 60, 0.0},
    loggingCase{reportLoggingTime, "000", "5", false, 0, 0},
    loggingCase{reportLoggingTime, "061", "5", false, 0, 0},
    loggingCase{reportLoggingTime, "001", "5", true, 1, 0.0},
    loggingCase{reportLoggingTime, "", "5", false, 0, 0},
    loggingCase{reportLoggingDistance, "000", "100", true, 0, 100.0},
    loggingCase{reportLoggingDistance, "000", "100.5", false, 0, 0},
    loggingCase{reportLoggingDistance, "000", "0.5", false, 0, 0},
    loggingCase{reportLoggingDistance, "000", "1", true, 0, 1.0}));

// Time mode stores a distance of 0. Switching to distance mode shows "0.00", which is below the 1
// m minimum, so Apply refuses it and the mode stays at time.
TEST_F(LoggingPage, TimeModeStoresNoDistanceWhichDistanceModeThenRefuses) {
    edit(page, "timeEdit")->setText("060");
    apply(page);
    EXPECT_EQ(manager().reportLoggingSettings().distanceTrigger, 0.0);
    combo(page, "modeCombo")->setCurrentIndex(reportLoggingDistance);
    EXPECT_EQ(edit(page, "distanceEdit")->text(), "0.00");
    apply(page);
    EXPECT_EQ(prompts.warnings.size(), 1);
    EXPECT_EQ(manager().reportLoggingSettings().mode, reportLoggingTime);
}

TEST_F(LoggingPage, UnitChangeAndEnablingFollowTheChoices) {
    // The label shows the distance limit in the current unit.
    EXPECT_TRUE(showsLabel(page, "100.00 m"));
    // 100 m / 0.3048 = 328.08 ft
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceInternationalFeet);
    EXPECT_TRUE(showsLabel(page, "328.08 ft"));
    EXPECT_EQ(edit(page, "distanceEdit")->text(), "328.08");

    // Index 1 of the enabled combo means on. The mode and plot combos follow it. Each trigger
    // editor is enabled only for its own mode while logging is on. The alert controls stay enabled
    // throughout.
    struct { int enabled, mode; bool modeOn, timeOn, distanceOn; } table[] = {
        {1, reportLoggingTime, true, true, false},
        {1, reportLoggingDistance, true, false, true},
        {0, reportLoggingDistance, false, false, false},
        {0, reportLoggingTime, false, false, false},
    };
    for (const auto& row : table) {
        combo(page, "modeCombo")->setCurrentIndex(row.mode);
        combo(page, "reportEnabledCombo")->setCurrentIndex(row.enabled);
        EXPECT_EQ(combo(page, "modeCombo")->isEnabled(), row.modeOn);
        EXPECT_EQ(combo(page, "plotCombo")->isEnabled(), row.modeOn);
        EXPECT_EQ(edit(page, "timeEdit")->isEnabled(), row.timeOn);
        EXPECT_EQ(edit(page, "distanceEdit")->isEnabled(), row.distanceOn);
        EXPECT_TRUE(combo(page, "alertLoggingCombo")->isEnabled());
        EXPECT_TRUE(combo(page, "levelCombo")->isEnabled());
    }
}

// Two alert keys are saved. A level of 11 is outside the range, so the default 8 remains, while
// the alert logging flag is still applied. A level of 4 loads and shows in the combo.
TEST_F(LoggingPage, AlertLoggingKeysAndLevelsOutsideTheRange) {
    lxconfig::config_t cfg;
    page->saveProjectSettings(cfg);
    EXPECT_EQ(cfg.toText(), "min_alert_level=8\nalert_logging_enabled=true\n");
    lxconfig::config_t stored;
    stored.setValue("min_alert_level", 11u);
    stored.setValue("alert_logging_enabled", false);
    page->loadProjectSettings(stored);
    EXPECT_EQ(overheadSettings_t::instance().minimumAlertLevel(), 8u);
    EXPECT_FALSE(overheadSettings_t::instance().alertLoggingEnabled());
    EXPECT_EQ(combo(page, "alertLoggingCombo")->currentIndex(), 0);
    stored.setValue("min_alert_level", 4u);
    page->loadProjectSettings(stored);
    EXPECT_EQ(combo(page, "levelCombo")->currentText(), "4");
}
