/*
 * Exercises the device framework through lineDevice_t, an ascii_device_t that records each
 * completed line with the time of the chunk that finished it, and loggingController_t, which
 * captures raw-log writes. Bytes enter through decode, the base class cuts them into lines, and
 * each line reaches decode_line; init discards any partial line and calls init_ascii. Further
 * tests cover raw logging switched by handle_logging_cfg and kept in settings, device identifiers,
 * alarm and switch flags, receive times, the controller's message sink, the data cache and the
 * replaceable data clock.
 */
#include <vorn/ascii_device.h>
#include <vorn/data_cache.h>
#include <vorn/dev_controller.h>
#include <vorn/deviceInfo.h>
#include <vorn/timestamp.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
vorn::deviceInfo_t& lineInfo()
{
    // One static record serves every lineDevice_t, and its typeName is written on each call.
    static vorn::deviceInfo_t info;
    info.typeName = "lines";
    return info;
}

// Records every line the ASCII base delivers and logs it on its channel.
class lineDevice_t : public vorn::ascii_device_t {
public:
    // Registers one log channel with extension ".lines" and keeps its id for log_data.
    explicit lineDevice_t(vorn::dev_controller_t* c) : ascii_device_t(c) { channel_ = register_log_channel(0, ".lines", 0); }
    const vorn::deviceInfo_t& deviceInfo() const override { return lineInfo(); }
    void init_ascii(vorn::msg_list_t&) override { ++inits; }
    // The text is length-delimited and has no line ending; time is the time of the chunk that
    // completed the line.
    bool decode_line(double time, const char* text, uint32_t length, vorn::msg_list_t& out) override
    {
        lines.emplace_back(text, length);
        times.push_back(time);
        // Passes the line to the raw log; the logging test shows this reaches the controller only
        // while raw logging is on.
        log_data(channel_, text, length, out);
        return true;
    }
    std::vector<std::string> lines;
    std::vector<double> times;
    int inits = 0;

private:
    uint32_t channel_;
};

class loggingController_t : public vorn::dev_controller_t {
public:
    void logRaw(uint32_t, const std::string& ext, const char* bytes, size_t len) override
    {
        // Records each write as extension, colon and bytes, for example ".lines:b".
        logged.push_back(ext + ":" + std::string(bytes, len));
    }
    std::vector<std::string> logged;
};

struct chunkCase {
    const char* name;
    // Chunk i arrives at time i + 1.
    std::vector<std::string> chunks;   // chunk i arrives at time i + 1
    std::vector<std::string> lines;
    std::vector<double> times;
};

class AsciiLines : public ::testing::TestWithParam<chunkCase> {};
}

TEST_P(AsciiLines, CutsBytesIntoLinesWithTheirTime)
{
    const auto& c = GetParam();
    vorn::dev_controller_t controller;
    lineDevice_t d(&controller);
    vorn::msg_list_t out;
    d.init(out);
    for (size_t i = 0; i < c.chunks.size(); ++i)
        d.decode(double(i + 1), uint32_t(c.chunks[i].size()), reinterpret_cast<const uint8_t*>(c.chunks[i].data()), out);
    EXPECT_EQ(d.lines, c.lines);
    EXPECT_EQ(d.times, c.times);
    EXPECT_TRUE(out.empty());
}

