// The alert settings page and its editor: threshold order, Apply, Reset, the
// distance unit, the sound list, and kinds without a threshold.
#include "columnFit.h"
#include "scriptedPrompts.h"

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dlgAlertSettingDetails.h>
#include <hestrel-overhead1/dlgAlertSettings.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel1/context.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace hestrel::overhead;

class AlertSettingsPage : public ::testing::Test {
protected:
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        // Empty files are enough: the page lists sounds by the names found in this folder.
        QDir().mkpath(context->soundsDir());
        for (const char* name : {"alarm.wav", "Whoop.wav", "tos-redalert.wav", "warning_1.wav"})
            QFile(context->soundsDir() + name).open(QIODevice::WriteOnly);
        // Defaults mean no password, so Apply goes through unless a test turns it on.
        overheadSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        manager().setContext(context);
        page = new dlgAlertSettings_t(context, nullptr);
        tree = page->findChild<QTreeWidget*>("alertsTree");
        // The editor exists from the start, so tests can find its line edits before opening it.
        details = page->detailsDialog();
        ASSERT_TRUE(tree && details);
    }
    void TearDown() override {
        delete page;
        manager().setContext(context);
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        // Removing the folder lets the next SetUp start with exactly these four sounds.
        QDir(context->soundsDir()).removeRecursively();
        delete context;
    }
    static alertManager_t& manager() { return alertManager_t::instance(); }
    QTreeWidgetItem* row(alertType_t type) const {
        // Matches the kind's display name exactly in the first column; null when no row has it.
        const auto found = tree->findItems(alertTypeString(type), Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Selects the row, opens the editor, lets `edit` change it and presses OK.
    void editRow(alertType_t type, const std::function<void()>& edit) {
        tree->setCurrentItem(row(type));
        // Edit is enabled only while a row is current, so the row is selected first.
        page->findChild<QPushButton*>("edit")->click();
        ASSERT_TRUE(details->isVisible());
        edit();
        details->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    // Distance text is read in the current unit, which SetUp sets to metres.
    void setDistance(const char* text) { details->findChild<QLineEdit*>("distanceEditor")->setText(text); }
    void setDeviation(const char* text) { details->findChild<QLineEdit*>("deviationEditor")->setText(text); }
    void apply() { page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click(); }

    hestrel::context_t* context = nullptr;
    dlgAlertSettings_t* page = nullptr;
    QTreeWidget* tree = nullptr;
    dlgAlertSettingDetails_t* details = nullptr;
    // Collects the warnings and password prompts the page raises, so no dialog blocks the test.
    scriptedPrompts_t prompts;
};

// No Part gives the list a width: the alert names ("Navigation Alert",
// "White HDG Deviation") and every other value show whole.
TEST_F(AlertSettingsPage, ColumnsShowTheAlertNamesWhole) {
    page->show();
    QCoreApplication::processEvents();
    // An empty result means no column cuts its text.
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    // The first column must be wider than "White HDG Deviation", one of the longest names.
    EXPECT_GT(tree->columnWidth(0),
              QFontMetrics(tree->font()).horizontalAdvance(alertTypeString(alertWhiteHdgDeviation)));
}

TEST_F(AlertSettingsPage, RowsShowTheManagersAlerts) {
    // Nine kinds, listed in kind order from White Alert to Red HDG Deviation.
    ASSERT_EQ(tree->topLevelItemCount(), 9);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "White Alert");   // in kind order
    EXPECT_EQ(tree->topLevelItem(8)->text(0), "Red HDG Deviation");
    const QStringList red = {"Red Alert", "Yes", "Yes", "tos-redalert.wav", "100.00 m", "No Data"};
    // A distance kind shows No Data under deviation and a heading kind the reverse; the deviation
    // shows without a unit.
    const QStringList hdg = {"Yellow HDG Deviation", "Yes", "Yes", "whoop.wav", "No Data", "5.00"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(row(alertRed)->text(c), red[c]);
        EXPECT_EQ(row(alertYellowHdgDeviation)->text(c), hdg[c]);
    }
    // Nothing is selected yet, so Edit stays disabled until a row becomes current.
    EXPECT_FALSE(page->findChild<QPushButton*>("edit")->isEnabled());
    tree->setCurrentItem(row(alertRed));
    EXPECT_TRUE(page->findChild<QPushButton*>("edit")->isEnabled());
}

// Each case edits rows, applies, and expects these lines (none: applied).
struct orderCase_t {
    const char* name;
    std::vector<std::pair<alertType_t, const char*>> edits;   // distance in metres or degrees
    // Warning lines in the order the check reports them; empty means Apply succeeds.
    QStringList lines;
};

class AlertThresholdOrder : public AlertSettingsPage, public ::testing::WithParamInterface<orderCase_t> {};

TEST_P(AlertThresholdOrder, IsCheckedBeforeAnythingIsApplied) {
    const orderCase_t& c = GetParam();
    for (const auto& [type, text] : c.edits)
        editRow(type, [&, text = text, type = type] {
            if (numericValueType(type) == numericDistance)
                setDistance(text);
            else
                setDeviation(text);
        });
    // Spies start after the edits, so only what Apply does is counted.
    QSignalSpy modified(&manager(), &alertManager_t::alertsModified);
    QSignalSpy configuration(page, &dlgAlertSettings_t::configurationModified);
    QSignalSpy message(page, &dlgAlertSettings_t::newAlertMessage);
    apply();
    if (c.lines.isEmpty()) {
        EXPECT_TRUE(prompts.warnings.isEmpty());
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ(configuration.count(), 1);
        ASSERT_EQ(message.count(), 1);
        EXPECT_EQ(message[0][0].toString(), "Alert Settings updated");
        EXPECT_EQ(message[0][1].toUInt(), 5u);
    } else {
        ASSERT_EQ(prompts.warnings.size(), 1);
        // The warning is recorded as "title|body"; the body after the bar splits into one line per
        // broken rule.
        EXPECT_EQ(prompts.warnings[0].section('|', 1).split('\n'), c.lines);
        EXPECT_EQ(modified.count(), 0);
        // White still holds 50 m: nothing at all is applied when any rule fails.
        EXPECT_EQ(manager().alert(alertWhite).value, 50.0);
    }
}

// "01.00" makes yellow equal to white's 1.00°, which fails because each must be strictly less; in
// "allWrong" 200, 150 and red's 100 break all three distance pairs and 0.50° breaks both heading
// pairs with red.
INSTANTIATE_TEST_SUITE_P(, AlertThresholdOrder, ::testing::Values(
    orderCase_t{"whiteBeyondYellow", {{alertWhite, "80"}},
                {"The White proximity alert distance must be less than the Yellow proximity alert distance."}},
    orderCase_t{"equalHeadings", {{alertYellowHdgDeviation, "01.00"}},
                {"The White heading deviation must be less than the Yellow heading deviation."}},
    orderCase_t{"allWrong", {{alertWhite, "200"}, {alertYellow, "150"}, {alertRedHdgDeviation, "00.50"}},
                {"The White proximity alert distance must be less than the Yellow proximity alert distance.",
                 "The White proximity alert distance must be less than the Red proximity alert distance.",
                 "The Yellow proximity alert distance must be less than the Red proximity alert distance.",
                 "The White heading deviation must be less than the Red heading deviation.",
                 "The Yellow heading deviation must be less than the Red heading deviation."}},
    orderCase_t{"inOrder", {{alertWhite, "60"}, {alertRedHdgDeviation, "12.50"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertSettingsPage, DisabledAlertsTakePartInTheCheck) {
    editRow(alertYellow, [this] {
        // Index 0 turns the alert off, as the row's "No" shows.
        details->findChild<QComboBox*>("enabledEditor")->setCurrentIndex(0);
        setDistance("40");
    });
    // The row shows the edit before anything is applied.
    EXPECT_EQ(row(alertYellow)->text(1), "No");
    apply();
    EXPECT_EQ(prompts.warnings.size(), 1);
    // The warning from yellow's 40 m under white's 50 m stopped Apply, so the manager still has
    // yellow enabled.
    EXPECT_TRUE(manager().alert(alertYellow).enabled);
}

TEST_F(AlertSettingsPage, AppliedValuesReachTheManager) {
    editRow(alertRedHdgDeviation, [this] {
        setDeviation("12.50");
        details->findChild<QComboBox*>("soundEditor")->setCurrentText("alarm.wav");
        details->findChild<QComboBox*>("soundEnabledEditor")->setCurrentIndex(0);
    });
    apply();
    const alert_t& red = manager().alert(alertRedHdgDeviation);
    // The editor takes degrees but the manager stores radians: 12.5° becomes 12.5·π/180.
    EXPECT_DOUBLE_EQ(red.value, 12.5 * M_PI / 180.0);
    // The chosen name is stored as a full path in the sounds folder.
    EXPECT_EQ(red.sound.soundFile, context->soundsDir() + "alarm.wav");
    EXPECT_FALSE(red.sound.enabled);
}

TEST_F(AlertSettingsPage, ResetAndUnitChangeDropUnappliedEdits) {
    editRow(alertWhite, [this] { setDistance("60"); });
    EXPECT_EQ(row(alertWhite)->text(4), "60.00 m");
    page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset)->click();
    // Reset drops the 60 and shows the manager's 50 again.
    EXPECT_EQ(row(alertWhite)->text(4), "50.00 m");

    editRow(alertWhite, [this] { setDistance("60"); });
    // 50 m / 0.3048006096 m = 164.04 ftUS
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    EXPECT_EQ(row(alertWhite)->text(4), "164.04 ftUS");
}

TEST_F(AlertSettingsPage, EditorShowsOnlyTheRowsOfItsKind) {
    // The no-go kind has no threshold, so neither editor is shown; the heading editor shows
    // degrees with two integer digits.
    const struct { alertType_t type; bool distance, deviation; const char* deviationText; } kinds[] = {
        {alertNoGoWarn, false, false, nullptr},
        {alertRed, true, false, nullptr},
        {alertWhiteHdgDeviation, false, true, "01.00"}};
    details->show();
    for (const auto& k : kinds) {
        details->setAlert(manager().alert(k.type));
        EXPECT_EQ(details->findChild<QLineEdit*>("distanceEditor")->isVisible(), k.distance);
        EXPECT_EQ(details->findChild<QLineEdit*>("deviationEditor")->isVisible(), k.deviation);
        if (k.deviationText) {
            EXPECT_EQ(details->findChild<QLineEdit*>("deviationEditor")->text(), k.deviationText);
        }
    }
    // Editing and applying a kind without a threshold leaves its value at zero.
    editRow(alertNoGoWarn, [] {});
    EXPECT_EQ(manager().alert(alertNoGoWarn).value, 0.0);
    apply();
    EXPECT_EQ(manager().alert(alertNoGoWarn).value, 0.0);
}

TEST_F(AlertSettingsPage, SoundListFollowsTheSoundsFolder) {
    auto* sounds = details->findChild<QComboBox*>("soundEditor");
    QStringList names;
    for (int i = 0; i < sounds->count(); ++i)
        names << sounds->itemText(i);
    // Sorted without regard to case, so "Whoop.wav" comes after "warning_1.wav".
    EXPECT_EQ(names, QStringList({"alarm.wav", "tos-redalert.wav", "warning_1.wav", "Whoop.wav"}));
    QFile(context->soundsDir() + "new_tone.wav").open(QIODevice::WriteOnly);
    // The list follows new files in the folder; qWaitFor polls for up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sounds->findText("new_tone.wav") >= 0; }, 20000));
    // A sound not among the files selects nothing ("whoop.wav" is not "Whoop.wav").
    details->setAlert(manager().alert(alertYellowHdgDeviation));
    EXPECT_EQ(sounds->currentIndex(), -1);
}

TEST_F(AlertSettingsPage, ApplyAsksForThePasswordWhenLocked) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    editRow(alertWhite, [this] { setDistance("60"); });
    QSignalSpy modified(&manager(), &alertManager_t::alertsModified);
    apply();   // no password given: cancelled
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(modified.count(), 0);
    // Restores the unlocked settings once the password has been tested.
    overheadSettings_t::instance().useDefaults();
}
