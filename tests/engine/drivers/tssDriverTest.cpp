// TSS driver: telegrams, report modes, console messages, timer and snapshot.
// Expected values are hand conversions of the telegram fields (hundredths of
// a degree times pi/180, centimetres / 100).
#include "driverHarness.h"
#include "tssDevice.h"
#include "degrees.h"

#include <tss_protocol/tssMessages.h>

#include <vorn-decode/sensorItems.h>

#include <vorn/data_item.h>

#include <lxconfig4/LXConfig.h>

#include <glib.h>

#include <numbers>
#include <sstream>

using namespace vorn;

namespace {

// roll +1.00, pitch -2.00, heave +0.50 m, status F
const std::string telegram = ":1AFF9C  0050F 0100 -0200";

// Tests the TSS motion driver, both through the harness and by building tss_device_t directly on a
// dev_controller_t with a sink. A fixed-column telegram gives roll, pitch, heave and status items.
// In immediate mode these are forwarded at once; in average and peak modes they are cached, and
// reportData hands one result over the last second to the controller. Other tests cover the
// console query and configuration echo, the report_mode setting, and how the GLib timeout lives
// across init and destruction. withRoll builds such a telegram from a roll and a heave.
std::string withRoll(int hundredths, int heaveCm = 0)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, ":000000 %c%04dF%c%04d  0000", heaveCm < 0 ? '-' : ' ', std::abs(heaveCm),
                  hundredths < 0 ? '-' : ' ', std::abs(hundredths));
    return buf;
}

TEST(TssDriver, ImmediateModeForwardsEveryItemWithItsPort)
{
    LOAD_DRIVER(h, "tss_driver");
    ownedList_t out;
    setDataClock([] { return 500.0; });
    ASSERT_TRUE(h.line(telegram, out, 42.0));
    // One telegram yields six items; four of them are checked by type below.
    ASSERT_EQ(out.list.size(), 6u);
    auto* roll = out.first<data_roll_t>();
    ASSERT_TRUE(roll);
    EXPECT_NEAR(roll->value, 1.00 * deg, 1e-7);
    EXPECT_NEAR(out.first<data_pitch_t>()->value, -2.00 * deg, 1e-7);
    EXPECT_NEAR(out.first<data_heave_t>()->value, 0.50, 1e-7);
    EXPECT_EQ(out.first<data_motion_status_t>()->status, 'F');
    EXPECT_DOUBLE_EQ(roll->time, 500.0);
    for (auto* m : out.list)
        EXPECT_EQ(dynamic_cast<data_item_t*>(m)->port(), 5);
    // The reception time is stored under key 0, and the roll also stays in the data cache.
    EXPECT_EQ(h.device().rx_times().at(0), 42.0);
    EXPECT_TRUE(h.device().dataCache().get<data_roll_t>());
}

TEST(TssDriver, LinesThatAreNoTelegramOnlyGetLogged)
{
    LOAD_DRIVER(h, "tss_driver");
    // These are rejected: an NMEA sentence, a telegram one character short, a lone colon and a
    // telegram with one trailing space, so the length must match exactly.
    for (const char* line : {"$GPHDT,123.4,T*31", ":1AFF9C  0050F 0100 -020", ":", ":1AFF9C  0050F 0100 -0200 "}) {
        ownedList_t out;
        EXPECT_FALSE(h.line(line, out)) << line;
        EXPECT_TRUE(out.list.empty());
    }
    // A rejected line stores no reception time and caches nothing.
    EXPECT_TRUE(h.device().rx_times().empty());
    EXPECT_EQ(h.device().dataCache().size(), 0u);
}

TEST(TssDriver, QueryKindTwoOnlyAndConfigurationEcho)
{
    LOAD_DRIVER(h, "tss_driver");
    ownedList_t none, answer, echo;
    tss_query_t q;
    // Type 0 gets no answer; only tss_type_config is answered, and its third() is the device id.
    q.queried = tss_type_t(0);
    h.console(q, none);
    EXPECT_TRUE(none.list.empty());
    q.queried = tss_type_config;
    h.console(q, answer);
    ASSERT_EQ(answer.list.size(), 1u);
    EXPECT_EQ(answer.first<tss_config_t>()->mode, reportImmediate);
    EXPECT_EQ(answer.first<tss_config_t>()->third(), h.device().get_id());

    LXConfig cfg;
    // Saving first clears the flag, so the later true value can only come from the console
    // configuration.
    h.device().settings_save_general(cfg, "p_");
    EXPECT_FALSE(h.device().require_save());
    tss_config_t c;
    c.mode = reportPeak;
    h.console(c, echo);
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_EQ(echo.first<tss_config_t>()->mode, reportPeak);
    EXPECT_EQ(echo.first<tss_config_t>()->third(), h.device().get_id());
    EXPECT_TRUE(h.device().require_save());
}

