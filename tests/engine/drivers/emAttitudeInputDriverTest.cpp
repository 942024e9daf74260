// EM attitude input driver: datagrams split from a byte stream, acceptance
// ranges, status record and snapshot. Datagram bytes are written by hand:
// status, 0x90, then little-endian roll, pitch (hundredths of a degree),
// heave (cm), heading (hundredths of a degree).
#include "driverHarness.h"
#include "degrees.h"

#include <em_attitude_input_protocol/emAttitudeInputMessages.h>

#include <vorn/data_item.h>

#include <numbers>
#include <sstream>

using namespace vorn;

namespace {

// Tests the EM attitude input driver by building datagrams by hand and passing them to the
// device's decode entry point. datagram assembles the ten-byte frame, and feed hands the whole
// buffer to decode with a fixed first argument of 10.0. Each test loads its own driver through
// LOAD_DRIVER. The tests cover the acceptance range of each value, a datagram split across two
// decode calls, the status query answer once a datagram has arrived, and the status texts in the
// snapshot.
std::vector<uint8_t> datagram(uint8_t status, int16_t roll, int16_t pitch, int16_t heave, uint16_t heading)
{
    std::vector<uint8_t> d{status, 0x90};
    // Each value is cast to uint16_t so a negative one keeps its two's-complement bits, then
    // written low byte first: roll -100 becomes 0xFF9C and is pushed as 0x9C, 0xFF.
    for (uint16_t v : {uint16_t(roll), uint16_t(pitch), uint16_t(heave), heading}) {
        d.push_back(uint8_t(v & 0xff));
        d.push_back(uint8_t(v >> 8));
    }
    return d;
}

void feed(driverHarness_t& h, const std::vector<uint8_t>& bytes, ownedList_t& out)
{
    h.device().decode(10.0, uint32_t(bytes.size()), bytes.data(), out.list);
}

// Raw field values for one datagram, plus whether each value is expected to yield its own item.
struct rangeCase {
    int16_t roll, pitch, heave;
    uint16_t heading;
    bool rollOk, pitchOk, heaveOk, headingOk;
};
class EmRanges : public ::testing::TestWithParam<rangeCase> {};

TEST_P(EmRanges, EachValueCheckedAlone)
{
    const auto& c = GetParam();
    LOAD_DRIVER(h, "emAttitudeInput_driver");
    ownedList_t init, out;
    h.device().init(init.list);
    // The status is fixed at 0x90 so that only the ranges decide which items appear.
    feed(h, datagram(0x90, c.roll, c.pitch, c.heave, c.heading), out);
    EXPECT_EQ(out.all<data_roll_t>().size(), size_t(c.rollOk));
    EXPECT_EQ(out.all<data_pitch_t>().size(), size_t(c.pitchOk));
    EXPECT_EQ(out.all<data_heave_t>().size(), size_t(c.heaveOk));
    EXPECT_EQ(out.all<data_heading_t>().size(), size_t(c.headingOk));
    // Exactly one status record is expected even when every value is rejected, as in the second
    // case.
    EXPECT_EQ(out.all<em_attitude_input_status_t>().size(), 1u);
    if (c.rollOk) {
        // Roll is in hundredths of a degree, so 17999 gives 179.99 degrees, converted to radians
        // by deg.
        EXPECT_NEAR(out.first<data_roll_t>()->value, c.roll / 100.0 * deg, 1e-6);
    }
    if (c.heaveOk) {
        // Heave is in centimetres, so 999 gives 9.99 m.
        EXPECT_NEAR(out.first<data_heave_t>()->value, c.heave / 100.0, 1e-6);
    }
}
// Taken together, the rows accept roll and pitch strictly inside ±180.00, heave strictly inside
// ±10.00 m and heading below 360.00. The last two rows mix good and bad values to show that each
// value is judged alone.
INSTANTIATE_TEST_SUITE_P(, EmRanges, ::testing::Values(
    rangeCase{17999, -17999, 999, 0, true, true, true, true},          // +179.99, -179.99, 9.99 m, 0
    rangeCase{18000, -18000, 1000, 36000, false, false, false, false}, // 180.00, -180.00, 10.00 m, 360.00
    rangeCase{-18000, 500, -1000, 35999, false, true, false, true},
    rangeCase{-250, 18000, -999, 9000, true, false, true, true}));

TEST(EmAttitudeDriver, OneAndAHalfDatagrams)
{
    LOAD_DRIVER(h, "emAttitudeInput_driver");
    ownedList_t init, first, second;
    h.device().init(init.list);
    // The general alarm is raised before any datagram and is cleared by the first complete one.
    EXPECT_TRUE(h.device().general_alarm(0));
    auto a = datagram(0x90, 100, 200, 30, 4500), b = datagram(0x91, -100, -200, -30, 9000);
    std::vector<uint8_t> stream = a;
    // Only the first 5 of b's 10 bytes are appended, so the driver must keep a partial datagram
    // until the next call.
    stream.insert(stream.end(), b.begin(), b.begin() + 5);
    feed(h, stream, first);
    EXPECT_EQ(first.all<em_attitude_input_status_t>().size(), 1u);
    EXPECT_EQ(first.all<data_roll_t>().size(), 1u);
    EXPECT_FALSE(h.device().general_alarm(0));
    // The remaining 5 bytes complete b. Its items appear only in this second list: roll -100 gives
    // -1.00 degrees and heading 9000 gives 90.00 degrees.
    feed(h, std::vector<uint8_t>(b.begin() + 5, b.end()), second);
    ASSERT_EQ(second.all<data_roll_t>().size(), 1u);
    EXPECT_NEAR(second.first<data_roll_t>()->value, -1.00 * deg, 1e-6);
    EXPECT_NEAR(second.first<data_heading_t>()->value, 90.0 * deg, 1e-6);
    // Status 0x91 yields accuracy 1 here, while 0x9A in the next test yields 0.
    EXPECT_EQ(second.first<em_attitude_input_status_t>()->accuracy, 1);
    EXPECT_EQ(second.first<data_roll_t>()->port(), 5);
}

TEST(EmAttitudeDriver, QueryAnsweredOnlyAfterTheFirstDatagram)
{
    LOAD_DRIVER(h, "emAttitudeInput_driver");
    setDataClock([] { return 1234.5; });
    em_attitude_input_query_t q;
    q.queried = em_attitude_input_type_status;
    ownedList_t before, data, after, other;
    // Before any datagram has arrived, the status query gets no answer.
    h.console(q, before);
    EXPECT_TRUE(before.list.empty());
    feed(h, datagram(0x9A, 0, 0, 0, 0), data);
    // The status 0x9A datagram produces no roll item, yet it still sets the status returned below.
    EXPECT_TRUE(data.all<data_roll_t>().empty()) << "non-valid data makes no items";
    h.console(q, after);
    ASSERT_EQ(after.list.size(), 1u);
    auto* s = after.first<em_attitude_input_status_t>();
    EXPECT_DOUBLE_EQ(s->time, 1234.5);
    EXPECT_EQ(s->statusCode, 0x9A);
    EXPECT_EQ(s->accuracy, 0);
    // A queried type other than the status type gets no answer.
    q.queried = em_attitude_input_type_t(0);
    h.console(q, other);
    EXPECT_TRUE(other.list.empty());
}

TEST(EmAttitudeDriver, SnapshotStatusTexts)
{
    // The text names the status class and shows the code in lower-case hex; both 0x8F and 0x05
    // read as Sensor Error.
    struct { uint8_t code; const char* text; } cases[] = {
        {0x93, "Valid Data (0x93)"}, {0x9A, "Non-Valid Data (0x9a)"}, {0x8F, "Sensor Error (0x8f)"}, {0x05, "Sensor Error (0x05)"}};
    for (const auto& c : cases) {
        // A fresh driver for each case lets the empty-snapshot check run before that driver has
        // seen any datagram.
        LOAD_DRIVER(h, "emAttitudeInput_driver");
        std::ostringstream empty;
        h.device().save_snapshot("em", "", empty, false);
        EXPECT_EQ(empty.str().find("0x"), std::string::npos) << "status rows stay empty before the first datagram";
        ownedList_t out;
        feed(h, datagram(c.code, 0, 0, 0, 0), out);
        std::ostringstream os;
        h.device().save_snapshot("em", "", os, false);
        EXPECT_NE(os.str().find(c.text), std::string::npos) << c.text << "\n" << os.str();
    }
}
}
