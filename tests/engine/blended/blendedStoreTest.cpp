// The blended device's settings and status snapshot, against hand-written
// fixtures: tests/data/blended/engineSettings.ini and snapshot.html.
// Snapshot angles and coordinates (hand calculation):
//   python3 -c "import math;print(math.degrees(0.5), math.degrees(-1.5))" -> 28.6479 (28 38.8734') -85.9437 (85 56.6202')
//   python3 -c "import math;print(math.degrees(0.49), math.degrees(-1.59))" -> 28.0749 (28 04.4959') -91.1003 (91 06.0174')
//   roll 0.1f -> 5.73 deg, pitch correction 0.01 -> 0.57, roll correction -0.02 -> -1.15, correction 0.25 -> 14.32
#include "blendedDeviceFixture.h"

#include <lxconfig4/LXConfig.h>

#include <fstream>
#include <sstream>

using namespace blendedTest;

namespace {
// Reads a fixture under the test data directory in binary, so its bytes compare exactly. An
// unopened file is not checked for: the copy extracts nothing and the result is an empty string.
std::string readFixture(const char* name)
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/blended/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Encodes each message in list order, so two lists compare by their wire bytes rather than by the
// objects they hold.
std::vector<std::vector<uint8_t>> encoded(const ownedList_t& out)
{
    std::vector<std::vector<uint8_t>> v;
    for (const msg_t* m : out.list)
        v.push_back(encodeMessage(*m));
    return v;
}

// Replaces only the first occurrence. If `from` is absent the text comes back unchanged, and the
// comparison built on it then fails.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}
}

// A plain save must reproduce the fixture exactly and leave the save flag set. The general save
// must clear the flag and write the same number of keys, each under the given prefix.
TEST_F(BlendedDevice, SettingsSaveWritesEveryTableUnderItsKeys)
{
    buildFixture();
    LXConfig cfg;
    EXPECT_TRUE(dev().settings_save(cfg));
    EXPECT_EQ(cfg.toText(), readFixture("engineSettings.ini"));
    EXPECT_TRUE(dev().require_save()) << "a plain save leaves the flags as they are";

    LXConfig general;
    EXPECT_TRUE(dev().settings_save_general(general, "blended_"));
    EXPECT_FALSE(dev().require_save());
    for (const std::string& key : general.keys())
        EXPECT_EQ(key.rfind("blended_", 0), 0u) << key;
    // An equal key count shows the prefix renames keys without adding or dropping any.
    EXPECT_EQ(general.keys().size(), cfg.keys().size());
}

// The load runs without buildFixture and still reports no alarm, and the whole state goes out in
// one list.
TEST_F(BlendedDevice, SettingsLoadRebuildsTheStateAndSendsItWhole)
{
    LXConfig cfg;
    cfg.fromText(readFixture("engineSettings.ini"));
    ownedList_t out;
    EXPECT_TRUE(dev().settings_load(cfg, out.list));
    // The exact id sequence pins both the order and the count of the messages a load sends, so
    // reordering the sends fails here.
    EXPECT_EQ(ids(out), (std::vector<uint32_t>{20, 2, 23, 25, 27, 29, 27, 19, 19, 19, 19, 19, 19, 19, 19}));
    EXPECT_TRUE(dev().require_save());
    EXPECT_FALSE(dev().device_alarm(deviceInfoBlended_t::alarmSourceWithoutDevice));
    EXPECT_EQ(out.first<updateRateMsg_t>()->rate, 2.0);
    auto forbids = out.all<inputForbidMsg_t>();
    // No heading source takes port 1: that forbidden input goes. The LBL
    // transponder is an input its source delivers: it stays.
    EXPECT_EQ(forbids[solutionHeading]->inputs, (std::set<inputId_t>{inputId_t(3)}));
    EXPECT_EQ(forbids[solutionPosition]->inputs, (std::set<inputId_t>{inputId_t(1, rigName), inputId_t(6, "TP1")}));

    // Saved again, the settings are the fixture less the dropped input.
    LXConfig again;
    dev().settings_save(again);
    // The expected save has one heading forbid entry instead of two, renumbered from 0, so saved
    // list indices stay contiguous after an input is dropped.
    EXPECT_EQ(again.toText(), replaced(readFixture("engineSettings.ini"),
                                       "source_forbid_heading_0=1\nsource_forbid_heading_1=3\n",
                                       "source_forbid_heading_0=3\n"));
}

// Whatever query reports must survive a general save under one prefix and a general load of that
// prefix into a second driver instance.
TEST_F(BlendedDevice, GeneralSettingsRoundTripUnderAPrefix)
{
    buildFixture();
    ownedList_t before;
    dev().query(before.list);
    LXConfig cfg;
    dev().settings_save_general(cfg, "dev9_");

    driverHarness_t other("blended_driver", 4);   // no devices around it: no check runs
    ASSERT_TRUE(other.loaded()) << other.error();
    EXPECT_TRUE(other.device().settings_load_general(cfg, "dev9_"));
    // A general load leaves the fresh device with its save flag cleared, unlike settings_load.
    EXPECT_FALSE(other.device().require_save());
    ownedList_t after;
    other.device().query(after.list);
    // Comparing encodings checks every field the query messages carry, not just their ids.
    EXPECT_EQ(encoded(after), encoded(before));
}