// CR and LF both end a line, and empty lines are skipped, so "A\r\r" yields just "A". A trailing
// "B" with no ending waits. An over-long line is dropped, even when it spans chunks, as 4096 plus
// 2 characters do here, and the next line survives. "ok" gets time 3 because its LF arrives in the
// third chunk.
INSTANTIATE_TEST_SUITE_P(, AsciiLines, ::testing::Values(
    chunkCase{"CrLf", {"$A,1\r\n$B,2\r\n"}, {"$A,1", "$B,2"}, {1, 1}},
    chunkCase{"LfOnly", {"x\ny\n"}, {"x", "y"}, {1, 1}},
    chunkCase{"SplitAcrossChunks", {"$GP", "GGA,1", "\r", "\n"}, {"$GPGGA,1"}, {3}},
    chunkCase{"EmptyLinesSkipped", {"\r\n\r\n\nA\r\r"}, {"A"}, {1}},
    chunkCase{"PartialLineWaits", {"A\nB"}, {"A"}, {1}},
    chunkCase{"OverlongLineDropped", {std::string(5000, 'z') + "\nok\n"}, {"ok"}, {1}},
    chunkCase{"OverlongAcrossChunks", {std::string(4096, 'z'), "zz", "\nok\n"}, {"ok"}, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiDevice, InitDropsPartialLineAndCallsInitAscii)
{
    vorn::dev_controller_t controller;
    lineDevice_t d(&controller);
    vorn::msg_list_t out;
    const std::string part = "half";
    d.decode(1, uint32_t(part.size()), reinterpret_cast<const uint8_t*>(part.data()), out);
    // init must discard the buffered "half", so the next line comes out as "line" rather than
    // "halfline".
    d.init(out);
    EXPECT_EQ(d.inits, 1);
    const std::string rest = "line\n";
    d.decode(2, uint32_t(rest.size()), reinterpret_cast<const uint8_t*>(rest.data()), out);
    EXPECT_EQ(d.lines, std::vector<std::string>{"line"});
}

TEST(DataLogger, LogsOnlyWhileRawLoggingIsOnAndKeepsTheSetting)
{
    loggingController_t controller;
    lineDevice_t d(&controller);
    vorn::msg_list_t out;
    const std::string bytes = "a\nb\n";
    // Only "a\n", the first two bytes, goes in while raw logging is still off.
    d.decode(1, 2, reinterpret_cast<const uint8_t*>(bytes.data()), out);
    EXPECT_TRUE(controller.logged.empty());
    // Switches raw logging on; the line "b" is then logged without its LF.
    d.handle_logging_cfg({true, ""}, out);
    d.decode(2, 2, reinterpret_cast<const uint8_t*>(bytes.data() + 2), out);
    EXPECT_EQ(controller.logged, std::vector<std::string>{".lines:b"});
    ASSERT_EQ(d.log_channels().size(), 1u);
    EXPECT_EQ(d.log_channels()[0].extension, ".lines");

    LXConfig cfg;
    // Raw logging saved under the "dev0_" prefix turns logging on in another device, and
    // settings_reset turns it off.
    d.settings_save_general(cfg, "dev0_");
    lineDevice_t other(&controller);
    EXPECT_TRUE(other.settings_load_general(cfg, "dev0_"));
    EXPECT_TRUE(other.raw_logging());
    other.settings_reset();
    EXPECT_FALSE(other.raw_logging());
}

TEST(Device, IdentifiersAlarmsSwitchesAndReceptionTimes)
{
    vorn::dev_controller_t controller;
    lineDevice_t a(&controller), b(&controller);
    // Each device gets its own id, and a device with no port reports port id 255.
    EXPECT_NE(a.get_id(), b.get_id());
    EXPECT_EQ(a.get_parent(), &controller);
    EXPECT_EQ(a.get_port_id(), 255u);
    a.device_alarm_flag(7, true);
    EXPECT_TRUE(a.device_alarm(7));
    EXPECT_FALSE(a.device_alarm(6));
    // Alarm index 100 reads as false rather than failing.
    EXPECT_FALSE(a.device_alarm(100));
    a.device_alarm_flag(7, false);
    EXPECT_FALSE(a.device_alarm(7));
    a.general_alarm_flag(0, true);
    EXPECT_TRUE(a.general_alarm(0));
    EXPECT_FALSE(a.get_switch(vorn::device_t::switch_port_device));
    a.set_switch(vorn::device_t::switch_data_consumer, true);
    EXPECT_TRUE(a.get_switch(vorn::device_t::switch_data_consumer));
    a.set_rx_time(17, 12.5);
    // set_rx_time keeps the latest time per key, so key 17 holds 13.5.
    a.set_rx_time(17, 13.5);
    EXPECT_EQ(a.rx_times().at(17), 13.5);
}

TEST(Device, HandedMessagesGoToTheControllerWhichOwnsThem)
{
    vorn::dev_controller_t controller;
    lineDevice_t d(&controller);
    std::vector<uint32_t> seen;
    controller.setSink([&](uint32_t id, vorn::msg_list_t& msgs) {
        for (auto* m : msgs)
            seen.push_back(m->id());
        EXPECT_EQ(id, d.get_id());
    });
    vorn::msg_list_t msgs{new vorn::data_roll_t, new vorn::data_pos_t};
    // The sink receives the messages in order with the device's id, and the list is left empty.
    // The test deletes nothing after the call.
    d.handle_dev_msgs(msgs);
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(seen, (std::vector<uint32_t>{31, 10}));
}

TEST(DataCache, KeepsACopyOfTheLatestItemOfEachKind)
{
    vorn::data_cache_t cache;
    vorn::data_roll_t roll;
    roll.value = 0.1f;
    cache.add(roll);
    roll.value = 0.2f;
    // Changing roll after add leaves the cached 0.1, so the cache holds its own item.
    EXPECT_FLOAT_EQ(cache.get<vorn::data_roll_t>()->value, 0.1f);
    auto* newer = new vorn::data_roll_t;
    newer->value = 0.3f;
    auto* pos = new vorn::data_pos_t;
    vorn::msg_list_t list{newer, pos, new vorn::msg_t(4, 1)};
    // The msg_t that is not a data item is ignored, so the size stays at two kinds. The stored
    // position is a different object from pos. The test still deletes the list it passed in.
    cache.add(list);
    EXPECT_FLOAT_EQ(cache.get<vorn::data_roll_t>()->value, 0.3f);
    EXPECT_NE(cache.get<vorn::data_pos_t>(), pos);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get<vorn::data_heading_t>(), nullptr);
    vorn::deleteMessages(list);
}

TEST(Timestamp, TestsCanSetTheClock)
{
    vorn::setDataClock([] { return 1234.5; });
    EXPECT_EQ(vorn::dataTimestamp(), 1234.5);
    EXPECT_EQ(vorn::gettstamp_data(), 1234.5);
    // An empty function restores the default clock, whose reading exceeds 1.6e9 seconds.
    vorn::setDataClock({});
    EXPECT_GT(vorn::dataTimestamp(), 1.6e9);   // after 2020
}
