// The host's own device kinds: the NMEA GNSS receiver and the simulator,
// and the replay input's bursts.
#include "goldenFixture.h"
#include "degrees.h"

#include <vornd/replayInput.h>
#include <vornd/rovanDevice.h>
#include <vornd/simDevice.h>

#include <vorn/data_item.h>
#include <vorn/dev_controller.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Owns the messages a device emits and frees them when it goes out of scope. get returns the first
// message of type T, or null if there is none.
struct items_t {
    vorn::msg_list_t list;
    ~items_t() { vorn::deleteMessages(list); }
    template <class T>
    const T* get() const
    {
        for (auto* m : list)
            if (auto* t = dynamic_cast<const T*>(m))
                return t;
        return nullptr;
    }
};

// A rovan device attached to port 4 for each test, so the items it emits carry that port.
struct rovanFixture : ::testing::Test {
    vorn::dev_controller_t controller;
    vornd::rovanDevice_t rovan{&controller};
    void SetUp() override { controller.attach(4, &rovan); }
    void TearDown() override { controller.detach(4); }
    bool line(const std::string& text, items_t& out)
    {
        std::vector<char> bytes(text.begin(), text.end());
        // Every line arrives at time 1000.0. decode_line's result tells whether the sentence was
        // accepted.
        return rovan.decode_line(1000.0, bytes.data(), uint32_t(bytes.size()), out.list);
    }
};

// Expected values by hand: degrees + minutes / 60; knots * 1852 / 3600 m/s.
TEST_F(rovanFixture, GgaGivesPositionFixModeHdopAndHeights)
{
    items_t out;
    // Worked: 2800.0000 N is 28 + 0/60 = 28 degrees, and 09100.0000 W is -91 degrees. Fix mode 4
    // and HDOP 0.8 come from the quality and HDOP fields.
    EXPECT_TRUE(line("$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6A", out));
    const auto* pos = out.get<vorn::data_pos_t>();
    ASSERT_TRUE(pos);
    EXPECT_TRUE(pos->latitudeValid && pos->longitudeValid);
    EXPECT_NEAR(pos->latitude, 28.0 * deg, 1e-12);
    EXPECT_NEAR(pos->longitude, -91.0 * deg, 1e-12);
    EXPECT_EQ(pos->time, 1000.0);   // the arrival time, not the sentence's
    EXPECT_EQ(pos->port(), 4);
    ASSERT_TRUE(out.get<vorn::data_fix_mode_t>());
    EXPECT_EQ(out.get<vorn::data_fix_mode_t>()->mode, 4);
    ASSERT_TRUE(out.get<vorn::data_h_dop_t>());
    EXPECT_TRUE(out.get<vorn::data_h_dop_t>()->valid);
    EXPECT_FLOAT_EQ(out.get<vorn::data_h_dop_t>()->value, 0.8f);
    const auto* h = out.get<vorn::data_height_t>();
    ASSERT_TRUE(h);
    EXPECT_DOUBLE_EQ(h->height, 10.0);
    EXPECT_TRUE(h->ellipsoidalValid);
    // The ellipsoidal height is the altitude plus the geoid separation: 10.0 + -25.0 = -15.0.
    EXPECT_DOUBLE_EQ(h->ellipsoidalHeight, -15.0);
}

TEST_F(rovanFixture, RmcVtgAndHdtGiveCourseSpeedAndHeading)
{
    items_t rmc, vtg, hdt;
    line("$GPRMC,120000.00,A,2800.6000,N,09100.3000,W,5.0,45.0,171226,,,D*78", rmc);
    ASSERT_TRUE(rmc.get<vorn::data_pos_t>());
    // 2800.6000 N is 28 + 0.6/60 = 28.01 degrees. 09100.3000 W is 91 + 0.3/60 = 91.005 degrees,
    // negative for west.
    EXPECT_NEAR(rmc.get<vorn::data_pos_t>()->latitude, 28.01 * deg, 1e-12);
    EXPECT_NEAR(rmc.get<vorn::data_pos_t>()->longitude, -91.005 * deg, 1e-12);
    ASSERT_TRUE(rmc.get<vorn::data_sog_t>() && rmc.get<vorn::data_cog_t>());
    // 5.0 knots * 1852 / 3600 = 2.5722222 m/s. The course of 45 degrees is carried in radians.
    EXPECT_NEAR(rmc.get<vorn::data_sog_t>()->value, 2.5722222, 1e-6);
    EXPECT_NEAR(rmc.get<vorn::data_cog_t>()->value, 45.0 * deg, 1e-6);

    line("$GPVTG,90.0,T,,M,10.0,N,18.5,K,A*39", vtg);
    ASSERT_TRUE(vtg.get<vorn::data_sog_t>() && vtg.get<vorn::data_cog_t>());
    // Speed comes from the knots field: 10.0 * 1852 / 3600 = 5.1444444, whereas the 18.5 km/h
    // field would give 5.1388889.
    EXPECT_NEAR(vtg.get<vorn::data_sog_t>()->value, 5.1444444, 1e-6);
    EXPECT_NEAR(vtg.get<vorn::data_cog_t>()->value, 90.0 * deg, 1e-6);
    EXPECT_FALSE(vtg.get<vorn::data_pos_t>());

    line("$GPHDT,123.4,T*31", hdt);
    ASSERT_TRUE(hdt.get<vorn::data_heading_t>());
    EXPECT_NEAR(hdt.get<vorn::data_heading_t>()->value, 123.4 * deg, 1e-6);
}

