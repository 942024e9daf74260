// The device selector over a controller's device list, and the attitude
// quality display through its texts, grades and a rendered image.
#include <gtest/gtest.h>

#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/styleManager.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

namespace {

using namespace vorn_common_qt_gui;
using vorn_common_qt::noPortId;
using vorn_common_qt::remoteController_t;
using vorn_common_qt::remoteDevice_t;

// Both the type name and the device name are set from type, and the capabilities are the raw word
// the filters test.
vorn_common_qt::deviceInfo_t kind(const char* type, const char* display, uint32_t capabilities)
{
    vorn_common_qt::deviceInfo_t i;
    i.typeName = i.deviceName = type;
    i.displayName = display;
    i.capabilities = capabilities;
    return i;
}

// Ports 1 to 5 with the capability words of the kinds they stand for.
void addFleet(remoteController_t& c)
{
    c.addDevice(1, "COM1", kind("sim", "Simulator", 0x6AFE));
    c.addDevice(2, "COM2", kind("blended", "Blended Solution", 0x6382));
    c.addDevice(3, "COM3", kind("tss", "TSS", 0x6100));
    c.addDevice(4, "COM4", kind("ais", "AIS", 0x6000));
    c.addDevice(5, "COM5", kind("rovan", "Rovan GNSS Receiver", 0x6006));
}

// The texts include the "None" entry at index 0.
QStringList entries(const deviceSelectWidget_t& w)
{
    QStringList texts;
    for (int i = 0; i < w.comboBox()->count(); ++i)
        texts << w.comboBox()->itemText(i);
    return texts;
}

// An empty set of types allows any type, and all chooses between needing every bit of mask or any
// one of them; excluded lists ports to drop, and offered holds the ports expected in order.
struct filterCase {
    std::set<std::string> types;
    uint32_t mask;
    bool all;
    std::set<unsigned> excluded;
    std::vector<unsigned> offered;
};

class DeviceSelectFilter : public ::testing::TestWithParam<filterCase> {};

TEST_P(DeviceSelectFilter, OffersOnlyMatchingDevices)
{
    const auto& c = GetParam();
    remoteController_t controller;
    addFleet(controller);
    deviceSelectWidget_t w;
    // The widget is bound to the controller before the filters are set, and each filter change
    // updates the offered list.
    w.init(&controller);
    w.setAllowedTypes(c.types);
    w.setRequiredCapabilities(c.mask, c.all);
    w.setExcludedDevices(c.excluded);
    EXPECT_EQ(w.offeredDevices(), c.offered);
    EXPECT_EQ(w.allowedTypes(), c.types);
    EXPECT_EQ(w.comboBox()->count(), int(c.offered.size()) + 1);   // and "None"
    // Setting filters never selects anything.
    EXPECT_EQ(w.selectedDevice(), noPortId);
}

// With all set to false, 0x6 also admits blended through its 0x2 bit; the last case combines all
// three filters, so only blended is left once port 3 is excluded.
INSTANTIATE_TEST_SUITE_P(, DeviceSelectFilter, ::testing::Values(
    filterCase{{}, 0, true, {}, {1, 2, 3, 4, 5}},
    filterCase{{"sim", "blended", "rovan"}, 0, true, {}, {1, 2, 5}},
    filterCase{{"lbl"}, 0, true, {}, {}},
    // attitude (0x100): blended 0x6382 and TSS 0x6100 have it, the simulator's 0x6AFE not
    filterCase{{}, 0x100, true, {}, {2, 3}},
    // GPS (0x2 | 0x4): blended has 0x2 only
    filterCase{{}, 0x6, true, {}, {1, 5}},
    filterCase{{}, 0x6, false, {}, {1, 2, 5}},
    filterCase{{}, 0, true, {1, 3}, {2, 4, 5}},
    filterCase{{"tss", "blended"}, 0x100, true, {3}, {2}}));

TEST(DeviceSelect, KeepsTheCallersSelectionAndReportsTheOperatorsPick)
{
    // The controller starts empty, so the selection below is for a port with no device.
    remoteController_t controller;
    deviceSelectWidget_t w;
    w.init(&controller);
    w.setAllowedTypes({"tss"});
    QSignalSpy picked(&w, &deviceSelectWidget_t::deviceSelected);

    // A port without a device stays selected (a stored source keeps its port).
    w.selectDevice(7);
    EXPECT_EQ(w.selectedDevice(), 7u);
    EXPECT_EQ(w.comboBox()->currentText(), "Port 7 (no device)");

    // Its device arrives: now an ordinary entry.
    remoteDevice_t* tss = controller.addDevice(7, "COM7", kind("tss", "TSS", 0x6100));
    controller.addDevice(4, "COM4", kind("ais", "AIS", 0x6000));
    EXPECT_EQ(entries(w), (QStringList{"None", "COM7 (TSS)"}));
    EXPECT_EQ(w.comboBox()->currentText(), "COM7 (TSS)");

    // A custom name replaces the port and display-name label.
    tss->setCustomName("Motion");
    EXPECT_EQ(entries(w), (QStringList{"None", "Motion"}));

    // A device that is present but not offered is shown as such while selected.
    w.selectDevice(4);
    EXPECT_EQ(w.comboBox()->currentText(), "COM4 (AIS) (not offered)");

    // The operator picks: the signal, and the kept entry goes.
    emit w.comboBox()->activated(1);
    EXPECT_EQ(w.selectedDevice(), 7u);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toUInt(), 7u);
    EXPECT_EQ(entries(w), (QStringList{"None", "Motion"}));
    EXPECT_EQ(picked.count(), 1);   // the caller's own selections never signal

