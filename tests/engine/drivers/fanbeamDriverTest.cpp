// Fanbeam driver: telegrams into range/bearing items, target table and snapshot.
// Bearing: python3 -c "import math;print(math.radians(271.30))" -> 4.735078261
#include "driverHarness.h"

#include <vorn/data_item.h>

using namespace vorn;

namespace {

// Tests the fanbeam driver through the harness's line feed. A telegram "FB,target,range,bearing"
// becomes a range/bearing item whose bearing is converted from degrees to radians and whose time
// comes from the data clock. The driver also keeps a per-target table that appears in the
// snapshot. The second test checks that malformed telegrams yield neither items nor table changes,
// that targets are ordered as strings so "10" comes before "2", and that init empties the table.
TEST(FanbeamDriver, TelegramBecomesNamedItem)
{
    LOAD_DRIVER(h, "fanbeam_driver");
    setDataClock([] { return 77.5; });
    ownedList_t out;
    ASSERT_TRUE(h.line("FB,2,123.45,271.30", out, 9.0));
    auto* rb = out.first<data_range_bearing_t>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->target, "2");
    EXPECT_DOUBLE_EQ(rb->range, 123.45);
    EXPECT_NEAR(rb->bearing, 4.735078261, 1e-9);
    EXPECT_DOUBLE_EQ(rb->time, 77.5);
    EXPECT_EQ(rb->port(), 5);
    EXPECT_EQ(h.device().rx_times().at(0), 9.0);
    EXPECT_EQ(h.device().dataCache().size(), 0u) << "items are not cached";
}

TEST(FanbeamDriver, TargetsOrderedAsStringsAndBadTelegramsIgnored)
{
    LOAD_DRIVER(h, "fanbeam_driver");
    ownedList_t init, out;
    h.device().init(init.list);
    EXPECT_NE(h.snapshot("FB").find("Targets"), std::string::npos);
    ASSERT_TRUE(h.line("FB,2,10.00,90.0", out));
    ASSERT_TRUE(h.line("FB,10,20.00,180.0", out));
    // These are rejected: an empty or non-numeric bearing, a non-numeric target, a negative range,
    // an extra field and a wrong prefix.
    for (const char* bad : {"FB,2,55.0,", "FB,2,55.0,x", "FB,x,55.0,10", "FB,2,-1,10", "FB,2,1,2,3", "XX,2,1,2"}) {
        ownedList_t none;
        EXPECT_FALSE(h.line(bad, none)) << bad;
        EXPECT_TRUE(none.list.empty());
    }
    const std::string html = h.snapshot("FB");
    // The trailing "<" makes the search match the cell for target 2 alone and not a longer target
    // name that begins with 2.
    const size_t t10 = html.find("Target 10"), t2 = html.find("Target 2<");
    ASSERT_NE(t10, std::string::npos);
    ASSERT_NE(t2, std::string::npos);
    EXPECT_LT(t10, t2);
    EXPECT_NE(html.find("10.00", t2), std::string::npos) << "target 2 keeps its last good range";
    EXPECT_EQ(html.find("55.00"), std::string::npos);

    h.device().init(init.list);
    EXPECT_EQ(h.snapshot("FB").find("Target "), std::string::npos) << "initialisation empties the table";
}
}