// 359.99999999 degrees is 2pi - 1.7e-10 rad, which rounds to float(2pi) =
// 6.2831855, above 2pi: the items carry north instead.
TEST_F(rovanFixture, DirectionsJustWestOfNorthBecomeNorth)
{
    items_t hdt, vtg;
    line("$GPHDT,359.99999999,T*0A", hdt);
    ASSERT_TRUE(hdt.get<vorn::data_heading_t>());
    EXPECT_EQ(hdt.get<vorn::data_heading_t>()->value, 0.0f);
    line("$GPVTG,359.99999999,T,,M,10.0,N,18.5,K,A*3F", vtg);
    ASSERT_TRUE(vtg.get<vorn::data_cog_t>());
    EXPECT_EQ(vtg.get<vorn::data_cog_t>()->value, 0.0f);
}

// GST read by gpsdecode -n -j: "lat":0.021,"lon":0.034,"alt":0.056.
TEST_F(rovanFixture, GstAndUnusableSentencesMakeNoItems)
{
    items_t gst, noFix, void_, broken;
    // GST is accepted yet yields no item. Its values reach only the snapshot, where the longitude
    // error 0.034 appears.
    EXPECT_TRUE(line("$GPGST,120000.00,0.5,0.3,0.2,45.0,0.021,0.034,0.056*66", gst));
    EXPECT_TRUE(gst.list.empty());
    std::ostringstream snapshot;
    rovan.save_snapshot("GNSS", "", snapshot, false);
    EXPECT_NE(snapshot.str().find("0.034"), std::string::npos);

    // With quality 0 and empty fields there is no position, but fix mode 0 and an invalid HDOP
    // item are still emitted.
    line("$GPGGA,120001.00,,,,,0,00,,,M,,M,,*4A", noFix);
    EXPECT_FALSE(noFix.get<vorn::data_pos_t>());
    ASSERT_TRUE(noFix.get<vorn::data_fix_mode_t>());
    EXPECT_EQ(noFix.get<vorn::data_fix_mode_t>()->mode, 0);
    EXPECT_FALSE(noFix.get<vorn::data_h_dop_t>()->valid);

    // An RMC with status V yields no item at all.
    line("$GPRMC,120000.00,V,2800.6000,N,09100.3000,W,5.0,45.0,171226,,,D*6F", void_);
    EXPECT_TRUE(void_.list.empty());
    // The same GGA as above with only the last checksum character changed. The sentence is
    // rejected and nothing is emitted.
    EXPECT_FALSE(line("$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6B", broken));
    EXPECT_TRUE(broken.list.empty());
}

std::vector<uint8_t> encoded(const vorn::msg_t& m) { return vorn::encodeMessage(m); }

// The same hand-written bytes as the console's simulator messages.
TEST(SimMessages, MatchTheConsolesBytes)
{
    // loadGoldenMessages gives named byte sequences from sim/messages.hex, and each encoding must
    // match one exactly.
    const auto golden = loadGoldenMessages("sim/messages.hex");
    EXPECT_EQ(encoded(vornd::simQueryMsg_t()), golden.at("query"));
    // A control message left at its default kind must match headingChange. Setting kind switches
    // it to a speed change.
    vornd::simControlMsg_t control;
    control.change = -0.25;
    EXPECT_EQ(encoded(control), golden.at("headingChange"));
    control.kind = vornd::simControlMsg_t::speedChange;
    control.change = 0.5;
    EXPECT_EQ(encoded(control), golden.at("speedChange"));

    vornd::simConfigMsg_t cfg;
    cfg.config.latitude = 0.5;
    cfg.config.longitude = -1.0;
    cfg.config.mode = vornd::simVessel;
    cfg.config.initialHeading = 0.25f;
    cfg.config.headingChangeInterval = 5;
    cfg.config.maxHeadingChange = 0.034906585f;
    cfg.config.initialSpeed = 1.03f;
    cfg.config.speedChangeInterval = 7;
    cfg.config.maxSpeedChange = 0.05f;
    cfg.config.statsMin = 0.1;
    cfg.config.statsMax = 0.5;
    // The same configuration without and with a target, so the target list's encoding is checked
    // on its own.
    EXPECT_EQ(encoded(cfg), golden.at("configNoTargets"));
    cfg.config.targets.push_back({3, 0.5, -1.0, "T3"});
    EXPECT_EQ(encoded(cfg), golden.at("config"));

    vorn::msg_decoder_t dec(golden.at("config"));
    vornd::simConfigMsg_t back;
    ASSERT_TRUE(dec.decode(back));
    // Decoding and re-encoding the golden config reproduces its bytes.
    EXPECT_EQ(encoded(back), golden.at("config"));
    // A body cut short changes nothing.
    const std::vector<uint8_t>& whole = golden.at("config");
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 2);
    vorn::msg_decoder_t shortDec(cut);
    vornd::simConfigMsg_t untouched;
    // Two bytes short, decoding fails and leaves the target list unfilled, so a partial message is
    // never applied.
    EXPECT_FALSE(shortDec.decode(untouched));
    EXPECT_TRUE(untouched.config.targets.empty());
}

