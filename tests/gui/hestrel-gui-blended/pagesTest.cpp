// The blended device's configuration and status pages on the real model:
// engine answers arrive as encoded messages, requests are read from the
// controller's send path, and the pages follow the model only.
#include "blendedFixture.h"

#include <vorn-gui-blended1/blendedUiConfig.h>
#include <vorn-gui-blended1/blendedUiStatus.h>
#include <vorn-gui-blended1/inputStatusItem.h>
#include <vorn-gui-blended1/solutionStatusWidget.h>

#include <vorn-common-qt-gui1/scrollBarTreeWidget.h>

#include <vorn-message-blended1/attitudeBlender.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace blendedTest;
using namespace vorn_common_qt_gui;

// Adds helpers that play the engine's side. Each one builds a message and passes it to deliver,
// and the pages change only after such a delivery.
class BlendedPages : public blendedFixture_t {
protected:
    // Reports the engine's update rate in hertz. The configuration page's label and combo box
    // follow only this report, never their own requests.
    void rate(double hz) {
        blendedUpdateRateMsg_t m;
        m.rate = hz;
        deliver(m);
    }
    // Delivers the set of inputs forbidden for one solution. The set delivered last is what the
    // pages show, so an empty set allows every input again.
    void forbid(blendedSolutionId_t solution, std::set<blendedInputId_t> inputs) {
        blendedInputForbidMsg_t m;
        m.solution = solution;
        m.inputs = std::move(inputs);
        deliver(m);
    }
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
// returns a value. The failure message names the missing object, and null is still returned.
template <class T>
T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The rate list holds nine entries, from 0.05 at index 0 to 20 at index 8. A reported rate selects
// its entry, and a rate not in the list shows "Unknown" with no selection.
TEST_F(BlendedPages, ConfigurationFollowsTheEngineRate) {
    blendedUiConfig_t page(dev);
    auto* label = child<QLabel>(page, "updateRateLabel");
    auto* combo = child<QComboBox>(page, "updateRateComboBox");
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->itemText(0), "0.05");
    EXPECT_EQ(combo->itemText(8), "20");
    for (const char* name : {"attitudeSummaryLabel", "headingSummaryLabel", "positionSummaryLabel"})
        EXPECT_EQ(child<QLabel>(page, name)->text(), "0 source(s)");
    EXPECT_TRUE(child<QPushButton>(page, "headingConfigButton")->isEnabled());

    // 1 Hz is the entry at index 4.
    rate(1.0);
    EXPECT_EQ(label->text(), "1");
    EXPECT_EQ(combo->currentIndex(), 4);
    // 3 Hz is not one of the nine entries, so the label reads "Unknown" and the combo's index
    // becomes -1.
    rate(3.0);
    EXPECT_EQ(label->text(), "Unknown");
    EXPECT_EQ(combo->currentIndex(), -1);

    // Apply sends the choice; the label waits for the engine's answer.
    rate(1.0);
    // Chooses 20 Hz, the last entry. Clearing sent first means sentMessage then finds only the
    // request made by Apply.
    combo->setCurrentIndex(8);
    sent.clear();
    auto* box = child<QDialogButtonBox>(page, "buttonBox");
    box->button(QDialogButtonBox::Apply)->click();
    blendedUpdateRateMsg_t request;
    ASSERT_TRUE(sentMessage(request));
    EXPECT_EQ(request.rate, 20.0);
    // The label still shows 1 because the engine has not yet answered the request.
    EXPECT_EQ(label->text(), "1");
    // Reset puts the combo back on the rate in force, index 4 for 1 Hz, and drops the pending
    // choice of 20.
    box->button(QDialogButtonBox::Reset)->click();
    EXPECT_EQ(combo->currentIndex(), 4);
    rate(20.0);
    EXPECT_EQ(label->text(), "20");

