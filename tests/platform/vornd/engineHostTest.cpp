// The engine host in this process, with consoles played by plain sockets:
// who may connect, what a console receives, that a malformed frame drops only
// its sender, and that a console's configuration outlives a restart.
#include <vornd/engineHost.h>
#include <vornd/linkServer.h>
#include <vornd/simMessages.h>

#include <blended_protocol/messages.h>
#include <wind_protocol/windMessages.h>

#include <vorn-codec/linkFrame.h>
#include <vorn/data_item.h>
#include <vorn/device.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <netinet/in.h>
#include <pty.h>

namespace fs = std::filesystem;
using namespace vorn::link;

namespace {
// A GGA sentence with a fix at 28 degrees N, 91 degrees W. It is both the replay file's content
// and the telegram sent over each input kind.
const char* const gga = "$GPGGA,120000.00,2800.0000,N,09100.0000,W,4,12,0.8,10.0,M,-25.0,M,,*6A";

// A console client on the engine's Unix socket, run on the test thread. Frames from the engine
// accumulate in frames each time poll runs, and closed records that the engine hung up.
struct console_t {
    int fd = -1;
    frameReader_t reader;
    std::vector<frame_t> frames;
    bool closed = false;

    explicit console_t(const std::string& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // snprintf cuts a path longer than sun_path rather than overrunning it.
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << path;
        // Non-blocking, so poll's read loop stops when no bytes are waiting instead of stalling
        // the one thread that also runs the engine.
        fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    ~console_t() { ::close(fd); }
    void send(const std::vector<uint8_t>& bytes) { ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void send(frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload = {})
    {
        std::vector<uint8_t> out;
        // appendFrame wraps the kind, port and payload into one frame, which is written whole.
        appendFrame(out, kind, port, payload.data(), payload.size());
        send(out);
    }
    void poll()
    {
        uint8_t buf[65536];
        // Reads until read returns -1 (nothing waiting) or 0 (the engine closed the socket). Then
        // every complete frame moves into frames, while a partial frame stays in the reader for
        // the next poll.
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n == 0)
                closed = true;
            if (n <= 0)
                break;
            reader.feed(buf, size_t(n));
        }
        frame_t f;
        while (reader.next(f) == frameReader_t::gotFrame)
            frames.push_back(f);
    }
    size_t count(frameKind_t kind, uint8_t port, uint32_t id) const
    {
        size_t n = 0;
        for (const auto& f : frames) {
            vorn::msg_decoder_t dec(f.payload);
            // Device-list frames match on kind and port alone. Other frames also need their
            // payload's message type to equal id. The decoder is built for every frame but read
            // only for the others.
            n += f.kind == kind && f.port == port && (kind == frameDeviceList || dec.type() == id);
        }
        return n;
    }
};

// Each test gets its own temporary folder holding the socket, settings, status pages and replay
// file. consoles lists the clients pump polls, as raw pointers to objects on the test's stack.
struct engineHostFixture : ::testing::Test {
    std::string dir;
    std::string socket;
    std::vector<console_t*> consoles;

    void SetUp() override
    {
        char* tmp = g_dir_make_tmp("vorndTest-XXXXXX", nullptr);
        ASSERT_TRUE(tmp);
        dir = tmp;
        g_free(tmp);
        // The socket sits in a run subfolder that start creates. The first test checks the
        // folder's mode.
        socket = dir + "/run/engine.sock";
        // The replay file read by rovanPort's port 1.
        std::ofstream(dir + "/gnss.nmea") << gga << "\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<vornd::engineHost_t> start(const std::string& ports)
    {
        std::string error;
        // settings_dir and status_dir are relative names, and they land under dir, the folder
        // passed to parse.
        const std::string text = "socket=" + socket + "\nsettings_dir=settings\nstatus_dir=status\n" + ports;
        auto cfg = vornd::portConfig_t::parse(text, dir, error);
        EXPECT_TRUE(cfg) << error;
        if (!cfg)
            return nullptr;
        // DRAVEL_PLUGIN_DIR, when set, replaces the plug-in folder from the configuration.
        if (const char* plugins = std::getenv("DRAVEL_PLUGIN_DIR"))
            cfg->pluginDir = plugins;
        auto host = std::make_unique<vornd::engineHost_t>(std::move(*cfg));
        // A failed start is reported, but the host is still returned, so a caller's
        // ASSERT_TRUE(host) stops only on a parse failure.
        EXPECT_TRUE(host->start(error)) << error;
        return host;
    }
    // Runs the engine loop until the condition holds; false after a generous timeout.
    template <class F>
    bool pump(F done, double seconds = 20)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // Drains every pending event of the default GLib context without blocking, then lets
            // each console read what the engine wrote. Frames reach the consoles only while pump
            // runs.
            while (g_main_context_iteration(nullptr, FALSE)) {}
            for (console_t* c : consoles)
                c->poll();
            if (done())
                return true;
            // Sleeps 2 ms between rounds so the loop does not spin.
            g_usleep(2000);
        }
        return false;
    }
};

