// AIS driver: VDM forwarding, console messages, MMSI cache and snapshot.
#include "driverHarness.h"

#include <ais_protocol/aisMessages.h>

#include <lxconfig4/LXConfig.h>

#include <fstream>

using namespace vorn;

namespace {
// Reads a fixture file under DRAVEL_TEST_DATA/ais and strips a trailing CR from each line, so a
// file with CRLF endings gives the same lines; a missing file gives an empty vector, which the
// size assertions then catch.
std::vector<std::string> fixtureLines(const std::string& name)
{
    std::ifstream in(std::string(DRAVEL_TEST_DATA) + "/ais/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines gpsdecode decodes are forwarded byte for byte, one message each;
// the lines it drops are only logged (see tests/data/ais/README.md).
TEST(AisDriver, ForwardsExactlyTheSentencesAnIndependentDecoderAccepts)
{
    LOAD_DRIVER(h, "ais_driver");
    const auto accepted = fixtureLines("vdm-accepted.txt"), rejected = fixtureLines("vdm-rejected.txt");
    // The fixed counts stop the test from passing on fixture files that were emptied or cut short.
    ASSERT_EQ(accepted.size(), 4u);
    ASSERT_EQ(rejected.size(), 2u);
    for (const auto& line : accepted) {
        ownedList_t out;
        EXPECT_TRUE(h.line(line, out, 12.0));
        ASSERT_EQ(out.list.size(), 1u);
        // The forwarded item holds exactly the input line, so nothing is reformatted on the way.
        EXPECT_EQ(out.first<ais_vdm_t>()->sentence, line);
    }
    // Key 17 holds the receive time 12.0 passed with the accepted lines.
    EXPECT_EQ(h.device().rx_times().at(17), 12.0);
    for (const auto& line : rejected) {
        ownedList_t out;
        EXPECT_FALSE(h.line(line, out));
        EXPECT_TRUE(out.list.empty());
    }
    ownedList_t other;
    EXPECT_TRUE(h.line("$GPHDT,123.4,T*31", other)) << "valid NMEA, not forwarded";
    EXPECT_TRUE(other.list.empty());
}

TEST(AisDriver, EveryQueryKindIsAnsweredAndConfigurationEchoed)
{
    LOAD_DRIVER(h, "ais_driver");
    // Kinds 0, 2 and 7 each get one configuration answer with the default maximum age of 60.
    for (uint8_t kind : {0, 2, 7}) {
        ais_query_t q;
        q.queried = ais_type_t(kind);
        ownedList_t out;
        h.console(q, out);
        ASSERT_EQ(out.list.size(), 1u);
        EXPECT_DOUBLE_EQ(out.first<ais_config_t>()->maxAge, 60.0);
    }
    ais_config_t c;
    c.maxAge = 120;
    c.maxRange = 5000.5;
    ownedList_t echo;
    // A configuration from the console is echoed back and marks the device as needing a save;
    // saving clears the mark.
    h.console(c, echo);
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_DOUBLE_EQ(echo.first<ais_config_t>()->maxRange, 5000.5);
    EXPECT_TRUE(h.device().require_save());
    LXConfig cfg;
    h.device().settings_save_general(cfg, "a_");
    EXPECT_FALSE(h.device().require_save());
    std::string text;
    ASSERT_TRUE(cfg.get("a_max_age", text));
    EXPECT_EQ(text, "120");
}

// Builds an MMSI report with only the number, the time and the flags set; the flags tell which
// optional fields are valid.
ais_mmsi_t report(uint32_t mmsi, double time, uint8_t flags)
{
    ais_mmsi_t r;
    r.mmsi = mmsi;
    r.time = time;
    r.flags = flags;
    return r;
}

TEST(AisDriver, MergeKeepsFieldsAndOrdersByMmsi)
{
    LOAD_DRIVER(h, "ais_driver");
    ownedList_t out;
    auto first = report(369190000, 10.0, ais_mmsi_t::hasName);
    first.name = "MT.MITCHELL";
    auto second = report(369190000, 20.0, ais_mmsi_t::hasLatitude | ais_mmsi_t::hasLongitude);
    second.latitude = 0.5;
    second.longitude = -1.0;
    auto bare = report(2, 5.0, 0);
    // The name and call sign hold markup and an ampersand to check escaping in the page; a bow of
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so the page must print it
    // unsigned and in full.
    auto hostile = report(244670316, 1.0, ais_mmsi_t::hasName | ais_mmsi_t::hasCallSign | ais_mmsi_t::hasBow);
    hostile.name = "<script>x</script>";
    hostile.callSign = "A&B\"";
    hostile.bow = 4000000000u;
    for (const auto* r : {&first, &second, &bare, &hostile})
        h.console(*r, out);
    // MMSI reports update the cache and produce no reply.
    EXPECT_TRUE(out.list.empty());

    const std::string html = h.snapshot("AIS <rx>");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("A&amp;B"), std::string::npos);
    EXPECT_NE(html.find("4000000000"), std::string::npos);
    // The page title is the escaped title followed by " - AIS".
    EXPECT_NE(html.find("AIS &lt;rx&gt; - AIS"), std::string::npos);
    // "MMSI 2<" includes the next character, so it cannot match a longer number such as 244670316.
    const size_t a = html.find("MMSI 2<"), b = html.find("MMSI 244670316"), c = html.find("MMSI 369190000");
    ASSERT_NE(a, std::string::npos);
    // The entries appear in ascending numeric MMSI order: 2, then 244670316, then 369190000.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // The merged entry keeps the name of the first report and the position of the second.
    const std::string merged = html.substr(c);
    EXPECT_NE(merged.find("MT.MITCHELL"), std::string::npos);
    // An empty latitude cell would mean the second report's position was not merged in.
    EXPECT_EQ(merged.find("<tr><td>Latitude</td><td></td>"), std::string::npos) << "latitude filled";
    EXPECT_NE(merged.find("<tr><td>Call Sign</td><td></td>"), std::string::npos) << "call sign never reported";

    ownedList_t purged;
    ais_purge_mmsi_t p;
    p.mmsi = 2;
    h.console(p, purged);
    p.mmsi = 99;   // not cached: nothing changes
    h.console(p, purged);
    EXPECT_EQ(h.snapshot("AIS <rx>").find("MMSI 2<"), std::string::npos);

    ownedList_t init;
    h.device().init(init.list);
    EXPECT_EQ(h.snapshot("AIS <rx>").find("MMSI 369190000"), std::string::npos) << "initialisation empties the cache";
}

TEST(AisDriver, ShortMmsiReportChangesNothing)
{
    LOAD_DRIVER(h, "ais_driver");
    auto r = report(7, 1.0, ais_mmsi_t::hasName);
    r.name = "X";
    auto bytes = encodeMessage(r);
    bytes.pop_back();   // the name's last byte is missing
    msg_decoder_t dec(bytes);
    ownedList_t out;
    // The cut buffer goes straight to handle_ui_msg, and no cache entry may be created from it.
    h.device().handle_ui_msg(dec, out.list);
    EXPECT_EQ(h.snapshot("AIS <rx>").find("MMSI 7"), std::string::npos);
}
}

// The answer to a configuration, and every later answer to a query, carry the
// engine's own header (third word 255), whatever header the console used.
TEST(AisDriver, AnswersCarryThirdWord255)
{
    LOAD_DRIVER(h, "ais_driver");
    ais_config_t c;
    // The console's header carries 7 in the third word; the echo must replace it with the engine's
    // 255.
    c.setThird(7);
    c.maxAge = 30;
    ownedList_t echo;
    h.console(c, echo);
    ASSERT_EQ(echo.list.size(), 1u);
    EXPECT_EQ(echo.first<ais_config_t>()->third(), 255u);
    EXPECT_DOUBLE_EQ(echo.first<ais_config_t>()->maxAge, 30.0);
    // In the encoded echo, the third word's 255 is at byte offset 8.
    EXPECT_EQ(encodeMessage(*echo.first<ais_config_t>())[8], 255);
    ais_query_t q;
    q.setThird(9);
    ownedList_t answer;
    h.console(q, answer);
    ASSERT_EQ(answer.list.size(), 1u);
    EXPECT_EQ(answer.first<ais_config_t>()->third(), 255u);
    ownedList_t loaded;
    // query() lists the configuration with the engine's header too.
    h.device().query(loaded.list);
    EXPECT_EQ(loaded.first<ais_config_t>()->third(), 255u);
}

TEST(AisDriver, UnreadableAgeSettingKeepsTheAge)
{
    LOAD_DRIVER(h, "ais_driver");
    LXConfig cfg;
    // Neither text parses as a usable number: the age keeps 60, and the range comes back as 0.0.
    cfg.setValue("max_age", std::string("nan"));
    cfg.setValue("max_range", std::string("wide"));
    ownedList_t out;
    // Loading settings produces exactly one configuration message reporting the result.
    h.device().settings_load(cfg, out.list);
    ASSERT_EQ(out.list.size(), 1u);
    EXPECT_DOUBLE_EQ(out.first<ais_config_t>()->maxAge, 60.0);
    EXPECT_DOUBLE_EQ(out.first<ais_config_t>()->maxRange, 0.0);
}