    // Query asks for everything; summaries count the mirror.
    sent.clear();
    // The query goes out with id 0.
    child<QPushButton>(page, "queryButton")->click();
    blendedQueryMsg_t query;
    ASSERT_TRUE(sentMessage(query));
    EXPECT_EQ(query.queryId, 0);
    // Two heading sources arrive, so the summary reads "2 source(s)".
    headingSource(1, 5);
    headingSource(2, 6);
    EXPECT_EQ(child<QLabel>(page, "headingSummaryLabel")->text(), "2 source(s)");
    // "Configure" opens the kind's sources window, whose list the summary counts.
    child<QPushButton>(page, "headingConfigButton")->click();
    // Searches every visible top-level window by object name and keeps the last match.
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "headingSourcesDialog" && w->isVisible())
            window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Heading Sources");
    blendedRemoveSourceMsg_t removed;
    removed.kind = blendedSourceHeading;
    removed.sourceId = 1;
    // Removing source 1 brings the summary down to one, so the summary counts the model's mirror
    // and not the window.
    deliver(removed);
    EXPECT_EQ(child<QLabel>(page, "headingSummaryLabel")->text(), "1 source(s)");
    // QPixmap::save returns false when the directory is missing and the result is not checked
    // here, so the path is created first.
    QDir().mkpath(SCREENSHOT_DIR);
    page.grab().save(SCREENSHOT_DIR "/blended-configuration.png");
}

// The combo lists the eight solutions in page order. The position page has X, Y, Across and Along
// columns, while the heading and height pages each have one value column and one Delta column.
TEST_F(BlendedPages, StatusListsSolutionsAndHeaders) {
    blendedUiStatus_t page(dev);
    QStringList titles;
    for (int i = 0; i < page.solutionCombo()->count(); ++i)
        titles << page.solutionCombo()->itemText(i);
    EXPECT_EQ(titles, QStringList({"Position", "Heading", "Roll", "Pitch", "Heave", "Course", "Speed",
                                   "Ellipsoidal Height"}));
    // Before any status arrives, the time label reads "No Data".
    EXPECT_EQ(page.timeLabel()->text(), "No Data");
    auto headers = [](solutionStatusWidget_t* p) {
        QStringList h;
        for (int c = 0; c < p->statusTree()->columnCount(); ++c)
            h << p->statusTree()->headerItem()->text(c);
        return h;
    };
    const QList<solutionStatusWidget_t*> pages = page.solutionPages();
    ASSERT_EQ(pages.size(), 8);
    EXPECT_EQ(headers(pages[0]), QStringList({"Source", "Allow", "Status", "Weight", "X", "Delta X", "Y", "Delta Y",
                                              "Across", "Along", "Details"}));
    EXPECT_EQ(headers(pages[1]), QStringList({"Source", "Allow", "Status", "Weight", "Heading", "Delta", "Details"}));
    EXPECT_EQ(headers(pages[7]), QStringList({"Source", "Allow", "Status", "Weight", "Height", "Delta", "Details"}));
}