// Port 1 replays gnss.nmea through a rovan device. Tests append further ports to this text.
const std::string rovanPort = "port_1_type=rovan\nport_1_name=GNSS\nport_1_input=replay\nport_1_file=gnss.nmea\n"
                              "port_1_interval=0.05\n";

TEST_F(engineHostFixture, OnlyItsUserReachesItAndAHelloBringsTheDevicesAndTheirData)
{
    auto host = start("port_0_type=sim\nport_0_name=Simulator\n" + rovanPort);
    ASSERT_TRUE(host);
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/run").c_str(), &st), 0);
    // Only the owning user may enter the socket's folder (0700) or use the socket (0600).
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(socket.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    console_t c(socket);
    consoles = {&c};
    // A hello, sent with port 255, is answered with the device list and then data.
    c.send(frameHello, 255);
    // Two positions from port 1 show the replay keeps feeding the receiver after the hello.
    ASSERT_TRUE(pump([&] { return c.count(frameDataItem, 1, vorn::data_type_pos) >= 2; }));
    // The device list must arrive before any other frame.
    ASSERT_EQ(c.frames.front().kind, frameDeviceList);
    std::vector<deviceListEntry_t> list;
    ASSERT_TRUE(decodeDeviceList(c.frames.front().payload, list));
    // The simulator on port 0 is listed before the receiver on port 1, with its port name and
    // kind.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].typeName, "sim");
    EXPECT_EQ(list[1].typeName, "rovan");
    EXPECT_EQ(list[1].portName, "GNSS");
    EXPECT_EQ(list[1].capabilities & 0x206u, 0x206u);
    // The simulator's query answer: its configuration.
    EXPECT_GE(c.count(frameDeviceMessage, 0, vornd::simConfigMsg_t::msgId), 1u);
    // Snapshots of every device.
    host->writeSnapshots();
    // writeSnapshots writes port 1's page as status/port1.html, titled with the port name and the
    // kind's display name.
    std::ifstream html(dir + "/status/port1.html");
    const std::string text((std::istreambuf_iterator<char>(html)), {});
    EXPECT_NE(text.find("GNSS - Rovan GNSS Receiver"), std::string::npos);
}

TEST_F(engineHostFixture, MalformedFrameDropsOnlyItsSender)
{
    auto host = start(rovanPort);
    ASSERT_TRUE(host);
    console_t bad(socket), good(socket);
    consoles = {&bad, &good};
    bad.send(frameHello, 255);
    good.send(frameHello, 255);
    // Both consoles must be registered and receiving before the bad one misbehaves, or the count
    // afterwards could not show that only one was dropped.
    ASSERT_TRUE(pump([&] { return host->link()->consoleCount() == 2 && good.count(frameDataItem, 1, vorn::data_type_pos) >= 1; }));
    // Bytes the frame reader cannot accept. The engine must close this connection.
    bad.send({0xff, 0xff, 0xff, 0xff, 3, 1});
    ASSERT_TRUE(pump([&] { return bad.closed; }));
    const size_t before = good.count(frameDataItem, 1, vorn::data_type_pos);
    // The good console must keep receiving: more than two further position items after the drop.
    ASSERT_TRUE(pump([&] { return good.count(frameDataItem, 1, vorn::data_type_pos) > before + 2; }));
    EXPECT_FALSE(good.closed);
    EXPECT_EQ(host->link()->consoleCount(), 1u);

    // A device-message frame that holds no device message is malformed too.
    console_t worse(socket);
    consoles = {&worse, &good};
    // A device-message frame for port 1 whose three-byte payload is not a decodable device
    // message.
    worse.send(frameDeviceMessage, 1, {1, 2, 3});
    ASSERT_TRUE(pump([&] { return worse.closed; }));
    EXPECT_FALSE(good.closed);
}

// The wind device asks the engine to save after a console's configuration:
// without that, the configuration would be gone at the next start.
TEST_F(engineHostFixture, ConsoleConfigurationOutlivesARestart)
{
    const std::string ports = "port_0_type=sim\nport_2_type=wind\n";
    {
        auto host = start(ports);
        ASSERT_TRUE(host);
        console_t c(socket);
        consoles = {&c};
        // Wind configuration for port 2: a period of 120, with heading taken from port 0.
        vorn::wind::statusConfigMsg_t wind;
        wind.config.period = 120;
        wind.config.headingPort = 0;
        c.send(frameDeviceMessage, 2, vorn::encodeMessage(wind));
        vornd::simConfigMsg_t sim;
        sim.config.mode = vornd::simVessel;
        sim.config.initialSpeed = 4.5f;
        c.send(frameDeviceMessage, 0, vorn::encodeMessage(sim));
        // The settings files appear only once each device's save has run, and both must exist
        // before the first engine is destroyed.
        ASSERT_TRUE(pump([&] { return fs::exists(dir + "/settings/port2.cnf") && fs::exists(dir + "/settings/port0.cnf"); }));
        // Clearing consoles before c goes out of scope leaves no pointer to a destroyed console
        // for a later pump.
        consoles.clear();
    }
    // A new host on the same folder reads port0.cnf and port2.cnf at start.
    auto host = start(ports);
    ASSERT_TRUE(host);
    console_t c(socket);
    consoles = {&c};
    c.send(frameHello, 255);
    // Each device answers the hello with a message of id 2 on its own port, decoded below as its
    // stored configuration.
    ASSERT_TRUE(pump([&] { return c.count(frameDeviceMessage, 2, 2) >= 1 && c.count(frameDeviceMessage, 0, 2) >= 1; }));
    for (const auto& f : c.frames) {
        if (f.kind != frameDeviceMessage)
            continue;
        vorn::msg_decoder_t dec(f.payload);
        if (f.port == 2) {
            vorn::wind::statusConfigMsg_t m;
            ASSERT_TRUE(dec.decode(m));
            EXPECT_EQ(m.config.period, 120u);
            EXPECT_EQ(m.config.headingPort, 0);
        } else if (f.port == 0) {
            vornd::simConfigMsg_t m;
            ASSERT_TRUE(dec.decode(m));
            EXPECT_EQ(m.config.mode, vornd::simVessel);
            EXPECT_FLOAT_EQ(m.config.initialSpeed, 4.5f);
        }
    }
}

// The blended device on port 2 takes the receiver on port 1 as its GPS source:
// the host hands it the receiver's items and sends what it forwards to the
// consoles; a console's solution comes back as the blended device's own item.
TEST_F(engineHostFixture, BlendedDeviceForwardsItsSourceAndServesTheSolution)
{
    // The blended device's settings file exists before start, so the device starts with port 1 as
    // its GPS position source.
    fs::create_directories(dir + "/settings");
    std::ofstream(dir + "/settings/port2.cnf") << "update_rate=1\n"
                                                  "position_source_0_type=gps\n"
                                                  "position_source_0_port_id=1\n"
                                                  "position_source_0_offset_y=10\n";
    auto host = start(rovanPort + "port_2_type=blended\nport_2_name=Blended\n");
    ASSERT_TRUE(host);
    console_t c(socket);
    consoles = {&c};
    c.send(frameHello, 255);
    // Waits for at least one position the blended device forwarded from its source.
    ASSERT_TRUE(pump([&] { return c.count(frameDeviceMessage, 2, vorn::blended::positionMsg_t::msgId) >= 1; }));
    for (const auto& f : c.frames) {
        vorn::msg_decoder_t dec(f.payload);
        // Only the first forwarded position is checked. It must name port 1 and carry the replay's
        // 28 degrees N in radians.
        if (f.kind != frameDeviceMessage || f.port != 2 || dec.type() != vorn::blended::positionMsg_t::msgId)
            continue;
        vorn::blended::positionMsg_t forwarded;
        ASSERT_TRUE(dec.decode(forwarded));
        EXPECT_EQ(forwarded.port, 1);
        EXPECT_NEAR(forwarded.latitude, 28.0 * 3.14159265358979323846 / 180.0, 1e-12);
        break;
    }
    // The console's solution.
    vorn::blended::positionMsg_t solution;
    // The console returns its solution as the same message type, sent to port 2.
    solution.time = 1.0e9;
    solution.latitude = 0.4886;
    solution.longitude = -1.5882;
    c.send(frameDeviceMessage, 2, vorn::encodeMessage(solution));
    // The host turns the solution into a position data item attributed to port 2, with latitude
    // and longitude unchanged.
    ASSERT_TRUE(pump([&] { return c.count(frameDataItem, 2, vorn::data_type_pos) >= 1; }));
    for (const auto& f : c.frames) {
        vorn::msg_decoder_t dec(f.payload);
        if (f.kind == frameDataItem && f.port == 2 && dec.type() == vorn::data_type_pos) {
            vorn::data_pos_t item;
            ASSERT_TRUE(dec.decode(item));
            EXPECT_EQ(item.port(), 2);
            EXPECT_EQ(item.latitude, 0.4886);
            EXPECT_EQ(item.longitude, -1.5882);
        }
    }
    // The item also lands in the device's data cache, keeping the solution's time of 1.0e9.
    const auto* cached = host->device(2)->dataCache().get<vorn::data_pos_t>();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->time, 1.0e9);
}

