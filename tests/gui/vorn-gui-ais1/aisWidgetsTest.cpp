// The AIS configuration and status widgets on the real console AIS model, fed
// engine messages 2 and 3 (published AIVDM sentences and hand-packed position
// reports) under an injected clock: enabling, first fill, Apply and Query,
// refused input, sorting, stale details, purge and a vanishing model.
#include <vorn-gui-ais1/aisUiConfig.h>
#include <vorn-gui-ais1/aisUiStatus.h>

#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include "aisSentences.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>

using namespace vorn_common_qt;
using namespace vorn_common_qt_gui;

namespace {
// The engine port the AIS model is added on; engineSends delivers every message to it.
constexpr unsigned port = 4;

int32_t minutes(double degrees) { return int32_t(std::lround(degrees * 600000)); }

// Reads the NMEA corpus one line per sentence; if the file cannot be opened, getline fails at once
// and the result is empty.
std::vector<std::string> corpus()
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/ais/corpus.nmea");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Writes the widget's rendering as a PNG under the build directory, creating the folder first; the
// save result is not checked.
void saveScreenshot(QWidget& w, const QString& name)
{
    const QString dir = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots");
    QDir().mkpath(dir);
    w.grab().save(dir + "/" + name + ".png");
}

class AisWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "aisWidgetsTest";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // Defaults plus fixed units make the expected strings ("0.00 m", "10.00 kn", degrees and
        // minutes) independent of stored preferences.
        guiSettings_t::get().useDefaults();
        guiSettings_t::get().setDistanceUnit(distanceMetres);
        guiSettings_t::get().setSpeedUnit(speedKnots);
        guiSettings_t::get().setLatLonFormat(latLonDegreesMinutes);
        // The data clock reads the fixture's now, so a test moves time by assigning now before a
        // report or a tick; TearDown clears the clock again.
        setDataClock([this] { return now; });
        // Records every message the controller sends toward the engine, so tests can inspect what
        // Query and Apply produced.
        QObject::connect(&controller, &remoteController_t::deviceMessageOut,
                         [this](unsigned, const QByteArray& m) { sent.push_back(m); });
        deviceInfoAis_t::registerKind();
        // qobject_cast gives null if the added model is not a remoteAisDevice_t, and the ASSERT
        // then stops the test.
        model = qobject_cast<remoteAisDevice_t*>(controller.addDevice(port, "COM4", deviceInfoAis_t::instance()));
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override { setDataClock({}); }

    // An ASSERT inside a void helper returns only from the helper, so a refused delivery is
    // recorded but the calling test goes on.
    void engineSends(const msg_t& m) { ASSERT_TRUE(controller.deliverDeviceMessage(port, m.toBytes())); }
    void sentence(const std::string& s)
    {
        aisVdmMsg_t m;
        m.sentence = s;
        engineSends(m);
    }
    void configure(double maxAge, double maxRange) { engineSends(aisConfigMsg_t(aisConfig_t{maxAge, maxRange})); }
    // Decodes each recorded outgoing message and keeps those with the given id; the tests use 1
    // for Query and 2 for configurations.
    std::vector<msgDecoder_t> sentWithId(uint32_t id)
    {
        std::vector<msgDecoder_t> out;
        for (const QByteArray& b : sent) {
            msgDecoder_t dec(b);
            if (dec.id() == id)
                out.push_back(dec);
        }
        return out;
    }
    std::vector<aisConfig_t> sentConfigs()
    {
        std::vector<aisConfig_t> out;
        // The decoder is checked after the message is built from it, because building the message
        // is what reads the fields.
        for (msgDecoder_t& dec : sentWithId(2)) {
            aisConfigMsg_t m(dec);
            EXPECT_TRUE(dec.ok());
            out.push_back(m.config);
        }
        return out;
    }

    // Start time in seconds; each test sets now before the reports and ticks that must carry a
    // given time.
    double now = 1000.0;
    remoteController_t controller;
    remoteAisDevice_t* model = nullptr;
    std::vector<QByteArray> sent;
};

// A missing child is recorded as a failure under its name, but null is still returned to the
// caller.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

QPushButton* button(QWidget& w, QDialogButtonBox::StandardButton which)
{
    return child<QDialogButtonBox>(w, "buttonBox")->button(which);
}
}

