// The attitude and heading source windows on the real model: requests are
// read from the controller's send path, engine answers arrive as encoded
// messages, and rows change only on answers. Also the one table of how the
// source forms show and read their numbers, and of the keypad properties.
#include "dialogTestSupport.h"
#include "degrees.h"

#include <vorn-gui-blended1/acousticSourceConfigWidget.h>
#include <vorn-gui-blended1/attitudeSourceConfigDialog.h>
#include <vorn-gui-blended1/attitudeSourceConfigWidget.h>
#include <vorn-gui-blended1/attitudeSourcesDialog.h>
#include <vorn-gui-blended1/attitudeSourcesWidget.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>
#include <vorn-gui-blended1/gpsSourceConfigWidget.h>
#include <vorn-gui-blended1/headingSourceConfigDialog.h>
#include <vorn-gui-blended1/headingSourceConfigWidget.h>
#include <vorn-gui-blended1/headingSourcesDialog.h>
#include <vorn-gui-blended1/headingSourcesWidget.h>
#include <vorn-gui-blended1/lblSourceConfigWidget.h>
#include <vorn-gui-blended1/positionTargetCalibConfigDialog.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <lxconfig4/config.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <cmath>
#include <numbers>
#include <set>

using namespace blendedTest;

namespace {


// Finds the OK button of a dialog whose button box is named buttonBox.
QPushButton* okOf(QDialog& dialog) { return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok); }

// Ports 3 and 5 carry both capability bits used here, while port 7 carries only 0x200. The
// attitude page offers 3 and 5; the heading page offers 5 and 7 once 3 is in use.
class SourceDialogs : public blendedFixture_t {
protected:
    void SetUp() override {
        blendedFixture_t::SetUp();
        addSensor(controller, 3, 0x100 | 0x200);
        addSensor(controller, 5, 0x100 | 0x200);
        addSensor(controller, 7, 0x200);
    }
};