// Only port 5 is registered as a device, so its row reads "COM5 (Gyro)" and the row for port 6
// reads "None". Column 0 is Source, 1 is Allow, 2 is Status and 3 is Weight.
TEST_F(BlendedPages, ToggleAllowedKeepsTheLastAllowedInput) {
    vorn_common_qt::deviceInfo_t gyro;
    gyro.typeName = gyro.deviceName = "gyro";
    gyro.displayName = "Gyro";
    controller.addDevice(5, "COM5", gyro);
    rate(1.0);
    headingSource(1, 5);
    headingSource(2, 6);
    heading(5, 0.5);
    heading(6, 0.52);
    blendedUiStatus_t page(dev);
    // tick lets the status built from the delivered values reach the page, which was created after
    // those values.
    tick();
    solutionStatusWidget_t* hdg = page.solutionPages()[1];
    ASSERT_EQ(hdg->statusTree()->topLevelItemCount(), 2);
    // Rows are keyed by input ids made from the port numbers 5 and 6, not by the source ids 1 and
    // 2.
    inputStatusItem_t* first = hdg->itemForInput(blendedInputId_t(5));
    inputStatusItem_t* second = hdg->itemForInput(blendedInputId_t(6));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(0), "COM5 (Gyro)");
    EXPECT_EQ(second->text(0), "None");
    EXPECT_EQ(first->text(1), "Yes");
    EXPECT_EQ(first->text(3), "0.50");
    EXPECT_NE(page.timeLabel()->text(), "No Data");

    // Another console forbids the first while the second is selected: the
    // button goes off and a click sends nothing.
    second->setSelected(true);
    EXPECT_TRUE(hdg->toggleAllowedButton()->isEnabled());
    // Once input 5 is forbidden, the selected input 6 is the last allowed input. Forbidding it is
    // refused, so the button turns off.
    forbid(blendedSolutionHeading, {blendedInputId_t(5)});
    EXPECT_EQ(first->text(1), "No");
    EXPECT_FALSE(hdg->toggleAllowedButton()->isEnabled());
    sent.clear();
    // Calling the slot directly shows that the guard lives in the slot itself and not only in the
    // button's enabled state.
    hdg->toggleInputAllowed();
    EXPECT_TRUE(sent.empty());

    // The forbidden one can be allowed again: the request, then the answer.
    second->setSelected(false);
    // A forbidden input can always be allowed again. The click sends the new forbid set, which is
    // empty because 5 has been taken out.
    first->setSelected(true);
    EXPECT_TRUE(hdg->toggleAllowedButton()->isEnabled());
    hdg->toggleAllowedButton()->click();
    blendedInputForbidMsg_t request;
    ASSERT_TRUE(sentMessage(request));
    EXPECT_TRUE(request.inputs.empty());
    // The Allow column changes only when the engine answers.
    EXPECT_EQ(first->text(1), "No");   // the mirror waits for the engine
    forbid(blendedSolutionHeading, {});
    EXPECT_EQ(first->text(1), "Yes");

    page.resize(879, 473);
    // Index 1 selects the heading page for the screenshot.
    page.solutionCombo()->setCurrentIndex(1);
    QDir().mkpath(SCREENSHOT_DIR);
    page.grab().save(SCREENSHOT_DIR "/blended-status-heading.png");

    // Inputs that leave the solution leave the table with that status.
    blendedRemoveSourceMsg_t removed;
    removed.kind = blendedSourceHeading;
    // Both heading sources are removed by source id. Their rows leave the table at the next tick.
    for (uint32_t id : {1u, 2u}) {
        removed.sourceId = id;
        deliver(removed);
    }
    tick();
    EXPECT_EQ(hdg->statusTree()->topLevelItemCount(), 0);
}

// Two GPS inputs, one of them forbidden for the position, and a third with
// no data: the position page shows used, forbidden and no-data rows.
TEST_F(BlendedPages, PositionPageShowsUsedForbiddenAndNoDataInputs) {
    // GPS sources 1 to 3 sit on ports 5 to 7. Input 6 is forbidden for the position before any fix
    // arrives, and port 7 never gets a fix, so its row shows "No data".
    rate(1.0);
    gpsSource(1, 5);
    gpsSource(2, 6);
    gpsSource(3, 7);
    forbid(blendedSolutionPosition, {blendedInputId_t(6)});
    gpsFix(5, 0.5, 0.1, 1.0);
    gpsFix(6, 0.50000001, 0.1, 1.0);
    blendedUiStatus_t page(dev);
    tick();
    solutionStatusWidget_t* pos = page.solutionPages()[0];
    ASSERT_EQ(pos->statusTree()->topLevelItemCount(), 3);
    EXPECT_EQ(pos->itemForInput(blendedInputId_t(5))->text(2), "Used");
    EXPECT_EQ(pos->itemForInput(blendedInputId_t(6))->text(2), "Forbidden");
    EXPECT_EQ(pos->itemForInput(blendedInputId_t(6))->text(1), "No");
    EXPECT_EQ(pos->itemForInput(blendedInputId_t(7))->text(2), "No data");
    // The position's value text holds two parts separated by a comma and a space.
    EXPECT_TRUE(pos->valueLabel()->text().contains(", "));
    page.resize(1000, 473);
    QDir().mkpath(SCREENSHOT_DIR);
    page.grab().save(SCREENSHOT_DIR "/blended-status-position.png");
}