TEST_F(AisWidgets, ConfigWidgetFollowsEngineAndSendsTypedValues)
{
    aisUiConfig_t w(model);
    // Until the engine sends its first configuration, the widget stays disabled and both mirror
    // labels show no data.
    EXPECT_FALSE(w.isEnabled()) << "no configuration from the engine yet";
    EXPECT_EQ(label(w, "maxAgeLabel"), NoDataString);
    EXPECT_EQ(label(w, "maxRangeLabel"), NoDataString);
    auto* age = child<QLineEdit>(w, "maxAgeLineEdit");
    auto* range = child<distanceEdit_t>(w, "maxRangeEdit");
    EXPECT_EQ(age->property("keypadType").toString(), "numeric");
    EXPECT_EQ(age->property("keypadPrompt").toString(), "Maximum Age of Data");
    EXPECT_EQ(range->property("keypadType").toString(), "numeric");
    EXPECT_EQ(range->property("keypadPrompt").toString(), "Maximum Range");

    // configure(60, 0) fills the mirrors as "60" and "0.00 m" and the age edit as "060", a
    // three-digit field.
    configure(60, 0);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(label(w, "maxAgeLabel"), "60");
    EXPECT_EQ(label(w, "maxRangeLabel"), "0.00 m");
    EXPECT_EQ(age->text(), "060");
    EXPECT_DOUBLE_EQ(range->meters(), 0.0);
    saveScreenshot(w, "ais-config");

    // Query sends exactly one id-1 message whose queried field is 2, the id of the configuration
    // message.
    child<QPushButton>(w, "Query")->click();
    auto queries = sentWithId(1);
    ASSERT_EQ(queries.size(), 1u);
    aisQueryMsg_t q(queries[0]);
    EXPECT_EQ(q.queried, 2);

    // The operator's typing survives a later configuration; the labels follow it.
    age->setText("045");
    range->setText("1500");
    configure(120, 2500);
    EXPECT_EQ(label(w, "maxAgeLabel"), "120");
    EXPECT_EQ(label(w, "maxRangeLabel"), "2500.00 m");
    EXPECT_EQ(age->text(), "045");
    EXPECT_EQ(range->text(), "1500");

    // Apply sends what was typed (45 and 1500), not the mirrored 120 and 2500.
    button(w, QDialogButtonBox::Apply)->click();
    const auto configs = sentConfigs();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_DOUBLE_EQ(configs[0].maximumAge, 45.0);
    EXPECT_DOUBLE_EQ(configs[0].maximumRange, 1500.0);
    EXPECT_EQ(label(w, "maxAgeLabel"), "120") << "the mirror changes only on the engine's answer";

    // Reset copies the engine's last configuration (120 and 2500) back into the edits.
    button(w, QDialogButtonBox::Reset)->click();
    EXPECT_EQ(age->text(), "120");
    EXPECT_DOUBLE_EQ(range->meters(), 2500.0);
}

struct refusedCase {
    const char* age;
    const char* range;
    const char* message;
};
class AisRefusedInput : public AisWidgets, public ::testing::WithParamInterface<refusedCase> {};

// An age of 0 or none purged every target within a second; an empty range read
// as the largest double. Apply refuses both and sends nothing.
TEST_P(AisRefusedInput, ApplyShowsMessageAndSendsNothing)
{
    const refusedCase& c = GetParam();
    // The configuration must arrive before the widget is built, so the widget is enabled and Apply
    // acts.
    configure(60, 0);
    aisUiConfig_t w(model);
    child<QLineEdit>(w, "maxAgeLineEdit")->setText(c.age);
    child<distanceEdit_t>(w, "maxRangeEdit")->setText(c.range);
    QString shown;
    // The zero-delay shot runs inside the message box's own event loop, started by the click
    // below; it reads the text and closes the box, without which click would not return.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    button(w, QDialogButtonBox::Apply)->click();
    EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
    EXPECT_TRUE(sentConfigs().empty());
}
INSTANTIATE_TEST_SUITE_P(, AisRefusedInput,
                         ::testing::Values(refusedCase{"000", "100", "Maximum age of data"},
                                           refusedCase{"", "100", "Maximum age of data"},
                                           refusedCase{"060", "", "Maximum range"},
                                           refusedCase{"060", "-5", "Maximum range"}));