TEST_F(SourceDialogs, AttitudeRequestsAndRowsFollowTheEngine) {
    // The config dialog is one instance owned by the list and reused for both add and configure.
    attitudeSourcesDialog_t window(dev);
    attitudeSourcesWidget_t* list = window.sourcesWidget();
    attitudeSourceConfigDialog_t* config = list->configDialog();
    QSignalSpy counted(list, &attitudeSourcesWidget_t::sourceCountChanged);
    EXPECT_EQ(window.windowTitle(), "Attitude Sources");
    EXPECT_FALSE(list->removeButton()->isEnabled());
    EXPECT_FALSE(list->configureButton()->isEnabled());

    // Add: nothing excluded, no device, 00.00 "+"; "12.25" with "-" is sent as radians.
    list->addButton()->click();
    ASSERT_TRUE(config->isVisible());
    auto* selector = config->sourceConfigWidget()->deviceSelectWidget();
    EXPECT_EQ(selector->selectedDevice(), 255u);
    // Port 7 lacks 0x100; port 9 is the blended device itself, never offered.
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{3, 5}));
    auto* pitch = child<QLineEdit>(*config, "pitchLineEdit");
    // A new source shows zero as 00.00, with two integer digits.
    EXPECT_EQ(pitch->text(), "00.00");
    pitch->setText("12.25");
    // Sign index 1 is minus, and the value goes out in radians: 12.25 with minus gives
    // -12.25·π/180 ≈ -0.2138.
    child<QComboBox>(*config, "pitchSignCombo")->setCurrentIndex(1);
    selector->selectDevice(3);
    sent.clear();
    okOf(*config)->click();
    blendedCreateAttitudeSourceMsg_t create;
    ASSERT_TRUE(sentMessage(create));
    EXPECT_EQ(create.config.port, 3);
    EXPECT_DOUBLE_EQ(create.config.pitchCorrection, -12.25 * std::numbers::pi / 180.0);
    EXPECT_EQ(create.config.rollCorrection, 0.0);
    EXPECT_FALSE(config->isVisible());
    EXPECT_EQ(list->sourceCount(), 0);   // the list waits for the engine

    attitudeSource(1, 3);
    attitudeSource(2, 5);
    ASSERT_EQ(list->sourceCount(), 2);
    // One sourceCountChanged per delivered source.
    EXPECT_EQ(counted.count(), 2);
    EXPECT_EQ(list->sourceTree()->topLevelItem(0)->text(0), "COM3 (Sensor 3)");

    // Configure on port 3 while another source has 5: 3 stays, 5 goes.
    list->sourceTree()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(list->configureButton()->isEnabled());
    list->configureButton()->click();
    // Port 5 belongs to source 2, so only the edited source's own port 3 remains.
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{3}));
    EXPECT_EQ(selector->selectedDevice(), 3u);
    sent.clear();
    okOf(*config)->click();   // unchanged: still asks
    blendedAttitudeSourceConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    EXPECT_EQ(update.sourceId, 1u);
    EXPECT_EQ(update.config.port, 3);
    // An update changes no count.
    EXPECT_EQ(counted.count(), 2);

    // An empty field is refused, naming it; the dialog stays, nothing is sent.
    list->configureButton()->click();
    pitch->setText("");
    sent.clear();
    EXPECT_EQ(reported([&] { okOf(*config)->click(); }), "Pitch Correction (deg) is not a number");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(config->isVisible());

    // Add while editing drops the edit: the dialog now makes a new source.
    list->addButton()->click();
    // Add resets the form to its defaults rather than keeping the empty pitch.
    EXPECT_EQ(pitch->text(), "00.00");
    selector->selectDevice(7);
    sent.clear();
    okOf(*config)->click();
    // Exactly one message goes out.
    EXPECT_EQ(sentIds(), (std::vector<uint32_t>{22}));

    // Delete asks, sends 21 kind 0, and the row stays until the answer.
    list->removeButton()->click();
    ASSERT_TRUE(list->confirmDialog()->isVisible());
    EXPECT_EQ(list->confirmDialog()->text(), "Delete the selected source?");
    sent.clear();
    clickDelete(list->confirmDialog());
    blendedRemoveSourceMsg_t remove;
    ASSERT_TRUE(sentMessage(remove));
    EXPECT_EQ(remove.kind, blendedSourceAttitude);
    EXPECT_EQ(remove.sourceId, 1u);
    // The row stays until the remove answer is delivered.
    EXPECT_EQ(list->sourceCount(), 2);

    // The edited source goes: the dialog closes unsent.
    list->sourceTree()->topLevelItem(0)->setSelected(true);
    list->configureButton()->click();
    ASSERT_TRUE(config->isVisible());
    sent.clear();
    // The remove answer for source 1 arrives while its editor is open: the editor closes, the row
    // goes, and the count signal fires a third time.
    deliver(remove);
    EXPECT_FALSE(config->isVisible());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(list->sourceCount(), 1);
    EXPECT_EQ(counted.count(), 3);

    window.show();
    screenshot(window, "attitude-sources");
    list->addButton()->click();
    screenshot(*config, "attitude-source-config");
}

TEST_F(SourceDialogs, HeadingRequestsAndAccuracyColumn) {
    // Source 1 on port 3 exists before the window, so the list starts with one row and port 3 is
    // not offered.
    headingSource(1, 3);
    headingSourcesDialog_t window(dev);
    headingSourcesWidget_t* list = window.sourcesWidget();
    headingSourceConfigDialog_t* config = list->configDialog();
    ASSERT_EQ(list->sourceCount(), 1);
    QTreeWidgetItem* row = list->sourceTree()->topLevelItem(0);
    // The second column shows nominal accuracy with two decimals; the source was delivered with
    // 1.00.
    EXPECT_EQ(row->text(1), "1.00");

    list->addButton()->click();
    auto* selector = config->sourceConfigWidget()->deviceSelectWidget();
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{5, 7}));
    EXPECT_EQ(child<QLineEdit>(*config, "nominalAccuracyLineEdit")->text(), "1.00");
    // The correction shows three integer digits, 000.00 for zero.
    EXPECT_EQ(child<QLineEdit>(*config, "correctionLineEdit")->text(), "000.00");
    // With the default + sign, 359.50 goes out as 359.5·π/180 ≈ 6.2745 rad.
    child<QLineEdit>(*config, "correctionLineEdit")->setText("359.50");
    selector->selectDevice(5);
    sent.clear();
    okOf(*config)->click();
    blendedCreateHeadingSourceMsg_t create;
    ASSERT_TRUE(sentMessage(create));
    EXPECT_EQ(create.config.port, 5);
    EXPECT_DOUBLE_EQ(create.config.correction, 359.5 * std::numbers::pi / 180.0);
    EXPECT_EQ(create.config.nominalAccuracy, 1.0);

    // A changed accuracy shows once the engine answers.
    row->setSelected(true);
    list->configureButton()->click();
    child<QLineEdit>(*config, "nominalAccuracyLineEdit")->setText("0.50");
    sent.clear();
    okOf(*config)->click();
    blendedHeadingSourceConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    EXPECT_EQ(update.config.nominalAccuracy, 0.5);
    // The row keeps 1.00 until the update is delivered back.
    EXPECT_EQ(row->text(1), "1.00");
    deliver(update);
    EXPECT_EQ(row->text(1), "0.50");

    list->removeButton()->click();
    sent.clear();
    clickDelete(list->confirmDialog());
    blendedRemoveSourceMsg_t remove;
    ASSERT_TRUE(sentMessage(remove));
    // The remove is sent with the heading kind for the selected source 1.
    EXPECT_EQ(remove.kind, blendedSourceHeading);
    EXPECT_EQ(remove.sourceId, 1u);
    window.show();
    screenshot(window, "heading-sources");
    list->configureButton()->click();
    screenshot(*config, "heading-source-config");
}

