#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/deviceFactory.h>
#include <vorn/deviceInfo.h>
#include <vorn/msg_decoder.h>
#include <vorn/pluginLoader.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {
std::string pluginDir()
{
    const char* dir = std::getenv("DRAVEL_PLUGIN_DIR");
    return dir ? dir : "";
}

std::string testPluginPath() { return pluginDir() + "/libvorn_test_driver.so"; }

// The device information every kind of the engine publishes: type name,
// display name, capability word, default baud, lowest offered baud, alarms.
struct kindRow_t {
    const char* type;
    const char* display;
    uint32_t capabilities;
    uint32_t defaultBaud;
    uint32_t lowestBaud;
    std::vector<std::string> alarms;
};

const std::vector<kindRow_t>& kindTable()
{
    static const std::vector<kindRow_t> rows = {
        {"blended", "Blended Solution", 0x6382, 57600, 1200,
         {"No solution for roll", "No solution for pitch", "No solution for heave", "No solution for heading",
          "No solution for speed", "No solution for position", "No solution for height",
          "One or more sources has no device configured"}},
        {"ais", "AIS", 0x6000, 9600, 1200, {}},
        {"tss", "TSS1", 0x6100, 57600, 1200, {}},
        {"emAttitudeInput", "EM Series Attitude Input", 0x6100, 9600, 1200, {}},
        {"wind", "NMEA Wind Sensor", 0x6400, 9600, 1200, {}},
        {"lbl", "LBL", 0x6000, 9600, 1200, {}},
        {"usbl", "USBL", 0x6000, 9600, 1200, {}},
        {"depth", "NMEA Depth Sensor", 0x6000, 9600, 1200, {}},
        {"fanbeam", "MDL Range and Bearing", 0x6800, 9600, 4800, {}},
        // The test plug-in of this suite.
        {"vorntest", "Test Device", 0x6100, 4800, 2400, {"Test alarm"}},
    };
    return rows;
}
}

// Checks one kind's information against its row; used for every plug-in found.
void expectMatchesKindTable(const vorn::deviceInfo_t& info)
{
    const kindRow_t* row = nullptr;
    for (const auto& r : kindTable())
        if (info.typeName == r.type)
            row = &r;
    ASSERT_NE(row, nullptr) << "unknown kind " << info.typeName;
    SCOPED_TRACE(info.typeName);
    EXPECT_EQ(info.displayName, row->display);
    EXPECT_EQ(info.capabilities, row->capabilities);
    EXPECT_EQ(info.defaultBaud, row->defaultBaud);
    EXPECT_EQ(info.defaultCharSize, vorn::char_size_t(1));
    EXPECT_EQ(info.defaultParity, vorn::parity_t(0));
    EXPECT_EQ(info.defaultStopBits, vorn::stop_bits_t(0));
    std::vector<uint32_t> bauds;
    for (uint32_t b : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u})
        if (b >= row->lowestBaud)
            bauds.push_back(b);
    EXPECT_EQ(info.bauds, bauds);
    EXPECT_EQ(info.charSizes, (std::vector<vorn::char_size_t>{vorn::char_size_t(0), vorn::char_size_t(1)}));
    EXPECT_EQ(info.parities, (std::vector<vorn::parity_t>{vorn::parity_t(0), vorn::parity_t(1), vorn::parity_t(2)}));
    EXPECT_EQ(info.stopBits, (std::vector<vorn::stop_bits_t>{vorn::stop_bits_t(0), vorn::stop_bits_t(1)}));
    EXPECT_TRUE(info.extraNames.empty());
    ASSERT_EQ(info.alarms.size(), row->alarms.size());
    for (size_t i = 0; i < info.alarms.size(); ++i) {
        EXPECT_EQ(info.alarms[i].text, row->alarms[i]) << "alarm " << i;
        EXPECT_FALSE(info.alarms[i].flag);
    }
}