TEST_F(AisWidgets, StatusListsSortsAndAgesTargets)
{
    configure(60, 0);
    aisUiStatus_t w(model);
    auto* tree = child<QTreeWidget>(w, "treeWidget");
    // Three targets reported 30 s, 10 s and 20 s before the tick.
    sentence(aisPositionReport(477553000, minutes(27.5), minutes(-91.5)));
    // Reports at 1000, 1020 and 1010, then a tick at 1030, give ages 30, 10 and 20 s.
    now = 1020;
    sentence(aisPositionReport(2655651, minutes(27.6), minutes(-91.4)));
    now = 1010;
    sentence(aisPositionReport(244670316, minutes(27.7), minutes(-91.3)));
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    now = 1030;
    // ageItems is called by name through the meta-object, so it must stay a slot or invokable
    // under that name; otherwise invokeMethod just returns false and the ages stay stale.
    QMetaObject::invokeMethod(&w, "ageItems");

    auto column = [tree](int c) {
        std::vector<std::string> out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out.push_back(tree->topLevelItem(i)->text(c).toStdString());
        return out;
    };
    // MMSIs are zero-padded to nine digits ("002655651"), so the text sort of column 0 matches
    // numeric order.
    tree->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(column(0), (std::vector<std::string>{"002655651", "244670316", "477553000"}));
    tree->sortByColumn(3, Qt::AscendingOrder);
    EXPECT_EQ(column(0), (std::vector<std::string>{"002655651", "244670316", "477553000"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"10.0", "20.0", "30.0"}));

    // A newer report of the oldest target moves it to the top at the next tick.
    now = 1031;
    // The new report at 1031 resets 477553000 to 0.0 s, while the others become 1031−1020 = 11 and
    // 1031−1010 = 21; processEvents lets the re-sort run.
    sentence(aisPositionReport(477553000, minutes(27.5), minutes(-91.5)));
    QMetaObject::invokeMethod(&w, "ageItems");
    QApplication::processEvents();
    EXPECT_EQ(column(0), (std::vector<std::string>{"477553000", "002655651", "244670316"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"0.0", "11.0", "21.0"}));

    // Purged targets leave the list; the one left keeps ageing.
    now = 1085;
    // At 1085, 2655651 (last seen at 1020, 65 s) and 244670316 (1010, 75 s) exceed the maximum age
    // of 60 and are purged, while 477553000 (1031, 54 s) stays.
    model->purge();
    EXPECT_EQ(column(0), (std::vector<std::string>{"477553000"}));
    QMetaObject::invokeMethod(&w, "ageItems");
    EXPECT_EQ(column(3), (std::vector<std::string>{"54.0"}));

    // A target is announced before its first report: its line has no age,
    // and the other keeps the last tick's, until the next tick.
    now = 1086;
    // At the 1090 tick the re-announced target is 4 s old and the survivor 59 s, so the ascending
    // age sort puts the new one first.
    sentence(aisPositionReport(2655651, minutes(27.6), minutes(-91.4)));
    QApplication::processEvents();
    EXPECT_EQ(column(0), (std::vector<std::string>{"477553000", "002655651"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"54.0", ""}));
    now = 1090;
    QMetaObject::invokeMethod(&w, "ageItems");
    EXPECT_EQ(column(0), (std::vector<std::string>{"002655651", "477553000"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"4.0", "59.0"}));
}

// Expected values: gpsdecode -j < tests/data/ais/corpus.nmea (tests/data/ais/corpus-gpsdecode.json):
// 369190000 call sign "WDA9674", name "MT.MITCHELL", ship type 99.
TEST_F(AisWidgets, StatusShowsNamesFromStaticDataAndTheSelectedShipType)
{
    configure(60, 0);
    aisUiStatus_t w(model);
    for (const std::string& s : corpus())
        sentence(s);
    // The item is found through the model's own MMSI object, not by the raw number.
    const aisUiStatus_t::item_t* item = w.itemForMmsi(model->mmsi(369190000));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(1), "WDA9674");
    EXPECT_EQ(item->text(2), "MT.MITCHELL");
    EXPECT_EQ(item->text(0), "369190000");
    // itemForMmsi returns a const item, but setCurrentItem needs a mutable one.
    child<QTreeWidget>(w, "treeWidget")->setCurrentItem(const_cast<aisUiStatus_t::item_t*>(item));
    EXPECT_EQ(label(w, "shipTypeLabel"), "Other, no additional info (99)");
    EXPECT_EQ(label(w, "latitudeLabel"), NoDataString) << "no position in static data";
    // Plain text keeps names and types from static data from being read as rich text.
    EXPECT_EQ(child<QLabel>(w, "shipTypeLabel")->textFormat(), Qt::PlainText);
}