// The nominal accuracy is a weight in (0, 1]; outside it nothing is sent.
TEST_F(SourceDialogs, HeadingAccuracyOutsideItsRangeIsRefused) {
    headingSourcesDialog_t window(dev);
    headingSourceConfigDialog_t* config = window.sourcesWidget()->configDialog();
    window.sourcesWidget()->addButton()->click();
    // 2.50 is above 1, 0.00 is not above 0, and a text of only spaces and a point does not read.
    // Each must be refused with a line naming Nominal Accuracy, and the dialog must stay open.
    for (const char* text : {"2.50", "0.00", " .  "}) {
        child<QLineEdit>(*config, "nominalAccuracyLineEdit")->setText(text);
        sent.clear();
        const QString why = reported([&] { okOf(*config)->click(); });
        EXPECT_TRUE(why.startsWith("Nominal Accuracy ")) << text << ": " << why.toStdString();
        EXPECT_TRUE(sent.empty()) << text;
        EXPECT_TRUE(config->isVisible());
    }
}

// How the forms show numbers and read them back: one table, both ways.
TEST(SourceForms, FormatNumbersBothWays) {
    attitudeSourceConfigWidget_t attitude;
    vorn_common_qt::blendedAttitudeSourceConfig_t a;
    a.pitchCorrection = 1.5 * deg;
    a.rollCorrection = -0.5 * deg;
    attitude.setConfig(a);
    // The magnitude goes in the field and the sign in the combo: 1.5° shows 01.50 with +, and
    // -0.5° shows 00.50 with -.
    EXPECT_EQ(child<QLineEdit>(attitude, "pitchLineEdit")->text(), "01.50");
    EXPECT_EQ(child<QComboBox>(attitude, "pitchSignCombo")->currentText(), "+");
    EXPECT_EQ(child<QLineEdit>(attitude, "rollLineEdit")->text(), "00.50");
    EXPECT_EQ(child<QComboBox>(attitude, "rollSignCombo")->currentText(), "-");
    vorn_common_qt_gui::errorText_t errors;
    vorn_common_qt::blendedAttitudeSourceConfig_t back;
    ASSERT_TRUE(attitude.getConfig(back, errors));
    // Values are read back through degrees, so they are compared with NEAR rather than exactly.
    EXPECT_NEAR(back.pitchCorrection, 1.5 * deg, 1e-15);
    EXPECT_NEAR(back.rollCorrection, -0.5 * deg, 1e-15);

    headingSourceConfigWidget_t heading;
    vorn_common_qt::blendedHeadingSourceConfig_t h;
    h.correction = -10.0 * deg;
    h.nominalAccuracy = 0.5;
    heading.setConfig(h);
    // -10° shows 010.00 with -.
    EXPECT_EQ(child<QLineEdit>(heading, "correctionLineEdit")->text(), "010.00");
    EXPECT_EQ(child<QComboBox>(heading, "correctionSignCombo")->currentText(), "-");
    EXPECT_EQ(child<QLineEdit>(heading, "nominalAccuracyLineEdit")->text(), "0.50");

    // 0.02 shows as 02.0; 12.5 typed is 0.125, also after the settings file.
    acousticSourceConfigWidget_t acoustic;
    vorn_common_qt::blendedUsblSourceConfig_t u;
    acoustic.setConfig(u);
    auto* percent = child<QLineEdit>(acoustic, "slantRangePercentLineEdit");
    EXPECT_EQ(percent->text(), "02.0");
    percent->setText("12.5");
    ASSERT_TRUE(acoustic.getConfig(u, errors));
    // A typed 12.5 percent reads as exactly 0.125.
    EXPECT_EQ(u.slantRangeAccuracyFactor, 0.125);
    // Saving and loading with the prefix usbl_ must keep the factor, and the form shows it as 12.5
    // again.
    lxconfig::config_t cfg;
    u.save(cfg, "usbl_");
    vorn_common_qt::blendedUsblSourceConfig_t loaded;
    ASSERT_TRUE(loaded.load(cfg, "usbl_"));
    acoustic.setConfig(loaded);
    EXPECT_EQ(percent->text(), "12.5");
    EXPECT_EQ(loaded.slantRangeAccuracyFactor, 0.125);

    positionTargetCalibConfigDialog_t calib;
    // The calibration defaults show 60 samples with four digits and a 2.0 standard deviation.
    EXPECT_EQ(child<QLineEdit>(calib, "minSampleCountLineEdit")->text(), "0060");
    EXPECT_EQ(child<QLineEdit>(calib, "maxStdDevLineEdit")->text(), "02.0");
    // 3725 s = 1 h 2 min 5 s. Hours are neither padded nor capped, so 100 hours shows as
    // 100:00:00.
    EXPECT_EQ(elapsedTimeString(3725), "1:02:05");
    EXPECT_EQ(elapsedTimeString(100 * 3600), "100:00:00");
    EXPECT_EQ(elapsedTimeString(0), "0:00:00");
    // None of the reads above added a line to the shared errors object.
    EXPECT_TRUE(errors.isEmpty());
}