// A description is bounded in bytes of its UTF-8 text, as on the console: a
// longer one travels cut at the last whole character within 30 bytes, and a
// message carrying a longer one is refused.
struct descriptionCase {
    // Makes test output show only the case name.
    friend void PrintTo(const descriptionCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::string given;
    std::string travels;
};
class SimDescription : public ::testing::TestWithParam<descriptionCase> {};

TEST_P(SimDescription, IsBoundedInBytesOfWholeCharacters)
{
    const descriptionCase& c = GetParam();
    vornd::simConfigMsg_t cfg;
    cfg.config.targets.push_back({1, 0.5, -1.0, ""});
    // One target with an empty description, so the encoding ends with a zero byte count, which
    // withDescription replaces.
    const std::vector<uint8_t> empty = encoded(cfg);
    // The body ends with the description: u32 byte count, then the bytes.
    auto withDescription = [&](const std::string& utf8) {
        std::vector<uint8_t> b(empty.begin(), empty.end() - 4);
        const auto n = uint32_t(utf8.size());
        // The count is written least significant byte first. For example, 31 bytes becomes 31, 0,
        // 0, 0.
        b.insert(b.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
        b.insert(b.end(), utf8.begin(), utf8.end());
        return b;
    };
    cfg.config.targets[0].description = c.given;
    // Encoding cuts the given text to the form that travels.
    EXPECT_EQ(encoded(cfg), withDescription(c.travels));

    vorn::msg_decoder_t dec(withDescription(c.given));
    vornd::simConfigMsg_t back;
    // Decoding the uncut text succeeds only when it already fits. When refused, no target is
    // filled in.
    EXPECT_EQ(dec.decode(back), c.given == c.travels);
    EXPECT_EQ(back.config.targets.empty(), c.given != c.travels);
}

// One two-byte UTF-8 character.
const std::string eacute = "\xc3\xa9";
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
// ascii29eacute is 31 bytes. Cutting at 30 would split the two-byte character, so only the 29
// ASCII bytes travel. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(, SimDescription, ::testing::Values(
    descriptionCase{"ascii30", std::string(30, 'x'), std::string(30, 'x')},
    descriptionCase{"ascii31", std::string(31, 'x'), std::string(30, 'x')},
    descriptionCase{"eacute15", repeat(eacute, 15), repeat(eacute, 15)},   // 30 bytes
    descriptionCase{"eacute16", repeat(eacute, 16), repeat(eacute, 15)},   // 32 bytes
    descriptionCase{"ascii29eacute", std::string(29, 'x') + eacute, std::string(29, 'x')}),   // never half a character
    [](const ::testing::TestParamInfo<descriptionCase>& info) { return std::string(info.param.name); });

// A simulator device attached to port 0 for each test.
struct simFixture : ::testing::Test {
    vorn::dev_controller_t controller;
    vornd::simDevice_t sim{&controller};
    void SetUp() override { controller.attach(0, &sim); }
    void TearDown() override { controller.detach(0); }
    // Encodes the message and feeds it to handle_ui_msg the way a console's frame arrives.
    void console(const vorn::msg_t& m, items_t& out)
    {
        vorn::msg_decoder_t dec(vorn::encodeMessage(m));
        sim.handle_ui_msg(dec, out.list);
    }
    void vesselMode(double heading, double speed)
    {
        vornd::simConfigMsg_t cfg;
        cfg.config.mode = vornd::simVessel;
        // Heading and speed travel as floats, so the device sees them rounded to float precision.
        cfg.config.initialHeading = float(heading);
        cfg.config.initialSpeed = float(speed);
        items_t echo;
        console(cfg, echo);
    }
};