// All eight solution pages on one status: three attitude sources (one far
// off in roll: rejected; one forbidden in pitch), two heading sources, two
// GPS receivers (one forbidden for the position) and one GPS without data.
TEST_F(BlendedPages, ScreenshotsOfEverySolutionPage) {
    // Eight named devices are registered on ports 5 to 13, with 9 skipped.
    const char* names[] = {"TSS 1", "TSS 2", "EM 3000", "Gyro 1", "Gyro 2", "GNSS 1", "GNSS 2", "GNSS 3"};
    const unsigned ports[] = {5, 6, 7, 8, 10, 11, 12, 13};   // 9 is the blended device's
    for (unsigned i = 0; i < 8; ++i) {
        vorn_common_qt::deviceInfo_t info;
        info.typeName = info.deviceName = "sensor";
        info.displayName = QString::fromLatin1(names[i]);
        controller.addDevice(ports[i], QStringLiteral("COM%1").arg(ports[i]), info);
    }
    rate(1.0);
    // The third attitude source is 3.0 off in roll against 0 and 0.01, so the roll page marks it
    // "Rejected".
    const float rolls[] = {0.0f, 0.01f, 3.0f};
    for (uint32_t i = 0; i < 3; ++i) {
        const uint8_t port = uint8_t(5 + i);
        // Attitude sources 1 to 3 sit on ports 5 to 7, and each gets roll, pitch and heave values
        // at the current time.
        attitudeSource(1 + i, port);
        value<blendedRollMsg_t>(port, rolls[i], now);
        value<blendedPitchMsg_t>(port, 0.02f + 0.01f * float(i), now);
        value<blendedHeaveMsg_t>(port, 0.5f + 0.1f * float(i), now);
    }
    headingSource(4, 8);
    headingSource(5, 10, 0.5);
    heading(8, 0.50);
    heading(10, 0.52);
    gpsSource(6, 11);
    gpsSource(7, 12);
    gpsSource(8, 13);
    // Only ports 11 and 12 get GPS data, so source 8 on port 13 shows "No data" on the position
    // page.
    for (uint8_t port : {uint8_t(11), uint8_t(12)}) {
        gpsFix(port, 1000.0 + port, 2000.0, 1.0);
        value<blendedCourseMsg_t>(port, 0.8f + 0.01f * float(port), now);
        value<blendedSpeedMsg_t>(port, 3.0f, now);
        value<blendedHeightMsg_t>(port, 20.0 + port, now);
    }
    // Input 6 is the second attitude source and is forbidden for pitch only. Input 12 is the
    // second GNSS and is forbidden for the position only.
    forbid(blendedSolutionPitch, {blendedInputId_t(6)});
    forbid(blendedSolutionPosition, {blendedInputId_t(12)});
    blendedUiStatus_t page(dev);
    tick();
    page.resize(1000, 473);
    const QList<solutionStatusWidget_t*> pages = page.solutionPages();
    ASSERT_EQ(pages.size(), 8);
    EXPECT_EQ(pages[2]->itemForInput(blendedInputId_t(7))->text(2), "Rejected");
    EXPECT_EQ(pages[3]->itemForInput(blendedInputId_t(6))->text(2), "Forbidden");
    EXPECT_EQ(pages[0]->itemForInput(blendedInputId_t(12))->text(2), "Forbidden");
    EXPECT_EQ(pages[0]->itemForInput(blendedInputId_t(13))->text(2), "No data");
    QDir().mkpath(SCREENSHOT_DIR);
    // Each page is selected and then grabbed. The slug comes from the title in lower case with
    // spaces replaced by hyphens, so "Ellipsoidal Height" becomes "ellipsoidal-height". The
    // heading page has two rows, and every other page has three attitude or three GNSS rows.
    for (int i = 0; i < pages.size(); ++i) {
        page.solutionCombo()->setCurrentIndex(i);
        const QString slug = page.solutionCombo()->itemText(i).toLower().replace(' ', '-');
        EXPECT_EQ(pages[i]->statusTree()->topLevelItemCount(), i == 1 ? 2 : 3) << slug.toStdString();
        page.grab().save(QStringLiteral(SCREENSHOT_DIR "/blended-page-%1.png").arg(slug));
    }
}

}
