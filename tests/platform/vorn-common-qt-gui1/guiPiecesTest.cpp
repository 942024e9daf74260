// Pages and their group, style sheets, collected errors, GUI settings and the
// indicator's sounds.
#include <gtest/gtest.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/hestrelDialog.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/indicator.h>
#include <vorn-common-qt-gui1/soundPlayer.h>
#include <vorn-common-qt-gui1/styleManager.h>

#include <QAction>
#include <QSignalSpy>

namespace {

using namespace vorn_common_qt_gui;

class countingDialog_t : public hestrelDialog_t {
public:
    int ticks = 0;
    // Counts each clock timeout that reaches the dialog, so the test can see the group relaying
    // its clockTimeout signal.
    void handleClockTimeout() override { ++ticks; }
};

TEST(PageGroup, ActionsShowPagesAndTheGroupRelaysToThem) {
    hestrelPageGroup_t group;
    auto* dialog = new countingDialog_t;
    dialog->setObjectName("dlgTest");
    // addPage returns an action titled with the page title. actionForTitle finds that same action
    // again by its text.
    QAction* action = group.addPage(new hestrelPage_t("Test...", dialog));
    EXPECT_EQ(action->text(), "Test...");
    EXPECT_EQ(group.actionForTitle("Test..."), action);

    action->trigger();
    EXPECT_TRUE(dialog->isVisible());
    // Emitting the group's signal must reach the shown dialog's handleClockTimeout exactly once.
    emit group.clockTimeout();
    EXPECT_EQ(dialog->ticks, 1);

    QSignalSpy modified(&group, &hestrelPageGroup_t::configurationModified);
    emit dialog->configurationModified();
    EXPECT_EQ(modified.count(), 1);

    lxconfig::config_t cfg;
    // Geometry is stored under the dialog's object name plus "_geometry". outputKey builds name,
    // index and key joined by underscores.
    group.saveSettings(cfg);
    EXPECT_TRUE(cfg.hasKey("dlgTest_geometry"));
    EXPECT_EQ(dialog->outputKey("x", 2), "dlgTest_2_x");

    emit group.hideAllSubWindows();
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}

TEST(StyleManager, LooksUpBySetOfTags) {
    // styleManager_t is a process-wide singleton, so these sheets stay set for any later test. A
    // tag set is matched regardless of order. A subset such as {"day"} finds no sheet and gives a
    // null QString.
    styleManager_t::get().setSheet({"day", "good"}, "a");
    styleManager_t::get().setSheet({"night", "good"}, "b");
    EXPECT_EQ(styleManager_t::get().sheet({"good", "day"}), "a");
    EXPECT_EQ(styleManager_t::get().sheet({"night", "good"}), "b");
    EXPECT_EQ(styleManager_t::get().sheet({"day"}), QString());
}

TEST(ErrorText, CollectsLinesAndReportsOnlyWhenThereAreSome) {
    errorText_t none;
    EXPECT_TRUE(none.isEmpty());
    // report returns false and shows nothing while no line has been collected.
    EXPECT_FALSE(none.report());   // no box without lines
    errorText_t some;
    // Pieces, including the number 2, are appended as text with no separator added, so line breaks
    // come only from the "\n" pieces.
    some << "First line" << "\n" << "Second " << 2 << "\n";
    EXPECT_FALSE(some.isEmpty());
    EXPECT_EQ(some.text(), "First line\nSecond 2\n");
}

TEST(GuiSettings, UnitsAndFormatSurviveASaveAndIgnoreUnknownTexts) {
    guiSettings_t& gui = guiSettings_t::get();
    // The settings are a singleton: useDefaults at the start and again at the end keeps other
    // tests from seeing these values.
    gui.useDefaults();
    QSignalSpy distance(&gui, &guiSettings_t::distanceUnitChanged);
    gui.setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    gui.setSpeedUnit(vorn_common_qt::speedMetresPerSecond);
    gui.setLatLonFormat(vorn_common_qt::latLonDegreesMinutesSeconds);
    gui.setTimeOffset(-3600);
    // Four setters ran but only one distance change was made, so the distance signal fires once.
    EXPECT_EQ(distance.count(), 1);
    lxconfig::config_t cfg;
    gui.saveSettings(cfg);
    gui.useDefaults();
    gui.loadSettings(cfg);
    EXPECT_EQ(gui.distanceUnit(), vorn_common_qt::distanceUsSurveyFeet);
    EXPECT_EQ(gui.speedUnit(), vorn_common_qt::speedMetresPerSecond);
    EXPECT_EQ(gui.latLonFormat(), vorn_common_qt::latLonDegreesMinutesSeconds);
    EXPECT_EQ(gui.timeOffset(), -3600);

    // An unknown unit name and an out-of-range format number are written by hand. The loads that
    // follow must yield metres and degrees-minutes.
    cfg.setValue("gui_distance_unit", "furlongs");
    cfg.setValue("gui_lat_lon_format", 9u);
    gui.useDefaults();
    gui.loadSettings(cfg);
    EXPECT_EQ(gui.distanceUnit(), vorn_common_qt::distanceMetres);
    EXPECT_EQ(gui.latLonFormat(), vorn_common_qt::latLonDegreesMinutes);
    gui.useDefaults();
}

// Records what an indicator would have played.
struct soundLog_t {
    QStringList calls;
};

// Logs every play and stop as text and tracks whether it is playing, so isPlaying follows the last
// call.
class recordingPlayer_t : public soundPlayer_t {
public:
    recordingPlayer_t(QObject* parent, soundLog_t* log) : soundPlayer_t(parent), log_(log) {}
    void play(const QString& file, int loops) override {
        log_->calls << QStringLiteral("play %1 %2").arg(file).arg(loops);
        playing_ = true;
    }
    void stop() override {
        log_->calls << QStringLiteral("stop");
        playing_ = false;
    }
    bool isPlaying() const override { return playing_; }

private:
    soundLog_t* log_;
    bool playing_ = false;
};

TEST(Indicator, SoundsByItsSettings) {
    soundLog_t log;
    // The factory makes the indicator build a recording player; it is reset to empty at the end so
    // later tests get the usual player.
    soundPlayer_t::setFactory([&log](QObject* parent) { return new recordingPlayer_t(parent, &log); });
    indicator_t light;
    light.setTitle("Red Alert");
    // With no sound set, nothing is logged.
    light.triggerAlert();   // no sound set
    alertSoundSettings_t repeating(true, "/s/red.wav", 1);
    light.setAlertSoundSettings(repeating);
    // Repeating settings play with loops -1. clearSound then logs "stop".
    light.triggerAlert();
    EXPECT_TRUE(light.isSounding());
    light.clearSound();
    alertSoundSettings_t counted(true, "/s/quality.wav", 5);
    counted.repeat = false;
    light.setAlertSoundSettings(counted);
    // With repeat off, the count 5 becomes the loop count.
    light.triggerAlert();
    // Turning the sound off logs a stop, and the alert triggered after it plays nothing, which
    // gives the four logged calls.
    light.setAlertSoundSettings(alertSoundSettings_t(false, "/s/quality.wav", 5));   // switching off silences
    light.triggerAlert();
    EXPECT_EQ(log.calls, QStringList({"play /s/red.wav -1", "stop", "play /s/quality.wav 5", "stop"}));
    soundPlayer_t::setFactory({});
}

}