// Hand-written settings: what the load-time checks keep.
TEST_F(BlendedDevice, SettingsLoadFreesSourcesOfUnsuitableDevicesAndFiltersForbiddenInputs)
{
    LXConfig cfg;
    cfg.fromText("update_rate=nan\n"
                 "attitude_source_0_port_id=2\n"
                 "attitude_source_1_port_id=3\n"        // a gyro: no attitude
                 "attitude_source_3_port_id=2\n"        // after a gap: not read
                 "heading_source_0_port_id=9\n"         // the device's own port
                 "position_source_0_type=glonass\n"     // no such type: skipped alone
                 "position_source_0_port_id=1\n"
                 "position_source_1_type=gps\n"
                 "position_source_1_port_id=1\n"
                 "position_source_1_target_0_name=X\n"
                 "position_source_1_target_0_latitude=0\n"
                 "position_source_1_target_0_longitude=0\n"
                 "position_source_1_target_0_accuracy=1\n"
                 "position_source_2_type=usbl\n"
                 "position_source_2_port_id=6\n"        // an LBL system
                 "position_source_3_type=lbl\n"         // no transponder: the list ends here
                 "position_source_3_port_id=6\n"
                 "position_source_4_type=rb\n"
                 "position_source_4_port_id=4\n"
                 "source_forbid_roll_0=2\n"
                 "source_forbid_roll_1=3\n"
                 "source_forbid_course_0=1\n"
                 "source_forbid_course_0_target=X\n"
                 "source_forbid_course_1=1\n"
                 "source_forbid_course_1_target=Y\n"
                 "source_forbid_course_2=1\n"
                 "source_forbid_course_3=2\n"
                 "source_forbid_height_0=9\n");
    ownedList_t out;
    dev().settings_load(cfg, out.list);
    // Against the fixture load this sequence has one more 23, and the attitude list below holds
    // two entries.
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{20, 2, 23, 23, 25, 27, 29, 27, 19, 19, 19, 19, 19, 19, 19, 19}));
    EXPECT_EQ(out.first<updateRateMsg_t>()->rate, 1.0) << "a rate the console cannot run is not taken";
    auto attitude = out.all<attitudeSourceConfigMsg_t>();
    // The first attitude source keeps port 2. The gyro entry stays as a source but reads port 255,
    // the freed value here. The index-3 entry after the gap never becomes a source.
    EXPECT_EQ(attitude[0]->config.port, 2);
    EXPECT_EQ(attitude[1]->config.port, 255);
    // A heading source pointed at the device's own port 9 is freed the same way.
    EXPECT_EQ(out.first<headingSourceConfigMsg_t>()->config.port, 255);
    auto position = out.all<positionSourceConfigMsg_t>();
    // The glonass entry is skipped alone, so gps is the first position source. The lbl entry
    // without a transponder ends the list, so the rb entry at index 4 is never read.
    ASSERT_EQ(position[0]->config()->positionSourceType(), positionSourceGps);
    EXPECT_EQ(position[0]->config()->port, 1);
    ASSERT_EQ(position[1]->config()->positionSourceType(), positionSourceUsbl);
    EXPECT_EQ(position[1]->config()->port, 255);
    // Freeing any source raises the alarm that the fixture load left clear.
    EXPECT_TRUE(dev().device_alarm(deviceInfoBlended_t::alarmSourceWithoutDevice));

    auto forbids = out.all<inputForbidMsg_t>();
    // Roll keeps port 2 and loses port 3. Of the four course entries only port 1 and port 1 with
    // target X remain. The height entry naming the device's own port is dropped, leaving the set
    // empty.
    EXPECT_EQ(forbids[solutionRoll]->inputs, (std::set<inputId_t>{inputId_t(2)}));
    EXPECT_EQ(forbids[solutionCourse]->inputs, (std::set<inputId_t>{inputId_t(1), inputId_t(1, "X")}));
    EXPECT_TRUE(forbids[solutionHeight]->inputs.empty());
    EXPECT_TRUE(dev().require_save());

    // The ids went on from 0 in load order.
    EXPECT_EQ(attitude[0]->sourceId, 0u);
    // The usbl source has id 5, not 1, so ids run on across source kinds instead of restarting for
    // each kind.
    EXPECT_EQ(position[1]->sourceId, 5u);
}

// The device name holds <, >, & and double quotes, so the output matches the fixture only if each
// is escaped. The roll and position inputs are the values in the file's header calculation.
TEST_F(BlendedDevice, SnapshotMatchesTheFixtureWithEveryNameEscaped)
{
    buildFixture();
    rollMsg_t roll;
    roll.value = 0.1f;
    positionMsg_t pos;
    pos.latitude = 0.5;
    pos.longitude = -1.5;
    send(roll);
    send(pos);
    std::ostringstream os;
    dev().save_snapshot("Nav <1> & \"A\"", "unused", os, true);
    EXPECT_EQ(os.str(), readFixture("snapshot.html"));
}

// With no state fed in, the snapshot still has its full table layout.
TEST_F(BlendedDevice, EmptySnapshotHasSevenTablesAndFourNoneRows)
{
    std::ostringstream os;
    dev().save_snapshot("B", "", os, false);
    const std::string html = os.str();
    auto count = [&](const std::string& what) {
        size_t n = 0;
        // The search restarts one past each hit, so overlapping matches would also be counted.
        for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<table class=\"snapshot\">"), 6u);
    // Six tables open with the snapshot class but seven close with the trailing break, so one
    // table opens with other markup.
    EXPECT_EQ(count("</table>\n<br />\n\n"), 7u);
    EXPECT_EQ(count("<tr><td colspan=\"2\">None</td></tr>"), 4u);
    // An untouched device reports a 1 Hz rate, the same rate kept when the NaN update_rate was
    // rejected.
    EXPECT_NE(html.find("<tr><td>Update Rate (Hz)</td><td>1</td></tr>"), std::string::npos);
}
