// The engine host's port configuration: what it reads, and the entries it
// refuses as a whole.
#include <vornd/portConfig.h>

#include <gtest/gtest.h>

using vornd::portConfig_t;

// Relative paths such as settings and replay/gnss.nmea are joined onto the folder given as the
// second argument, /data/engine; port numbers need not be contiguous.
TEST(PortConfig, ReadsPortsAndResolvesPathsFromItsFolder)
{
    std::string error;
    const auto c = portConfig_t::parse("settings_dir=settings\n"
                                       "status_interval=2.5\n"
                                       "port_0_type=sim\n"
                                       "port_0_name=Simulator\n"
                                       "port_1_type=rovan\n"
                                       "port_1_input=replay\n"
                                       "port_1_file=replay/gnss.nmea\n"
                                       "port_1_interval=0.5\n"
                                       "port_1_loop=false\n"
                                       "port_7_type=ais\n"
                                       "port_7_input=udp\n"
                                       "port_7_udp_port=10110\n"
                                       "port_9_type=wind\n"
                                       "port_9_input=serial\n"
                                       "port_9_device=/dev/ttyS1\n",
                                       "/data/engine", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->settingsDir, "/data/engine/settings");
    EXPECT_DOUBLE_EQ(c->statusInterval, 2.5);
    // Four entries for ports 0, 1, 7 and 9: the list holds only configured ports and its index is
    // not the port number, so ports[2] is port 7.
    ASSERT_EQ(c->ports.size(), 4u);
    EXPECT_EQ(c->ports[0].name, "Simulator");
    // A port with no input entry gets inputNone.
    EXPECT_EQ(c->ports[0].input, vornd::inputNone);
    EXPECT_EQ(c->ports[1].file, "/data/engine/replay/gnss.nmea");
    EXPECT_FALSE(c->ports[1].loop);
    EXPECT_DOUBLE_EQ(c->ports[1].interval, 0.5);
    EXPECT_EQ(c->ports[2].port, 7);
    EXPECT_EQ(c->ports[2].netPort, 10110);
    // Without a name entry a port is called Port followed by its number, and a baud left unset
    // reads 0.
    EXPECT_EQ(c->ports[3].name, "Port 9");
    EXPECT_EQ(c->ports[3].baud, 0u);
}

struct badCase {
    const char* name;
    const char* text;
    const char* named;   // the error names this
};
class BadPortConfig : public ::testing::TestWithParam<badCase> {};

// One bad entry refuses the whole text, and the error must mention that entry's key.
TEST_P(BadPortConfig, IsRefusedNamingTheEntry)
{
    std::string error;
    EXPECT_FALSE(portConfig_t::parse(GetParam().text, "/x", error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// UDP port 70000 lies beyond the 16-bit limit of 65535; a status interval of 0 is refused while
// 2.5 is read; a replay input needs a file and a serial input a device.
INSTANTIATE_TEST_SUITE_P(, BadPortConfig, ::testing::Values(
    badCase{"UnknownInput", "port_1_type=rovan\nport_1_input=modem\n", "port_1_input"},
    badCase{"ReplayWithoutFile", "port_1_type=rovan\nport_1_input=replay\n", "port_1_file"},
    badCase{"TcpOffTheMachine", "port_2_type=ais\nport_2_input=tcp\nport_2_tcp_port=4001\nport_2_host=10.0.0.5\n",
            "port_2_host"},
    badCase{"PortNumberTooLarge", "port_2_type=ais\nport_2_input=udp\nport_2_udp_port=70000\n", "port_2_udp_port"},
    badCase{"IntervalNotANumber", "port_1_type=rovan\nport_1_input=replay\nport_1_file=a\nport_1_interval=fast\n",
            "port_1_interval"},
    badCase{"EmptyType", "port_3_type=\n", "port_3_type"},
    badCase{"SerialWithoutDevice", "port_4_type=wind\nport_4_input=serial\n", "port_4_device"},
    badCase{"StatusIntervalZero", "status_interval=0\n", "status_interval"}),
    [](const auto& info) { return std::string(info.param.name); });