// A loopback port nobody uses now (bound and released: good enough for a test).
uint16_t freePort(int type)
{
    // sin_port is zero after a{}, so bind lets the kernel choose a free port, which getsockname
    // reads back. The socket is then closed so the engine can bind that port itself.
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Telegrams over TCP (the engine connects to the sensor's server), UDP and a
// serial line (a pseudo-terminal) all reach the port's device.
TEST_F(engineHostFixture, EveryInputKindFeedsItsDevice)
{
    const std::string line = std::string(gga) + "\r\n";
    // TCP: a sensor's server on loopback.
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(server, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&a), &len);
    const uint16_t udpPort = freePort(SOCK_DGRAM);
    int master = -1, slave = -1;
    char slaveName[256] = {};
    // openpty gives a master end that the test writes to, and a slave device that the engine opens
    // by name as its serial line at 4800 baud.
    ASSERT_EQ(::openpty(&master, &slave, slaveName, nullptr, nullptr), 0);

    std::map<uint8_t, int> positions;
    std::string error;
    auto cfg = vornd::portConfig_t::parse("socket=" + socket + "\n"
                                          "port_1_type=rovan\nport_1_input=tcp\nport_1_tcp_port=" + std::to_string(ntohs(a.sin_port)) + "\n"
                                          "port_2_type=rovan\nport_2_input=udp\nport_2_udp_port=" + std::to_string(udpPort) + "\n"
                                          "port_3_type=rovan\nport_3_input=serial\nport_3_device=" + slaveName + "\nport_3_baud=4800\n",
                                          dir, error);
    ASSERT_TRUE(cfg) << error;
    vornd::engineHost_t host(std::move(*cfg));
    // The observer is called with a port and a message. positions counts position data items per
    // port, so each input's arrival shows without a console.
    host.setObserver([&](uint8_t port, const vorn::msg_t& m) {
        positions[port] += m.category() == vorn::msg_category_data && m.id() == vorn::data_type_pos;
    });
    ASSERT_TRUE(host.start(error)) << error;

    // The engine connects to the server during start, and accept returns that connection.
    const int sensor = ::accept(server, nullptr, nullptr);
    ASSERT_GE(sensor, 0);
    ASSERT_EQ(::write(sensor, line.data(), line.size()), ssize_t(line.size()));
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    // The UDP telegram goes to the loopback address, copied from the server's address, at the free
    // UDP port.
    sockaddr_in to = a;
    to.sin_port = htons(udpPort);
    ASSERT_EQ(::sendto(udp, line.data(), line.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to), ssize_t(line.size()));
    ASSERT_EQ(::write(master, line.data(), line.size()), ssize_t(line.size()));
    // The streamed counts show which input stayed silent when the wait fails.
    EXPECT_TRUE(pump([&] { return positions[1] && positions[2] && positions[3]; })) << positions[1] << positions[2] << positions[3];

    // The sensor's server goes away and comes back: the engine reconnects.
    ::close(sensor);
    // Non-blocking, so accept inside pump returns -1 until the engine reconnects, instead of
    // stalling the engine loop.
    fcntl(server, F_SETFL, O_NONBLOCK);
    int again = -1;
    ASSERT_TRUE(pump([&] { return (again = ::accept(server, nullptr, nullptr)) >= 0; }));
    // The count from before the reconnect. Only a new position proves the second connection feeds
    // the device.
    const int before = positions[1];
    ASSERT_EQ(::write(again, line.data(), line.size()), ssize_t(line.size()));
    EXPECT_TRUE(pump([&] { return positions[1] > before; }));
    for (int fd : {again, server, udp, master, slave})
        ::close(fd);
}

// The demo's engine configuration, run on a copy as ./dravel.sh run does.
TEST_F(engineHostFixture, DemoConfigurationRuns)
{
    // DRAVEL_DEMO_DIR is a macro naming the demo folder. Copying it means anything the run writes
    // lands in the temporary folder.
    fs::copy(DRAVEL_DEMO_DIR "/engine", dir + "/engine", fs::copy_options::recursive);
    std::string error;
    auto cfg = vornd::portConfig_t::load(dir + "/engine/engine.cnf", error);
    ASSERT_TRUE(cfg) << error;
    // The test's own socket and the built plug-ins replace what engine.cnf names.
    cfg->socketPath = socket;
    cfg->pluginDir = std::getenv("DRAVEL_PLUGIN_DIR");
    vornd::engineHost_t host(std::move(*cfg));
    ASSERT_TRUE(host.start(error)) << error;
    std::vector<std::string> types;
    std::vector<connection_t> connections;
    for (const auto& e : host.deviceList()) {
        types.push_back(e.typeName);
        connections.push_back(e.connection);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"sim", "rovan", "blended", "ais", "tss"}));
    // The demo's inputs are replays; the simulator and the blended device make their own data.
    EXPECT_EQ(connections, (std::vector<connection_t>{connectionNone, connectionReplay, connectionNone,
                                                      connectionReplay, connectionReplay}));
    console_t c(socket);
    consoles = {&c};
    c.send(frameHello, 255);
    // The simulated vessel, the receiver, and the receiver's position forwarded by the blended device.
    ASSERT_TRUE(pump([&] {
        return c.count(frameDataItem, 0, vorn::data_type_pos) && c.count(frameDataItem, 1, vorn::data_type_pos)
            && c.count(frameDeviceMessage, 2, vorn::blended::positionMsg_t::msgId);
    }));
    EXPECT_FALSE(host.device(2)->device_alarm(7));   // its source has a device
}

