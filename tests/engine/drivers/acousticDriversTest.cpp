// LBL and USBL drivers: sentence exchange, leading CR, ATS ASCII telegrams,
// date rules and the LBL coordinate system.
// Checksums: python3 -c 'import functools,sys;s=sys.argv[1];print("%02X"%functools.reduce(lambda a,c:a^ord(c),s[1:],0))' '<sentence>'
// Day starts: date -u -d 2024-02-29 +%s -> 1709164800; date -u -d 2023-06-01 +%s -> 1685577600.
#include "driverHarness.h"

#include <lbl_protocol/lblMessages.h>

#include <vorn/data_item.h>

#include <lxconfig4/LXConfig.h>

#include <sstream>

using namespace vorn;

namespace {
// The test reads this sentence as target T12, north -150.25, east 2200.75, depth 980 and accuracy
// 1.2; its time 235959.90 is 23*3600 + 59*60 + 59.9 = 86399.9 s into the day.
const std::string lblSentence = "$PSIMLBP,235959.90,T12,A,,U,-150.25,2200.75,980.00,1.20*0E";
// The accuracy field is empty, so only two items come out instead of three.
const std::string lblNoAccuracy = "$PSIMLBP,101500.00,T3,A,,U,12.5,-7.25,45.0,*19";
// The time 123456.50 is 12*3600 + 34*60 + 56.5 = 45296.5 s into the day.
const std::string usblSentence = "$PSIMSSB,123456.50,B01,A,,C,H,M,-12.30,45.60,101.50,0.80,N,,*44";
// Both telegrams carry the time 000010, 10 s into the day; only the first one has a date.
const std::string atsDated = "ATS,T7,20230601,000010,1.5,-2.5,30.0";
const std::string atsUndated = "ATS,T7,,000010,1.5,-2.5,30.0";

// rawType -1 means no receive time may be recorded; otherwise it is the single key expected in
// rx_times. items is the number of data items the line must produce.
struct lineCase {
    const char* driver;
    std::string line;
    bool recognised;
    int rawType;
    size_t items;
};
class AcousticLines : public ::testing::TestWithParam<lineCase> {};

TEST_P(AcousticLines, RawTypeAndItems)
{
    const auto& c = GetParam();
    LOAD_DRIVER(h, c.driver);
    ownedList_t init, out;
    // The device is initialised first so that each line is decoded without date state left from an
    // earlier line.
    h.device().init(init.list);
    EXPECT_EQ(h.line(c.line, out, 8.0), c.recognised);
    EXPECT_EQ(out.list.size(), c.items);
    if (c.rawType < 0) {
        EXPECT_TRUE(h.device().rx_times().empty());
    } else {
        ASSERT_EQ(h.device().rx_times().size(), 1u);
        // In the table, 0 marks an ATS telegram, 1 the driver's own position sentence, and 2 an
        // accepted sentence that gives no items.
        EXPECT_EQ(h.device().rx_times().count(uint32_t(c.rawType)), 1u);
    }
}
INSTANTIATE_TEST_SUITE_P(, AcousticLines, ::testing::Values(
    lineCase{"lbl_driver", lblSentence, true, 1, 3},            // offsets, depth, accuracy
    lineCase{"lbl_driver", "\r" + lblSentence, true, 1, 3},     // a leading CR is skipped
    lineCase{"lbl_driver", lblNoAccuracy, true, 1, 2},
    lineCase{"lbl_driver", usblSentence, true, 2, 0},           // the other kind's sentence
    lineCase{"lbl_driver", "$GPHDT,123.4,T*31", true, 2, 0},
    lineCase{"lbl_driver", atsDated, true, 0, 2},
    lineCase{"lbl_driver", "ATS,T7,20230631,000010,1.5,-2.5,30.0", false, -1, 0},
    lineCase{"lbl_driver", "\r", false, -1, 0},
    lineCase{"lbl_driver", lblSentence.substr(0, 20), false, -1, 0},
    lineCase{"usbl_driver", usblSentence, true, 1, 3},
    lineCase{"usbl_driver", "\r" + usblSentence, true, 1, 3},
    lineCase{"usbl_driver", lblSentence, true, 2, 0},
    lineCase{"usbl_driver", atsUndated, true, 0, 2},
    lineCase{"usbl_driver", "garbage", false, -1, 0}));

TEST(AcousticDrivers, ValuesOfAnLblPosition)
{
    LOAD_DRIVER(h, "lbl_driver");
    // The data clock sets the day that a position sentence without a dated telegram is placed on.
    setDataClock([] { return 1709164800.0 + 3600.0; });   // 2024-02-29 01:00 UTC
    ownedList_t init, out;
    h.device().init(init.list);
    ASSERT_TRUE(h.line(lblSentence, out));
    auto* c = out.first<data_pos_offset_cardinal_t>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->target, "T12");
    EXPECT_DOUBLE_EQ(c->northOffset, -150.25);
    EXPECT_DOUBLE_EQ(c->eastOffset, 2200.75);
    // 1709164800 + 86399.9 puts the sentence's time of day on the data clock's day.
    EXPECT_NEAR(c->time, 1709164800.0 + 86399.9, 1e-6);   // placed on the data time's day
    EXPECT_DOUBLE_EQ(out.first<data_pos_target_depth_t>()->depth, 980.0);
    EXPECT_DOUBLE_EQ(out.first<data_pos_target_accuracy_t>()->accuracy, 1.2);
    // 5 is the default port the harness creates the device on.
    EXPECT_EQ(c->port(), 5);
}