    // Removing the device keeps the selected port and brings back its placeholder entry.
    controller.removeDevice(7);
    EXPECT_EQ(w.selectedDevice(), 7u);
    EXPECT_EQ(entries(w), (QStringList{"None", "Port 7 (no device)"}));
    // selectNone drops the placeholder, leaving only "None".
    w.selectNone();
    EXPECT_EQ(w.selectedDevice(), noPortId);
    EXPECT_EQ(entries(w), QStringList{"None"});
}

// Expected texts by hand: 0.1 rad = 5.7296 deg, -0.05 rad = -2.8648 deg.
TEST(AttitudeQualityDisplay, GradesEachItemByAge)
{
    remoteDevice_t dev(kind("tss", "TSS", 0x6100), nullptr);
    attitudeQualityDisplayWidget_t w;
    using aqd = attitudeQualityDisplayWidget_t;
    const aqd::item_t items[] = {aqd::rollItem, aqd::pitchItem, aqd::heaveItem};
    // Before any update every row shows "--".
    for (auto i : items)
        EXPECT_EQ(w.text(i), "--");

    const double now = 1000;
    dev.updateRoll(0.1f, now - 3.0);   // exactly 3 s old still counts
    dev.updatePitch(-0.05f, now);
    // Heave at 3.5 s old is past the 3 s limit, so it shows "No Data" and is graded bad.
    dev.updateHeave(1.25f, now - 3.5);
    // update grades each item by now minus the time of its last value.
    w.update(now, &dev);
    const struct { aqd::item_t row; const char* text; const char* quality; } cases[] = {
        {aqd::rollItem, "5.73\u00b0", "good"},
        {aqd::pitchItem, "-2.86\u00b0", "good"},
        {aqd::heaveItem, "No Data", "bad"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.text(c.row), QString::fromUtf8(c.text));
        EXPECT_EQ(w.quality(c.row), c.quality);
    }

    dev.updateHeave(-0.5f, now + 1);
    w.update(now + 1, &dev);
    EXPECT_EQ(w.text(aqd::heaveItem), "-0.50 m");
    EXPECT_EQ(w.quality(aqd::rollItem), "bad");   // 4 s old now

    // A null device resets every row to "--" with no grade.
    w.update(now + 1, nullptr);
    for (auto i : items) {
        EXPECT_EQ(w.text(i), "--");
        EXPECT_EQ(w.quality(i), QString());
    }
}

TEST(AttitudeQualityDisplay, PaintsEachValueInTheSheetOfItsGradeAndMode)
{
    // The style manager is a shared singleton, so the three sheets are saved here and put back at
    // the end; the checks are all EXPECTs, so the restore still runs when one fails.
    auto& styles = styleManager_t::get();
    // Each sheet is keyed by a set holding a display mode and a grade.
    const QSet<QString> dayGood{"day", "good"}, dayBad{"day", "bad"}, nightGood{"night", "good"};
    const QString saved[] = {styles.sheet(dayGood), styles.sheet(dayBad), styles.sheet(nightGood)};
    styles.setSheet(dayGood, "background-color: #00ff00;");
    styles.setSheet(dayBad, "background-color: #ff0000;");
    styles.setSheet(nightGood, "background-color: #0000ff;");

    remoteDevice_t dev(kind("tss", "TSS", 0x6100), nullptr);
    dev.updateRoll(0.1f, 50);
    attitudeQualityDisplayWidget_t w;
    // A fixed size gives the labels a layout, so their geometry can be sampled.
    w.resize(240, 120);
    w.update(50, &dev);
    // The whole widget is rendered for each call, and the pixel just inside the named label's
    // corner gives its background.
    auto pixelOf = [&w](const char* label) {
        QImage image(w.size(), QImage::Format_RGB32);
        w.render(&image);
        const QRect r = w.findChild<QLabel*>(label)->geometry();
        return image.pixelColor(r.left() + 1, r.top() + 1);   // clear of the text
    };
    EXPECT_EQ(pixelOf("rollValue"), QColor(0, 255, 0));
    // Heave has no value yet, so its label takes the bad sheet.
    EXPECT_EQ(pixelOf("heaveValue"), QColor(255, 0, 0));

    // Night mode is a global setting, and it is switched back before the next checks.
    guiSettings_t::get().setNightMode(true);
    EXPECT_EQ(pixelOf("rollValue"), QColor(0, 0, 255));
    guiSettings_t::get().setNightMode(false);

    // After clear, neither grade's colour shows in the rows.
    w.clear();
    EXPECT_NE(pixelOf("rollValue"), QColor(0, 255, 0));
    EXPECT_NE(pixelOf("heaveValue"), QColor(255, 0, 0));

    styles.setSheet(dayGood, saved[0]);
    styles.setSheet(dayBad, saved[1]);
    styles.setSheet(nightGood, saved[2]);
}

}