TEST_F(engineHostFixture, RefusesAConfigurationItCannotHonour)
{
    std::string error;
    // Parsing accepts an unknown kind. Only start, which needs a plug-in for it, refuses it and
    // names it in the error.
    auto cfg = vornd::portConfig_t::parse("socket=" + socket + "\nport_1_type=nosuchkind\n", dir, error);
    ASSERT_TRUE(cfg);
    vornd::engineHost_t host(std::move(*cfg));
    EXPECT_FALSE(host.start(error));
    EXPECT_NE(error.find("nosuchkind"), std::string::npos);

    // A second engine on the same socket is refused; the first keeps it.
    {
        // The fixture's helper, on the fixture's socket.
        auto first = start("port_0_type=sim\n");
        ASSERT_TRUE(first);
        auto again = vornd::portConfig_t::parse("socket=" + socket + "\nport_0_type=sim\n", dir, error);
        ASSERT_TRUE(again);
        vornd::engineHost_t second(std::move(*again));
        // The second engine must fail while the first holds the socket, with an error mentioning
        // another engine.
        EXPECT_FALSE(second.start(error));
        EXPECT_NE(error.find("another engine"), std::string::npos) << error;
        console_t c(socket);   // still the first engine's
        consoles = {&c};
        c.send(frameHello, 255);
        // Any frame in reply shows the first engine still serves the socket.
        ASSERT_TRUE(pump([&] { return !c.frames.empty(); }));
        consoles.clear();
    }

    // A socket folder that others can enter is refused.
    fs::create_directories(dir + "/open");
    ::chmod((dir + "/open").c_str(), 0755);
    // The socket's folder is 0755, so others can enter it. start refuses it, and the error names
    // the 0700 it requires.
    auto open = vornd::portConfig_t::parse("socket=" + dir + "/open/e.sock\nport_0_type=sim\n", dir, error);
    ASSERT_TRUE(open);
    vornd::engineHost_t host2(std::move(*open));
    EXPECT_FALSE(host2.start(error));
    EXPECT_NE(error.find("0700"), std::string::npos);
}
}