TEST(PluginLoader, EveryBuiltPluginPublishesItsKind)
{
    vorn::pluginLoader_t loader;
    std::vector<std::string> errors;
    const size_t loaded = loader.loadDirectory(pluginDir(), &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(loaded, 1u);
    std::set<std::string> types;
    for (const auto& p : loader.plugins()) {
        const vorn::deviceInfo_t& info = p->factory().deviceInfo();
        EXPECT_EQ(&info, &p->factory().deviceInfo()) << "asking twice gives the same object";
        expectMatchesKindTable(info);
        EXPECT_TRUE(types.insert(info.typeName).second) << "two plug-ins of kind " << info.typeName;
        vorn::dev_controller_t controller;
        std::unique_ptr<vorn::device_t> device(p->createDevice(&controller, 7));
        ASSERT_TRUE(device);
        EXPECT_EQ(&device->deviceInfo(), &info);
        EXPECT_EQ(device->get_port_id(), 7u);
        EXPECT_EQ(controller.device(7), device.get());
        controller.detach(7);
    }
    EXPECT_TRUE(types.count("vorntest"));
}

TEST(PluginLoader, RefusesWhatIsNoPlugin)
{
    vorn::pluginLoader_t loader;
    std::string error;
    EXPECT_EQ(loader.load(pluginDir() + "/no-such-plugin.so", &error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    // The core library itself has no createDeviceFactory.
    EXPECT_EQ(loader.load(pluginDir() + "/libvorn.so", &error), nullptr);
    EXPECT_NE(error.find("createDeviceFactory"), std::string::npos) << error;
    EXPECT_TRUE(loader.plugins().empty());
}

TEST(PluginLoader, DefaultHandlersProduceNoMessages)
{
    vorn::pluginLoader_t loader;
    vorn::plugin_t* plugin = loader.load(testPluginPath());
    ASSERT_NE(plugin, nullptr);
    vorn::dev_controller_t controller;
    std::unique_ptr<vorn::device_t> d(plugin->createDevice(&controller, 3));
    const std::vector<uint8_t> frame = {4, 0, 0, 0, 1, 0, 0, 0, 255, 0, 0, 0, 0};
    const uint8_t bytes[] = {'$', 'X', '\r', '\n'};
    std::ostringstream snapshot;

    using call_t = std::function<void(vorn::device_t&, vorn::msg_list_t&)>;
    const std::vector<std::pair<const char*, call_t>> calls = {
        {"init", [](auto& dev, auto& out) { dev.init(out); }},
        {"shutdown", [](auto& dev, auto& out) { dev.shutdown(out); }},
        {"handle_port_cfg", [](auto& dev, auto& out) { dev.handle_port_cfg({}, out); }},
        {"handle_dev_type", [](auto& dev, auto& out) { dev.handle_dev_type(&dev, out); }},
        {"handle_port_delete", [](auto& dev, auto& out) { dev.handle_port_delete(3, out); }},
        {"handle_auto_comms", [](auto& dev, auto& out) { dev.handle_auto_comms(true, out); }},
        {"query", [](auto& dev, auto& out) { dev.query(out); }},
        {"handle_ui_msg", [&](auto& dev, auto& out) { vorn::msg_decoder_t dec(frame); dev.handle_ui_msg(dec, out); }},
        {"handle_logging_cfg", [](auto& dev, auto& out) { dev.handle_logging_cfg({true, "/tmp"}, out); }},
        {"handle_csv_output_cfg", [](auto& dev, auto& out) { dev.handle_csv_output_cfg({true}, out); }},
        {"decode", [&](auto& dev, auto& out) { dev.decode(1.0, sizeof bytes, bytes, out); }},
        {"handle_data_msg", [](auto& dev, auto& out) { vorn::data_roll_t r; dev.handle_data_msg(r, out); }},
    };
    for (const auto& [name, call] : calls) {
        vorn::msg_list_t out;
        call(*d, out);
        EXPECT_TRUE(out.empty()) << name;
        vorn::deleteMessages(out);
    }
    std::string text;
    EXPECT_FALSE(d->get_serial_number(text));
    EXPECT_FALSE(d->get_firmware_version(text));
    EXPECT_TRUE(d->want_open_port());
    EXPECT_EQ(d->output_buffer_size(), 10240u);
    EXPECT_EQ(d->output_timeout(), 1.0);
    EXPECT_FALSE(d->require_save());
    LXConfig cfg;
    vorn::msg_list_t out;
    EXPECT_TRUE(d->settings_save(cfg));
    EXPECT_TRUE(d->settings_load(cfg, out));
    EXPECT_TRUE(d->settings_save_general(cfg, "p_"));
    EXPECT_TRUE(d->settings_load_general(cfg, "p_"));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(cfg.isEmpty());
    d->save_snapshot("name", "", snapshot, false);
    EXPECT_TRUE(snapshot.str().empty());
    controller.detach(3);
}

TEST(Controller, CapabilitiesNeedEveryBitOfTheMask)
{
    vorn::pluginLoader_t loader;
    vorn::plugin_t* plugin = loader.load(testPluginPath());
    ASSERT_NE(plugin, nullptr);
    vorn::dev_controller_t controller;
    std::unique_ptr<vorn::device_t> d(plugin->createDevice(&controller, 5));
    struct capCase { uint32_t port; uint32_t mask; bool has; };
    const capCase cases[] = {
        {5, 0x100, true}, {5, 0x6100, true}, {5, 0x2000, true},
        {5, 0x6, false}, {5, 0x102, false}, {5, 0x200, false},
        {6, 0x100, false}, {255, 0x100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d->deviceHasCapabilities(c.port, c.mask), c.has) << c.port << " " << std::hex << c.mask;
    EXPECT_TRUE(d->deviceIsOfType(5, "vorntest"));
    EXPECT_FALSE(d->deviceIsOfType(5, vorn::deviceNameLbl));
    EXPECT_FALSE(d->deviceIsOfType(6, "vorntest"));
    controller.detach(5);
}