TEST(AcousticDrivers, UsblHeadUpGivesVesselOffsets)
{
    LOAD_DRIVER(h, "usbl_driver");
    ownedList_t out;
    // No initialisation is needed before this line; it is decoded straight after loading.
    ASSERT_TRUE(h.line(usblSentence, out));
    auto* v = out.first<data_pos_offset_vessel_t>();
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->starboardOffset, -12.30);
    EXPECT_DOUBLE_EQ(v->forwardOffset, 45.60);
}

// The date comes from the first dated ATS telegram, else from the data time
// at the first position sentence; it restarts at every initialisation.
TEST(AcousticDrivers, DateRules)
{
    for (const char* driver : {"lbl_driver", "usbl_driver"}) {
        SCOPED_TRACE(driver);
        LOAD_DRIVER(h, driver);
        const std::string& sentence = std::string(driver) == "lbl_driver" ? lblSentence : usblSentence;
        const double tod = std::string(driver) == "lbl_driver" ? 86399.9 : 45296.5;
        // The data clock is 100 s into the 2024-02-29 day, so its day start 1709164800 differs
        // from the dated telegram's 1685577600 and each result shows which date was used.
        setDataClock([] { return 1709164800.0 + 100.0; });
        auto firstItemTime = [&](const std::string& line) {
            ownedList_t out;
            EXPECT_TRUE(h.line(line, out));
            // The time of the first item stands for the line's time; the lambda takes the first
            // element without checking that the list is non-empty.
            return dynamic_cast<const data_item_t*>(out.list.front())->time;
        };
        ownedList_t init;
        h.device().init(init.list);
        EXPECT_NEAR(firstItemTime(atsDated), 1685577600.0 + 10.0, 1e-6);
        EXPECT_NEAR(firstItemTime(sentence), 1685577600.0 + tod, 1e-6) << "date of the ATS telegram";
        EXPECT_NEAR(firstItemTime(atsUndated), 1709164800.0 + 10.0, 1e-6) << "undated telegram: data time's day";
        EXPECT_NEAR(firstItemTime(sentence), 1685577600.0 + tod, 1e-6) << "an undated telegram keeps the date";

        h.device().init(init.list);
        EXPECT_NEAR(firstItemTime(sentence), 1709164800.0 + tod, 1e-6) << "after re-initialisation: data time";
        // Moving the data clock two days on does not move the date, because the first sentence
        // after initialisation already set it.
        setDataClock([] { return 1709164800.0 + 2 * 86400.0; });
        EXPECT_NEAR(firstItemTime(sentence), 1709164800.0 + tod, 1e-6) << "the date set by the first sentence stays";
    }
}

TEST(AcousticDrivers, LblCoordinateSystemExchange)
{
    LOAD_DRIVER(h, "lbl_driver");
    ownedList_t answer, echo, loaded;
    // A query answers with one coordinate system message holding the default system, and it does
    // not mark the settings as changed.
    h.console(lbl::queryMsg_t(), answer);
    ASSERT_EQ(answer.list.size(), 1u);
    EXPECT_EQ(answer.first<lbl::coordSysIdMsg_t>()->coordSys, coordSysId_t());
    EXPECT_FALSE(h.device().require_save());

    lbl::coordSysIdMsg_t m;
    m.coordSys.kind = coordSysId_t::utm;
    m.coordSys.zone = 31;
    m.coordSys.southern = true;
    // The console's change is echoed back and marks the device as needing a save.
    h.console(m, echo);
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_EQ(echo.first<lbl::coordSysIdMsg_t>()->coordSys, m.coordSys);
    EXPECT_TRUE(h.device().require_save());

    LXConfig cfg;
    // Saving clears the flag and writes the zone under the given prefix.
    h.device().settings_save_general(cfg, "l_");
    EXPECT_FALSE(h.device().require_save());
    std::string text;
    ASSERT_TRUE(cfg.get("l_coord_sys_zone", text));
    EXPECT_EQ(text, "31");

    // A stored record that cannot be read keeps the current system.
    LXConfig broken;
    broken.set("coord_sys_kind", std::string("1"));
    broken.set("coord_sys_zone", std::string("61"));
    // The stored keys carry no prefix; loading still reports the current system in one message.
    h.device().settings_load(broken, loaded.list);
    EXPECT_EQ(loaded.first<lbl::coordSysIdMsg_t>()->coordSys, m.coordSys);

    std::ostringstream os;
    // The LBL driver writes no snapshot page.
    h.device().save_snapshot("lbl", "", os, false);
    EXPECT_TRUE(os.str().empty());
}
}