// Position 27.5 N 91.5 W in degrees and minutes: 27°30.00000'N 091°30.00000'W
// (by hand: 0.5° = 30'); speed 100 tenths of a knot = 10.00 kn; course 90.0°.
TEST_F(AisWidgets, DetailsShowRecentValuesAndIgnoreTheTimer)
{
    configure(60, 0);
    aisUiStatus_t w(model);
    // Speed 100 and course 900 display as 10.00 kn and 90.00°; the remaining arguments show up as
    // navigation status 5 (Moored) and RAIM Yes.
    sentence(aisPositionReport(477553000, minutes(27.5), minutes(-91.5), 100, 900, 90, 5, 1));
    auto* tree = child<QTreeWidget>(w, "treeWidget");
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(label(w, "latitudeLabel"), QString("27") + degreeSymbolChar + "30.00000'N");
    EXPECT_EQ(label(w, "longitudeLabel"), QString("091") + degreeSymbolChar + "30.00000'W");
    EXPECT_EQ(label(w, "speedLabel"), "10.00 kn");
    EXPECT_EQ(label(w, "courseLabel"), QString("90.00%1").arg(degreeSymbolChar));
    EXPECT_EQ(label(w, "hasRaimLabel"), YesString);
    EXPECT_EQ(label(w, "navStatusLabel"), "Moored (5)");

    // 50 s later a report without a position (91 N, 181 E: not available)
    // refreshes the speed; 70 s after the position it is stale.
    now = 1050;
    // This report carries speed 50 (5.00 kn) and no position, so only the speed becomes newer.
    sentence(aisPositionReport(477553000, minutes(91), minutes(181), 50, 900, 90, 5, 1));
    now = 1070;
    QMetaObject::invokeMethod(&w, "ageItems");
    EXPECT_EQ(label(w, "speedLabel"), "10.00 kn") << "the panel does not refresh on the timer";
    // The tick updates only the list's age (1070−1050 = 20.0) and leaves the detail panel alone.
    EXPECT_EQ(tree->topLevelItem(0)->text(3), "20.0");

    // Clearing the selection blanks the panel; reselecting rebuilds it, so the 70 s old position
    // counts as stale (over 60 s) and shows no data, while the 20 s old speed of 5.00 kn is shown.
    tree->clearSelection();
    EXPECT_EQ(label(w, "speedLabel"), NoDataString);
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(label(w, "latitudeLabel"), NoDataString);
    EXPECT_EQ(label(w, "longitudeLabel"), NoDataString);
    EXPECT_EQ(label(w, "speedLabel"), "5.00 kn");
}

TEST_F(AisWidgets, WidgetsOutliveTheirModel)
{
    configure(60, 0);
    aisUiConfig_t config(model);
    aisUiStatus_t status(model);
    sentence(aisPositionReport(477553000, minutes(27.5), minutes(-91.5)));
    auto* tree = child<QTreeWidget>(status, "treeWidget");
    tree->setCurrentItem(tree->topLevelItem(0));
    ASSERT_NE(label(status, "speedLabel"), NoDataString);

    // Cleared so that only messages sent after the removal are counted.
    sent.clear();
    ASSERT_TRUE(controller.removeDevice(port));
    // The pointer is dropped because the controller's removal leaves it unusable.
    model = nullptr;
    // Lets any queued notifications of the removal reach both widgets before they are checked.
    QApplication::processEvents();
    EXPECT_FALSE(config.isEnabled());
    EXPECT_EQ(label(config, "maxAgeLabel"), NoDataString);
    button(config, QDialogButtonBox::Apply)->click();
    child<QPushButton>(config, "Query")->click();
    // Without a model, neither Apply nor Query sends anything to the engine.
    EXPECT_TRUE(sentWithId(1).empty() && sentWithId(2).empty());
    QMetaObject::invokeMethod(&status, "ageItems");
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(label(status, "speedLabel"), NoDataString);
}

TEST_F(AisWidgets, StatusScreenshotWithFiftyTargets)
{
    configure(60, 0);
    // Fifty targets reported at 1000 to 1049, with MMSIs spaced 1013 apart; at 1060 their ages run
    // from 11 to 60 s, and the corpus arrives at 1049.
    for (unsigned i = 0; i < 50; ++i) {
        now = 1000 + i;
        sentence(aisPositionReport(235000000 + i * 1013, minutes(27 + i * 0.01), minutes(-91.5 + i * 0.02),
                                   40 + i * 3, i * 70 % 3600, i * 7 % 360, i % 9));
    }
    for (const std::string& s : corpus())
        sentence(s);
    now = 1060;
    // The widget is built after the data has arrived, so it must fill its list from targets the
    // model already holds.
    aisUiStatus_t w(model);
    QMetaObject::invokeMethod(&w, "ageItems");
    auto* tree = child<QTreeWidget>(w, "treeWidget");
    EXPECT_GE(tree->topLevelItemCount(), 50);
    tree->sortByColumn(3, Qt::AscendingOrder);
    // Selects the last of the fifty, the newest report, whose position has not gone stale.
    tree->setCurrentItem(w.itemForMmsi(model->mmsi(235000000 + 49 * 1013)));
    EXPECT_NE(label(w, "latitudeLabel"), NoDataString);
    w.show();
    saveScreenshot(w, "ais-status");
}
