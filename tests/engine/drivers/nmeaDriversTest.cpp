// Depth and wind drivers: NMEA sentences into items, console messages,
// settings and snapshots.
// Checksums: python3 -c 'import functools,sys;s=sys.argv[1];print("%02X"%functools.reduce(lambda a,c:a^ord(c),s[1:],0))' '<sentence>'
// Values by hand: 12.5 kn * 1852 / 3600 = 6.430556 m/s; 45 deg = 0.785398 rad.
#include "driverHarness.h"

#include <wind_protocol/windMessages.h>

#include <vorn-decode/sensorItems.h>

#include <vorn/data_item.h>

#include <lxconfig4/LXConfig.h>

#include <sstream>

using namespace vorn;

namespace {
// Tests the depth and wind NMEA drivers through the harness's line feed and console messages.
// NmeaDriverLines runs one sentence per case against a fresh driver. It checks the validity
// result, the item count, the reception-time slot and that every item carries port 5. The named
// tests then check converted values, snapshot rows read with rowValue, and the wind
// configuration's echo, save flag and reload into a restarted driver.
struct nmeaLineCase {
    const char* driver;
    const char* line;
    bool valid;
    int rawType;     // -1: no reception time stored
    size_t items;
};
class NmeaDriverLines : public ::testing::TestWithParam<nmeaLineCase> {};

TEST_P(NmeaDriverLines, RecognitionItemsAndReceptionTime)
{
    const auto& c = GetParam();
    LOAD_DRIVER(h, c.driver);
    ownedList_t out;
    EXPECT_EQ(h.line(c.line, out, 77.0), c.valid) << c.line;
    EXPECT_EQ(out.list.size(), c.items) << c.line;
    // rawType is the key into the reception-time map. A bad checksum or a missing '$' stores
    // nothing, while a valid sentence the driver does not use (GPHDT on depth, SDDBT on wind) is
    // stored under key 0.
    if (c.rawType < 0) {
        EXPECT_TRUE(h.device().rx_times().empty());
    } else {
        ASSERT_EQ(h.device().rx_times().size(), 1u);
        EXPECT_EQ(h.device().rx_times().at(uint32_t(c.rawType)), 77.0);
    }
    for (auto* m : out.list)
        EXPECT_EQ(dynamic_cast<data_item_t*>(m)->port(), 5);
}
// Two rows differ from a valid sentence only in the checksum character and must be rejected.
// "$SDDBT*45" is accepted yet has no fields, so it yields no item.
INSTANTIATE_TEST_SUITE_P(, NmeaDriverLines, ::testing::Values(
    nmeaLineCase{"depth_driver", "$SDDBT,12.3,f,3.75,M,2.05,F*30", true, 2, 1},
    nmeaLineCase{"depth_driver", "$SDDPT,15.20,-1.50,100*55", true, 3, 1},
    nmeaLineCase{"depth_driver", "$SDDBT*45", true, 2, 0},                 // no fields: no item
    nmeaLineCase{"depth_driver", "$GPHDT,123.4,T*31", true, 0, 0},
    nmeaLineCase{"depth_driver", "$SDDBT,12.3,f,3.75,M,2.05,F*31", false, -1, 0},
    nmeaLineCase{"depth_driver", "SDDBT,12.3", false, -1, 0},
    nmeaLineCase{"wind_driver", "$IIMWV,045.0,R,12.5,N,A*0A", true, 12, 1},
    nmeaLineCase{"wind_driver", "$WIMWD,315.0,T,310.0,M,19.4,N,10.0,M*52", true, 13, 1},
    nmeaLineCase{"wind_driver", "$IIMWV,045.0,R,12.5,N,V*1D", true, 12, 0},   // data not valid
    nmeaLineCase{"wind_driver", "$SDDBT,12.3,f,3.75,M,2.05,F*30", true, 0, 0},
    nmeaLineCase{"wind_driver", "$IIMWV,045.0,R,12.5,N,A*0G", false, -1, 0}));

TEST(DepthDriver, DepthInCacheSnapshotAndOutput)
{
    LOAD_DRIVER(h, "depth_driver");
    setDataClock([] { return 3000.0; });
    ownedList_t out;
    ASSERT_TRUE(h.line("$SDDBT,12.3,f,3.75,M,2.05,F*30", out));
    ASSERT_TRUE(out.first<data_depth_t>());
    // DBT carries depth in feet, metres and fathoms; the metre field, 3.75, is the one used.
    EXPECT_DOUBLE_EQ(out.first<data_depth_t>()->depth, 3.75);
    EXPECT_DOUBLE_EQ(out.first<data_depth_t>()->time, 3000.0);
    std::ostringstream os;
    h.device().save_snapshot("Sounder", "", os, false);
    EXPECT_NE(os.str().find("3.75"), std::string::npos) << os.str();
    EXPECT_NE(os.str().find("Sounder - NMEA Depth Sensor"), std::string::npos);
}

TEST(WindDriver, SentenceValues)
{
    LOAD_DRIVER(h, "wind_driver");
    ownedList_t out;
    ASSERT_TRUE(h.line("$IIMWV,045.0,R,12.5,N,A*0A", out));
    ASSERT_TRUE(h.line("$WIMWD,315.0,T,310.0,M,19.4,N,10.0,M*52", out));
    auto* rel = out.first<data_wind_relative_t>();
    auto* tru = out.first<data_wind_true_t>();
    ASSERT_TRUE(rel && tru);
    EXPECT_NEAR(rel->angle, 0.785398, 1e-6);
    EXPECT_NEAR(rel->speed, 6.430556, 1e-6);
    EXPECT_NEAR(tru->angle, 5.497787, 1e-6);   // 315 deg
    // True speed is taken from the metres-per-second field, 10.0, and not from the 19.4 knot
    // field.
    EXPECT_DOUBLE_EQ(tru->speed, 10.0);
}

// Returns the text between a row's label cell and the next "</td>", or "<missing>" when there is
// no such row, so "" means the row exists but its cell is empty.
std::string rowValue(const std::string& html, const std::string& label)
{
    const std::string open = "<tr><td>" + label + "</td><td>";
    size_t at = html.find(open);
    if (at == std::string::npos)
        return "<missing>";
    at += open.size();
    return html.substr(at, html.find("</td>", at) - at);
}

TEST(WindDriver, StatusFlagsChooseTheRowsShown)
{
    LOAD_DRIVER(h, "wind_driver");
    wind::statusMsg_t s;
    // Flags 0x05 set bits 0 and 2, and only the current and average speed cells are filled; max
    // speed and current direction stay empty even though values were given.
    s.status.flags = 0x05;
    s.status.currentSpeed = 7.3;
    s.status.maxSpeed = 9.0;
    s.status.averageSpeed = 6.5;
    s.status.currentDirection = 1.0;
    ownedList_t out;
    h.console(s, out);
    // A status message gets no console reply; it only changes what the snapshot shows.
    EXPECT_TRUE(out.list.empty());
    std::ostringstream os;
    h.device().save_snapshot("w", "", os, false);
    const std::string html = os.str();
    EXPECT_EQ(rowValue(html, "Current Speed (m/s)"), "7.30");
    EXPECT_EQ(rowValue(html, "Max Speed (m/s)"), "");
    EXPECT_EQ(rowValue(html, "Average Speed (m/s)"), "6.50");
    EXPECT_EQ(rowValue(html, "Current Direction"), "");
    EXPECT_EQ(rowValue(html, "Heading Device"), "") << "no configuration received yet";
    EXPECT_EQ(rowValue(html, "Statistics Period (sec)"), "");
}

TEST(WindDriver, ConsoleConfigurationIsEchoedAndMustBeSaved)
{
    LOAD_DRIVER(h, "wind_driver");
    // A freshly loaded wind driver does not need saving, unlike the TSS driver.
    EXPECT_FALSE(h.device().require_save());
    wind::statusConfigMsg_t c;
    c.config.period = 300;
    c.config.headingPort = 2;
    c.config.along.metres = 12.5;
    ownedList_t echo;
    h.console(c, echo);
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_EQ(echo.first<wind::statusConfigMsg_t>()->config, c.config);
    EXPECT_TRUE(h.device().require_save());

    LXConfig cfg;
    // Saving the general settings clears the need-to-save flag raised by the console
    // configuration.
    h.device().settings_save_general(cfg, "w1_");
    EXPECT_FALSE(h.device().require_save());
    std::ostringstream os;
    h.device().save_snapshot("w", "", os, false);
    EXPECT_EQ(rowValue(os.str(), "Statistics Period (sec)"), "300");
    EXPECT_EQ(rowValue(os.str(), "Location Along"), "12.50 m");

    // The saved configuration comes back after a restart.
    LOAD_DRIVER(restarted, "wind_driver");
    // The same configuration and prefix are loaded, so the query answer must equal the
    // configuration that was sent before the save.
    restarted.device().settings_load_general(cfg, "w1_");
    ownedList_t answer;
    restarted.device().query(answer.list);
    EXPECT_EQ(answer.first<wind::statusConfigMsg_t>()->config, c.config);
}
}