namespace {
using fieldTexts = std::initializer_list<std::pair<const char*, const char*>>;

// The lines a form refuses when its named fields hold the given texts.
std::string gpsErrors(fieldTexts fields) {
    // Builds a GPS form with no device and a default config, overwrites the named fields, and
    // expects createConfig to refuse with null. The returned text has one newline-ended line per
    // refused field.
    gpsSourceConfigWidget_t gps;
    gps.setDevice(nullptr);
    gps.setConfig(vorn_common_qt::blendedGpsSourceConfig_t());
    for (const auto& [name, text] : fields)
        child<QLineEdit>(gps, name)->setText(text);
    vorn_common_qt_gui::errorText_t errors;
    EXPECT_EQ(gps.createConfig(errors), nullptr);
    return errors.text().toStdString();
}

// The acoustic form leaves the configuration alone when it refuses.
std::string acousticErrors(fieldTexts fields) {
    // getConfig must fail and leave the LBL config's default factor of 0.02 untouched.
    acousticSourceConfigWidget_t acoustic;
    for (const auto& [name, text] : fields)
        child<QLineEdit>(acoustic, name)->setText(text);
    vorn_common_qt_gui::errorText_t errors;
    vorn_common_qt::blendedLblSourceConfig_t l;
    EXPECT_FALSE(acoustic.getConfig(l, errors));
    EXPECT_EQ(l.slantRangeAccuracyFactor, 0.02);
    return errors.text().toStdString();
}
}

// Fields that do not read are refused with a line naming each.
TEST(SourceForms, RefusedInputsNameTheirFields) {
    attitudeSourceConfigWidget_t attitude;
    child<QLineEdit>(attitude, "pitchLineEdit")->setText("");
    child<QLineEdit>(attitude, "rollLineEdit")->setText(" .  ");
    vorn_common_qt_gui::errorText_t attitudeErrors;
    vorn_common_qt::blendedAttitudeSourceConfig_t a;
    // The preset 0.25 must survive the refused read.
    a.pitchCorrection = 0.25;
    EXPECT_FALSE(attitude.getConfig(a, attitudeErrors));
    // Each refused field adds its own line, pitch before roll.
    EXPECT_EQ(attitudeErrors.text().toStdString(), "Pitch Correction (deg) is not a number\nRoll Correction (deg) is not a number\n");
    EXPECT_EQ(a.pitchCorrection, 0.25);

    // GPS accuracies must be above 0 (the blend rejects 0); offsets must read.
    EXPECT_EQ(gpsErrors({{"highQualityAccuracyEdit", "0"}, {"lowQualityAccuracyEdit", ""}, {"offsetYEdit", "abc"}}),
              "Y Offset is not a number\nHigh Quality Solution must be above 0\nLow Quality Solution is not a number\n");
    // The mask-only percentage fails, and so does the fallback accuracy, left as the form built
    // it.
    EXPECT_EQ(acousticErrors({{"slantRangePercentLineEdit", " . "}}),
              "Slant Range Percentage is not a number\nFallback Accuracy is not a number\n");
}