// Expected by hand: 10 m east at 28 degrees N on a 6371 km sphere is
// 10 / (6371000 * cos 28 deg) rad of longitude; 10 m north is 10 / 6371000 rad.
TEST_F(simFixture, VesselModeMovesAlongItsHeadingAndObeysChanges)
{
    // Heading 90 degrees at 10 for one step of 1.0 moves 10 m east, so longitude grows and
    // latitude stays.
    vesselMode(90 * deg, 10.0);
    const double lat0 = sim.latitude(), lon0 = sim.longitude();
    items_t step;
    sim.step(1.0, step.list);
    EXPECT_NEAR(sim.longitude() - lon0, 10.0 / (6371000.0 * std::cos(lat0)), 1e-10);
    EXPECT_NEAR(sim.latitude(), lat0, 1e-12);
    ASSERT_TRUE(step.get<vorn::data_pos_t>() && step.get<vorn::data_heading_t>() && step.get<vorn::data_sog_t>()
                && step.get<vorn::data_cog_t>());
    EXPECT_NEAR(step.get<vorn::data_heading_t>()->value, 90 * deg, 1e-6);
    EXPECT_FLOAT_EQ(step.get<vorn::data_sog_t>()->value, 10.0f);

    items_t none;
    vornd::simControlMsg_t turn;
    // Turning by -90 degrees brings the heading to 0. Slowing by 15 from 10 would give -5, which
    // stops at 0.
    turn.change = -90 * deg;
    console(turn, none);
    vornd::simControlMsg_t slower;
    slower.kind = vornd::simControlMsg_t::speedChange;
    slower.change = -15.0;   // never below standstill
    console(slower, none);
    // Control messages emit nothing.
    EXPECT_TRUE(none.list.empty());
    EXPECT_NEAR(sim.heading(), 0.0, 1e-6);   // the start heading travelled as a float
    EXPECT_EQ(sim.speed(), 0.0);
    // Speed 0 + 10 = 10, now heading north. One step moves 10 m north, which is 10 / 6371000 rad
    // of latitude.
    slower.change = 10.0;
    console(slower, none);
    const double lat1 = sim.latitude();
    items_t again;
    sim.step(1.0, again.list);
    EXPECT_NEAR(sim.latitude() - lat1, 10.0 / 6371000.0, 1e-10);
}

// Without a vessel-mode configuration, a heading change leaves the heading as it was.
TEST_F(simFixture, RandomModeIgnoresSteering)
{
    items_t out;
    vornd::simControlMsg_t turn;
    turn.change = 1.0;
    const double before = sim.heading();
    console(turn, out);
    EXPECT_EQ(sim.heading(), before);
}

TEST_F(simFixture, ConfigurationIsEchoedStoredAndReloaded)
{
    // A fresh device has nothing to save.
    EXPECT_FALSE(sim.require_save());
    vornd::simConfigMsg_t cfg;
    cfg.config.mode = vornd::simVessel;
    cfg.config.latitude = 0.49;
    cfg.config.targets.push_back({3, 0.1, 0.2, "T3"});
    items_t echo;
    console(cfg, echo);
    // The configuration is echoed once, byte for byte. It marks the device as needing a save and
    // moves it to the new latitude.
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_EQ(encoded(*echo.list.front()), encoded(cfg));
    EXPECT_TRUE(sim.require_save());
    EXPECT_EQ(sim.latitude(), 0.49);

    LXConfig store;
    // Saving clears the need to save.
    sim.settings_save(store);
    EXPECT_FALSE(sim.require_save());
    vorn::dev_controller_t other;
    vornd::simDevice_t restarted(&other);
    items_t reported;
    // A device on another controller loads the store and reports the same configuration once.
    restarted.settings_load(store, reported.list);
    ASSERT_EQ(reported.list.size(), 1u);
    EXPECT_EQ(encoded(*reported.list.front()), encoded(cfg));
}

struct burstCase {
    const char* name;
    const char* text;
    std::vector<std::string> bursts;
};
class ReplayBursts : public ::testing::TestWithParam<burstCase> {};

TEST_P(ReplayBursts, CutAtBlankLinesOrPerLine)
{
    // bursts turns a replay file's text into bursts. Every line in them ends in CR LF whatever its
    // ending was, even an unterminated last line.
    EXPECT_EQ(vornd::replayInput_t::bursts(GetParam().text), GetParam().bursts);
}

// Without blank lines, each line is its own burst. Blank lines group the lines between them. A
// text of blank lines only gives no burst.
INSTANTIATE_TEST_SUITE_P(, ReplayBursts, ::testing::Values(
    burstCase{"LinePerBurst", "$A\n$B\r\n$C", {"$A\r\n", "$B\r\n", "$C\r\n"}},
    burstCase{"BlankLinesSeparate", "$A\n$B\n\n\n$C\r\n\r\n", {"$A\r\n$B\r\n", "$C\r\n"}},
    burstCase{"Empty", "\n\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });
}