TEST(TssDriver, ModeSurvivesSettingsAndMissingKeyGivesImmediate)
{
    LOAD_DRIVER(h, "tss_driver");
    // Unlike the wind driver, a freshly loaded TSS driver starts out needing a save.
    EXPECT_TRUE(h.device().require_save());   // a new device needs saving
    ownedList_t out;
    tss_config_t c;
    c.mode = reportAverage;
    h.console(c, out);
    LXConfig cfg;
    h.device().settings_save_general(cfg, "dev3_");
    std::string text;
    ASSERT_TRUE(cfg.get("dev3_report_mode", text));
    // reportAverage is stored as the text "1" under the prefixed key.
    EXPECT_EQ(text, "1");
    // The device is reset and then loaded from the saved keys; after loading, it no longer needs
    // saving.
    h.device().settings_reset();
    h.device().settings_load_general(cfg, "dev3_");
    EXPECT_FALSE(h.device().require_save());
    std::ostringstream snapshot;
    h.device().save_snapshot("Motion <1>", "", snapshot, false);
    EXPECT_NE(snapshot.str().find("Average"), std::string::npos);
    // The device name is escaped for HTML, so "<1>" appears as "&lt;1&gt;".
    EXPECT_NE(snapshot.str().find("Motion &lt;1&gt; - TSS1"), std::string::npos);

    ownedList_t loaded;
    LXConfig empty;
    // With no report_mode key, loading falls back to immediate mode, puts the configuration in the
    // message list and marks the device as needing a save.
    h.device().settings_load(empty, loaded.list);
    EXPECT_EQ(loaded.first<tss_config_t>()->mode, reportImmediate);
    EXPECT_TRUE(h.device().require_save());
}

struct timedCase {
    dataReportMode_t mode;
    double roll;    // degrees
    double heave;   // metres
};
class TssTimedReport : public ::testing::TestWithParam<timedCase> {};

// Telegrams at t = 1000.0 (roll -5.00, heave -0.40), 1000.4 (roll +1.00, heave
// +0.30) and 1000.9 (roll +3.00, heave +0.20); the report runs at 1001.2, so
// the first falls out of the last second.
// Average: roll (1 + 3) / 2 = 2.00, heave (0.3 + 0.2) / 2 = 0.25. Peak: roll 3.00, heave 0.30.
TEST_P(TssTimedReport, OneReportOverTheLastSecond)
{
    // now is captured by reference, so the data clock follows each telegram's time and then the
    // report time.
    double now = 1000.0;
    setDataClock([&] { return now; });
    dev_controller_t controller;
    ownedList_t handed;
    // The sink splices what the device hands to the controller into handed, so those messages
    // outlive the device's scope.
    controller.setSink([&](uint32_t, msg_list_t& msgs) { handed.list.splice(handed.list.end(), msgs); });
    {
        tss_device_t d(&controller);
        controller.attach(9, &d);
        ownedList_t out;
        tss_config_t c;
        c.mode = GetParam().mode;
        d.setConfig(c);
        d.init(out.list);
        for (auto [t, line] : {std::pair{1000.0, withRoll(-500, -40)}, {1000.4, withRoll(100, 30)}, {1000.9, withRoll(300, 20)}}) {
            now = t;
            std::vector<char> bytes(line.begin(), line.end());
            ASSERT_TRUE(d.decode_line(t, bytes.data(), uint32_t(bytes.size()), out.list));
        }
        EXPECT_TRUE(out.list.empty()) << "cached, not forwarded";
        now = 1001.2;
        // reportData is called directly instead of waiting for the timeout.
        d.reportData();
        controller.detach(9);
    }
    ASSERT_EQ(handed.list.size(), 3u);
    EXPECT_NEAR(handed.first<data_roll_t>()->value, GetParam().roll * deg, 1e-6);
    EXPECT_NEAR(handed.first<data_heave_t>()->value, GetParam().heave, 1e-6);
    // The report takes the clock's time at reporting, 1001.2, not the time of any telegram.
    EXPECT_DOUBLE_EQ(handed.first<data_roll_t>()->time, 1001.2);
    // Port 9 is the one given to attach.
    EXPECT_EQ(handed.first<data_roll_t>()->port(), 9);
    // The clock is cleared so that nothing calls a lambda holding a reference to this test's local
    // now after it ends.
    setDataClock({});
}
INSTANTIATE_TEST_SUITE_P(, TssTimedReport, ::testing::Values(timedCase{reportAverage, 2.00, 0.25},
                                                             timedCase{reportPeak, 3.00, 0.30}));

TEST(TssTimer, ImmediateModeReportsNothingOnTheTimer)
{
    dev_controller_t controller;
    size_t handed = 0;
    controller.setSink([&](uint32_t, msg_list_t& msgs) { handed += msgs.size(); });
    tss_device_t d(&controller);
    ownedList_t out;
    d.init(out.list);
    const std::string line = telegram;
    d.decode_line(1.0, line.data(), uint32_t(line.size()), out.list);
    // In immediate mode all six items go to the output list at once, so the timer report below
    // hands nothing to the sink.
    EXPECT_EQ(out.list.size(), 6u);
    d.reportData();
    EXPECT_EQ(handed, 0u);
}

TEST(TssTimer, ReinitialisingKeepsOneTimeout)
{
    dev_controller_t controller;
    guint first;
    {
        tss_device_t d(&controller);
        EXPECT_EQ(d.timerSourceId(), 0u) << "no timer before init";
        ownedList_t out;
        d.init(out.list);
        first = d.timerSourceId();
        ASSERT_NE(first, 0u);
        // A second init replaces the timer: the first source must be gone from the default main
        // context and a new one live.
        d.init(out.list);
        const guint second = d.timerSourceId();
        ASSERT_NE(second, 0u);
        EXPECT_EQ(g_main_context_find_source_by_id(nullptr, first), nullptr) << "old timeout removed";
        EXPECT_NE(g_main_context_find_source_by_id(nullptr, second), nullptr);
        // The live id is kept so that the check after the scope tests the newest timeout against
        // the destructor.
        first = second;
    }
    EXPECT_EQ(g_main_context_find_source_by_id(nullptr, first), nullptr) << "destructor removes the timeout";
}
}