// A negative number in a field that refuses negatives is named as negative,
// not as no number; the offsets take negatives.
TEST(SourceForms, NegativeNumbersAreRefusedAsNegative) {
    // "-0.5" and " -3 " are both named negative, the spaces not mattering; -2.5 in X Offset is
    // accepted and adds no line.
    EXPECT_EQ(gpsErrors({{"highQualityAccuracyEdit", "-0.5"}, {"lowQualityAccuracyEdit", " -3 "}, {"offsetXEdit", "-2.5"}}),
              "High Quality Solution must not be negative\nLow Quality Solution must not be negative\n");
    EXPECT_EQ(acousticErrors({{"slantRangePercentLineEdit", "2.0"}, {"fallbackAccuracyEdit", "-1"}}),
              "Fallback Accuracy must not be negative\n");
}

// A field's object name with its expected keypadType and keypadPrompt properties.
struct keypadCase {
    const char* name;
    const char* type;
    const char* prompt;
};

// Every numeric field of the built forms carries the keypad's properties.
TEST(SourceForms, KeypadPropertiesOfEveryField) {
    attitudeSourceConfigWidget_t attitude;
    headingSourceConfigWidget_t heading;
    lblSourceConfigWidget_t lbl;
    gpsSourceConfigWidget_t gps;
    positionTargetCalibConfigDialog_t calib;
    const keypadCase cases[] = {
        {"pitchLineEdit", "numeric", "Pitch Correction (deg)"},
        {"rollLineEdit", "numeric", "Roll Correction (deg)"},
        {"nominalAccuracyLineEdit", "numeric", "Nominal Accuracy"},
        {"correctionLineEdit", "numeric", "Heading Correction (deg)"},
        {"offsetXEdit", "numeric", "X Offset"},
        {"offsetYEdit", "numeric", "Y Offset"},
        {"offsetZEdit", "numeric", "Z Offset"},
        {"slantRangePercentLineEdit", "numeric", "Slant Range Percentage"},
        {"fallbackAccuracyEdit", "numeric", "Fallback Accuracy"},
        {"nameLineEdit", "full", "Target Name"},
        {"accuracyEdit", "numeric", "Expected Accuracy"},
        {"highQualityAccuracyEdit", "numeric", "High Quality Solution"},
        {"lowQualityAccuracyEdit", "numeric", "Low Quality Solution"},
        {"minSampleCountLineEdit", "numeric", "Minimum Sample Count"},
        {"maxStdDevLineEdit", "numeric", "Maximum Std. Deviation"},
    };
    const QWidget* forms[] = {&attitude, &heading, &lbl, &gps, &calib};
    for (const keypadCase& c : cases) {
        // Forms are searched in turn and the first match is kept, so a name present in two forms
        // is checked only on the first.
        const QLineEdit* edit = nullptr;
        for (const QWidget* form : forms)
            if (!edit)
                edit = form->findChild<QLineEdit*>(QLatin1String(c.name));
        ASSERT_NE(edit, nullptr) << c.name;
        EXPECT_EQ(edit->property("keypadType").toString(), c.type) << c.name;
        EXPECT_EQ(edit->property("keypadPrompt").toString(), c.prompt) << c.name;
    }
    // And no field of those forms with keypad properties is left out of the table.
    std::set<QString> named, listed;
    // The reverse check: every named QLineEdit with a keypadType property must appear in the
    // table, so a new keypad field fails here until it is listed.
    for (const QWidget* form : forms)
        for (const QLineEdit* e : form->findChildren<QLineEdit*>())
            if (e->property("keypadType").isValid() && !e->objectName().isEmpty())
                named.insert(e->objectName());
    for (const keypadCase& c : cases)
        listed.insert(QLatin1String(c.name));
    EXPECT_EQ(named, listed);
}

}
