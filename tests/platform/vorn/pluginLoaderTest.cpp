/*
 * Tests the plug-in loader against every plug-in in the folder named by DRAVEL_PLUGIN_DIR, plus
 * the test plug-in at TEST_PLUGIN. Each test owns its own loader. Where a test builds a device, it
 * goes through a loaded plug-in with a dev_controller_t and a port, and that port is detached
 * before the device is destroyed. The tests cover what each kind publishes, which files are
 * refused, the base device's defaults, and capability and type checks through the controller.
 */
#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/deviceFactory.h>
#include <vorn/deviceInfo.h>
#include <vorn/msg_decoder.h>
#include <vorn/pluginLoader.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include "kindTable.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {
std::string pluginDir()
{
    // An unset variable yields the empty string rather than a null pointer, which a std::string
    // could not be built from.
    const char* dir = std::getenv("DRAVEL_PLUGIN_DIR");
    return dir ? dir : "";
}

// TEST_PLUGIN is a macro naming the test plug-in's file, loaded by path in each test that needs
// the vorntest kind.
std::string testPluginPath() { return TEST_PLUGIN; }
}

TEST(PluginLoader, EveryBuiltPluginPublishesItsKind)
{
    vorn::pluginLoader_t loader;
    std::vector<std::string> errors;
    // loadDirectory returns how many plug-ins it loaded and collects failure messages in errors.
    const size_t loaded = loader.loadDirectory(pluginDir(), &errors);
    // The streamed errors.front() is evaluated only when the expectation fails, that is when
    // errors is non-empty, so it never reads an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(loaded, 1u);
    // The test plug-in is loaded on top of the folder's plug-ins, and the final check requires its
    // vorntest kind among the published types.
    ASSERT_NE(loader.load(testPluginPath()), nullptr);
    std::set<std::string> types;
    for (const auto& p : loader.plugins()) {
        const vorn::deviceInfo_t& info = p->factory().deviceInfo();
        // Each factory must hand out one single deviceInfo_t object, since the device's info is
        // compared with it by address below.
        EXPECT_EQ(&info, &p->factory().deviceInfo()) << "asking twice gives the same object";
        expectMatchesKindTable(info);
        // set::insert reports false for a type name already seen, so two plug-ins publishing the
        // same kind fail here.
        EXPECT_TRUE(types.insert(info.typeName).second) << "two plug-ins of kind " << info.typeName;
        vorn::dev_controller_t controller;
        // The plug-in's createDevice takes the controller and a port, 7 here. The device must
        // report that port and be registered in the controller under it.
        std::unique_ptr<vorn::device_t> device(p->createDevice(&controller, 7));
        ASSERT_TRUE(device);
        EXPECT_EQ(&device->deviceInfo(), &info);
        EXPECT_EQ(device->get_port_id(), 7u);
        EXPECT_EQ(controller.device(7), device.get());
        // Detaching before the unique_ptr deletes the device at the end of the iteration keeps the
        // controller from holding a pointer to a destroyed device.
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
    // The error text must name the missing entry point, which the test plug-in exports.
    EXPECT_NE(error.find("createDeviceFactory"), std::string::npos) << error;
    // Neither failed load adds an entry to plugins().
    EXPECT_TRUE(loader.plugins().empty());
}

TEST(PluginLoader, DefaultHandlersProduceNoMessages)
{
    vorn::pluginLoader_t loader;
    vorn::plugin_t* plugin = loader.load(testPluginPath());
    ASSERT_NE(plugin, nullptr);
    vorn::dev_controller_t controller;
    std::unique_ptr<vorn::device_t> d(plugin->createDevice(&controller, 3));
    // Input for handle_ui_msg and decode. The handlers are expected to emit nothing whatever these
    // bytes hold.
    const std::vector<uint8_t> frame = {4, 0, 0, 0, 1, 0, 0, 0, 255, 0, 0, 0, 0};
    const uint8_t bytes[] = {'$', 'X', '\r', '\n'};
    std::ostringstream snapshot;

    using call_t = std::function<void(vorn::device_t&, vorn::msg_list_t&)>;
    // Each entry carries a name so a failure reports which handler produced messages. Port 3 in
    // handle_port_delete matches the device's own port.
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
        // Messages are freed even when the expectation fails, so a non-empty output does not leak.
        vorn::deleteMessages(out);
    }
    std::string text;
    // Base device defaults: no serial number or firmware version, the port is wanted open, an
    // output buffer size of 10240, an output timeout of 1.0 and nothing to save.
    EXPECT_FALSE(d->get_serial_number(text));
    EXPECT_FALSE(d->get_firmware_version(text));
    EXPECT_TRUE(d->want_open_port());
    EXPECT_EQ(d->output_buffer_size(), 10240u);
    EXPECT_EQ(d->output_timeout(), 1.0);
    EXPECT_FALSE(d->require_save());
    LXConfig cfg;
    vorn::msg_list_t out;
    // The settings calls all succeed without touching cfg. It stays empty, and loading reports no
    // messages.
    EXPECT_TRUE(d->settings_save(cfg));
    EXPECT_TRUE(d->settings_load(cfg, out));
    EXPECT_TRUE(d->settings_save_general(cfg, "p_"));
    EXPECT_TRUE(d->settings_load_general(cfg, "p_"));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(cfg.isEmpty());
    // The default snapshot writes nothing to the stream.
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
    // The test kind declares capabilities 0x6100, which is bits 0x100, 0x2000 and 0x4000. A mask
    // matches only if all of its bits are among them. For example, 0x102 shares 0x100, but 0x2 is
    // missing, so it is false. Ports 6 and 255 have no device, so nothing matches there.
    const capCase cases[] = {
        {5, 0x100, true}, {5, 0x6100, true}, {5, 0x2000, true},
        {5, 0x6, false}, {5, 0x102, false}, {5, 0x200, false},
        {6, 0x100, false}, {255, 0x100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d->deviceHasCapabilities(c.port, c.mask), c.has) << c.port << " " << std::hex << c.mask;
    // deviceIsOfType compares the type name of the device on the given port. Port 6 has no device,
    // so it fails even for vorntest.
    EXPECT_TRUE(d->deviceIsOfType(5, "vorntest"));
    EXPECT_FALSE(d->deviceIsOfType(5, vorn::deviceNameLbl));
    EXPECT_FALSE(d->deviceIsOfType(6, "vorntest"));
    controller.detach(5);
}
