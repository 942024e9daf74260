/*
 * Implements the host. start() builds a device for every configured port from a built-in or
 * plug-in factory, initialises each and loads its settings, then opens the inputs, the console
 * link and the snapshot timer. All device output passes through enqueue(), which drains one FIFO
 * queue of (producing port, message) pairs. That output comes from decoded bytes, console
 * messages, queries, shutdown and the controller's sink. dispatch() may append to that queue while
 * the drain runs. After each drain the link is flushed and, when a device asks, a delayed settings
 * save is scheduled.
 */
#include <vornd/engineHost.h>

#include <vornd/builtinDevices.h>
#include <vornd/input.h>
#include <vornd/linkServer.h>

#include <vorn/data_item.h>
#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/deviceFactory.h>
#include <vorn/deviceInfo.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>
#include <vorn/pluginLoader.h>
#include <vorn/snapshot.h>

#include <lxconfig4/LXConfig.h>

#include <glib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace vornd {
namespace fs = std::filesystem;

namespace {
// Settings are written at most this often while a device keeps asking.
constexpr unsigned saveDelayMs = 500;

// One engine port: its configuration entry, the device it owns, and the input feeding it (null for
// input "none"). savedText is empty until a settings file is read or written.
struct port_t {
    portEntry_t entry;
    std::unique_ptr<vorn::device_t> device;
    std::unique_ptr<input_t> input;
    std::string savedText;   // what the settings file holds, to skip equal writes
};
}

struct engineHost_t::private_t {
    portConfig_t config;
    vorn::pluginLoader_t plugins;
    vorn::dev_controller_t controller;
    std::map<uint8_t, port_t> ports;
    // Lets the controller's sink tag a device's messages with the right port.
    std::map<uint32_t, uint8_t> portOfDevice;   // device id -> port
    // Owns every message it holds until dispatch has run on it and it is deleted.
    std::deque<std::pair<uint8_t, vorn::msg_t*>> queue;
    // Set while a drain runs, so a nested enqueue only appends.
    bool draining = false;
    bool stopped = false;
    std::unique_ptr<linkServer_t> link;
    unsigned snapshotTimer = 0;
    unsigned saveTimer = 0;
    observer_t observer;

    // An empty settings_dir gives an empty name, which every caller reads as "no settings file".
    // Example: "/var/s" and port 3 give "/var/s/port3.cnf".
    std::string settingsFile(uint8_t port) const
    {
        return config.settingsDir.empty() ? std::string()
                                          : config.settingsDir + "/port" + std::to_string(port) + ".cnf";
    }
    // Built-in kinds are searched first, so a plug-in offering a type name that a built-in kind
    // already has is never used; null when nothing knows the name.
    vorn::deviceFactory_t* factoryFor(const std::string& typeName) const
    {
        for (vorn::deviceFactory_t* f : builtinFactories())
            if (f->deviceInfo().typeName == typeName)
                return f;
        if (vorn::plugin_t* p = plugins.pluginForType(typeName))
            return &p->factory();
        return nullptr;
    }
};

engineHost_t::engineHost_t(portConfig_t config) : d(std::make_unique<private_t>())
{
    d->config = std::move(config);
    // Messages a device hands to the controller come here; those from a device id that no port
    // owns are deleted unread.
    d->controller.setSink([this](uint32_t deviceId, vorn::msg_list_t& msgs) {
        auto it = d->portOfDevice.find(deviceId);
        if (it == d->portOfDevice.end()) {
            vorn::deleteMessages(msgs);
            return;
        }
        enqueue(it->second, msgs);
    });
}

// Order matters: stop() lets devices shut down and save, timers go so no callback reaches a dying
// host, and each input goes before its device so no bytes reach a destroyed device.
engineHost_t::~engineHost_t()
{
    stop();
    if (d->snapshotTimer)
        g_source_remove(d->snapshotTimer);
    if (d->saveTimer)
        g_source_remove(d->saveTimer);
    d->link.reset();
    for (auto& [n, p] : d->ports) {
        p.input.reset();
        d->controller.detach(n);
        p.device.reset();
    }
    for (auto& [port, msg] : d->queue)
        delete msg;
}

const portConfig_t& engineHost_t::config() const { return d->config; }
linkServer_t* engineHost_t::link() const { return d->link.get(); }
void engineHost_t::setObserver(observer_t observer) { d->observer = std::move(observer); }

vorn::device_t* engineHost_t::device(uint8_t port) const
{
    auto it = d->ports.find(port);
    return it == d->ports.end() ? nullptr : it->second.device.get();
}

namespace {
// Inputs of kind none, and any value outside the listed cases, report connectionNone.
vorn::link::connection_t connectionOf(inputKind_t input)
{
    switch (input) {
    case inputSerial: return vorn::link::connectionSerial;
    case inputTcp: return vorn::link::connectionTcp;
    case inputUdp: return vorn::link::connectionUdp;
    case inputReplay: return vorn::link::connectionReplay;
    case inputNone: break;
    }
    return vorn::link::connectionNone;
}
}

// One entry per port in ascending port order, relying on every port in the map holding a device.
std::vector<vorn::link::deviceListEntry_t> engineHost_t::deviceList() const
{
    std::vector<vorn::link::deviceListEntry_t> list;
    for (const auto& [n, p] : d->ports) {
        const vorn::deviceInfo_t& info = p.device->deviceInfo();
        vorn::link::deviceListEntry_t e;
        e.port = n;
        e.typeName = info.typeName;
        e.displayName = info.displayName;
        e.portName = p.entry.name;
        e.capabilities = info.capabilities;
        e.connection = connectionOf(p.entry.input);
        list.push_back(std::move(e));
    }
    return list;
}

bool engineHost_t::start(std::string& error)
{
    // Plug-in load failures are only warned about; a port that needs a missing plug-in then fails
    // below with "no device kind".
    if (!d->config.pluginDir.empty()) {
        std::vector<std::string> errors;
        d->plugins.loadDirectory(d->config.pluginDir, &errors);
        for (const auto& e : errors)
            std::cerr << "vornd: plug-in not loaded: " << e << "\n";
    }
    for (const char* dir : {d->config.settingsDir.c_str(), d->config.statusDir.c_str()}) {
        std::error_code ec;
        // create_directories returns false both when the folder already exists and on failure, so
        // only a set error code counts as failure; empty folder names are skipped.
        if (*dir && !fs::create_directories(dir, ec) && ec) {
            error = std::string(dir) + ": " + ec.message();
            return false;
        }
    }
    // Every device exists before any is initialised: a blended device's
    // settings name the devices of other ports.
    for (const portEntry_t& e : d->config.ports) {
        vorn::deviceFactory_t* factory = d->factoryFor(e.typeName);
        if (!factory) {
            error = "port " + std::to_string(e.port) + ": no device kind \"" + e.typeName + "\"";
            return false;
        }
        port_t& p = d->ports[e.port];
        p.entry = e;
        p.device.reset(factory->createDevice(&d->controller));
        // Attaching and mapping the id before any init lets output a device sends through the
        // controller during another port's init find its port.
        d->controller.attach(e.port, p.device.get());
        d->controller.setPortName(e.port, e.name);
        d->portOfDevice[p.device->get_id()] = e.port;
    }
    // Runs in ascending port order; init output and the loaded settings' output go out in one
    // list, init's first.
    for (auto& [n, p] : d->ports) {
        vorn::msg_list_t out;
        p.device->init(out);
        const std::string file = d->settingsFile(n);
        LXConfig cfg;
        // A missing file is not an error; an unreadable one leaves the defaults and an empty
        // savedText, so the next save writes the file.
        if (!file.empty() && fs::exists(file)) {
            if (cfg.read(file)) {
                p.savedText = cfg.toText();
                p.device->settings_load(cfg, out);
            } else {
                std::cerr << "vornd: cannot read " << file << "; port " << int(n) << " starts with defaults\n";
            }
        }
        enqueue(n, out);
    }
    // Inputs open only after every device is initialised, so no bytes reach a device before its
    // init.
    for (auto& [n, p] : d->ports) {
        const uint8_t port = n;
        p.input = input_t::create(p.entry, p.device->deviceInfo().defaultBaud,
                                  [this, port](double time, const uint8_t* bytes, size_t size) {
                                      receive(port, time, bytes, size);
                                  });
        // The input's reason gets the port prefixed, e.g. "port 4: ..."; inputs of earlier ports
        // stay open until stop() or the destructor resets them.
        if (p.input && !p.input->start(error)) {
            error = "port " + std::to_string(n) + ": " + error;
            return false;
        }
    }
    linkServer_t::handlers_t handlers;
    // The device list goes to this console alone, but queryAll's output is broadcast, so every
    // console that already said hello gets it again.
    handlers.hello = [this](int client) {
        d->link->send(client, vorn::link::frameDeviceList, 255, vorn::link::encodeDeviceList(deviceList()));
        queryAll();
    };
    handlers.deviceMessage = [this](uint8_t port, const std::vector<uint8_t>& message) {
        return consoleMessage(port, message);
    };
    d->link = std::make_unique<linkServer_t>(std::move(handlers));
    const std::string socket = d->config.socketPath.empty() ? vorn::link::defaultSocketPath() : d->config.socketPath;
    if (!d->link->listen(socket, error))
        return false;
    // The first snapshot is written at once, then every statusInterval seconds (10 gives 10000 ms)
    // until the destructor removes the timer.
    if (!d->config.statusDir.empty()) {
        writeSnapshots();
        d->snapshotTimer = g_timeout_add(guint(d->config.statusInterval * 1000), [](void* self) -> int {
            static_cast<engineHost_t*>(self)->writeSnapshots();
            return G_SOURCE_CONTINUE;
        }, this);
    }
    return true;
}

void engineHost_t::stop()
{
    // Returns at once on a second call, and also when no port exists.
    if (d->stopped || d->ports.empty())
        return;
    d->stopped = true;
    // Inputs go first so no new bytes are decoded while devices shut down; the shutdown output is
    // still dispatched, then settings are saved at once rather than waiting for the save timer.
    for (auto& [n, p] : d->ports)
        p.input.reset();
    for (auto& [n, p] : d->ports) {
        vorn::msg_list_t out;
        p.device->shutdown(out);
        enqueue(n, out);
    }
    saveSettings();
}

void engineHost_t::receive(uint8_t port, double time, const uint8_t* bytes, size_t size)
{
    vorn::device_t* dev = device(port);
    // Bytes for a port without a device are dropped.
    if (!dev)
        return;
    vorn::msg_list_t out;
    dev->decode(time, uint32_t(size), bytes, out);
    enqueue(port, out);
}

bool engineHost_t::consoleMessage(uint8_t port, const std::vector<uint8_t>& message)
{
    vorn::msg_decoder_t dec(message);
    // Only the header and category are checked here; the device reads the rest from the decoder.
    // Returning true for a port without a device keeps the console connected.
    if (!dec.headerOk() || dec.category() != vorn::msg_category_device)
        return false;
    vorn::device_t* dev = device(port);
    if (!dev)
        return true;
    vorn::msg_list_t out;
    dev->handle_ui_msg(dec, out);
    enqueue(port, out);
    return true;
}

void engineHost_t::queryAll()
{
    for (auto& [n, p] : d->ports) {
        vorn::msg_list_t out;
        p.device->query(out);
        enqueue(n, out);
    }
}

// Takes ownership of every message in msgs and empties the list. Example: port 1 appends item X;
// dispatching X gives port 2 a chance to append Y, which waits behind whatever was already queued
// and is dispatched after X is deleted.
void engineHost_t::enqueue(uint8_t port, vorn::msg_list_t& msgs)
{
    for (vorn::msg_t* m : msgs)
        d->queue.emplace_back(port, m);
    msgs.clear();
    if (d->draining)
        return;   // the running dispatch takes them in turn
    d->draining = true;
    while (!d->queue.empty()) {
        auto [from, msg] = d->queue.front();
        d->queue.pop_front();
        dispatch(from, msg);
        // Each message is deleted right after its dispatch, so neither the observer nor a device
        // may keep the pointer.
        delete msg;
    }
    d->draining = false;
    // Flushing and scheduling a save happen once per outermost drain, not once per message.
    if (d->link)
        d->link->flush();
    scheduleSave();
}

void engineHost_t::dispatch(uint8_t from, vorn::msg_t* msg)
{
    if (d->observer)
        d->observer(from, *msg);
    // Device messages go to the consoles only; other devices never see them, and categories other
    // than device and data are dropped unseen by anyone but the observer.
    if (msg->category() == vorn::msg_category_device) {
        if (d->link)
            d->link->broadcast(vorn::link::frameDeviceMessage, from, vorn::encodeMessage(*msg));
        return;
    }
    if (msg->category() != vorn::msg_category_data)
        return;
    auto* item = static_cast<vorn::data_item_t*>(msg);
    // The producing port is set before the item is cached, forwarded or sent.
    item->setPort(from);
    if (vorn::device_t* producer = device(from))
        producer->dataCache().add(*item);
    // Other devices' replies are queued tagged with their own port, bypassing enqueue, so the
    // running drain dispatches them later instead of recursing; the producer never gets its own
    // item back.
    for (auto& [n, p] : d->ports) {
        if (n == from)
            continue;
        vorn::msg_list_t out;
        p.device->handle_data_msg(*item, out);
        for (vorn::msg_t* m : out)
            d->queue.emplace_back(n, m);
    }
    // Consoles get the item after every other device has handled it.
    if (d->link)
        d->link->broadcast(vorn::link::frameDataItem, from, vorn::encodeMessage(*item));
}

void engineHost_t::scheduleSave()
{
    // At most one save timer is pending; requests while it waits are absorbed, so a device that
    // keeps asking is saved at most once per 500 ms. The callback clears the id before saving so a
    // later drain can schedule again.
    if (d->saveTimer || d->config.settingsDir.empty())
        return;
    bool wanted = false;
    for (auto& [n, p] : d->ports)
        wanted = wanted || p.device->require_save();
    if (!wanted)
        return;
    d->saveTimer = g_timeout_add(saveDelayMs, [](void* self) -> int {
        auto* host = static_cast<engineHost_t*>(self);
        host->d->saveTimer = 0;
        host->saveSettings();
        return G_SOURCE_REMOVE;
    }, this);
}

void engineHost_t::saveSettings()
{
    for (auto& [n, p] : d->ports) {
        const std::string file = d->settingsFile(n);
        if (file.empty() || !p.device->require_save())
            continue;
        LXConfig cfg;
        p.device->settings_save(cfg);
        const std::string text = cfg.toText();
        // Text equal to what the file already holds is not written again; a failed write leaves
        // savedText as it was, so the next save tries again.
        if (text == p.savedText)
            continue;
        if (cfg.write(file))
            p.savedText = text;
        else
            std::cerr << "vornd: cannot write " << file << "\n";
    }
}

void engineHost_t::writeSnapshots()
{
    if (d->config.statusDir.empty())
        return;
    for (auto& [n, p] : d->ports) {
        const std::string file = d->config.statusDir + "/port" + std::to_string(n) + ".html";
        // Written to a ".part" file first and renamed over the snapshot.
        const std::string partial = file + ".part";
        {
            std::ofstream os(partial, std::ios::binary | std::ios::trunc);
            os << "<html><head><meta charset=\"utf-8\"><title>" << vorn::htmlEscape(p.entry.name)
               << "</title></head><body>\n";
            p.device->save_snapshot(p.entry.name, std::string(), os, false);
            os << "</body></html>\n";
            // A failed stream skips the rename and keeps the old snapshot, leaving the ".part"
            // file behind.
            if (!os)
                continue;
        }
        // A reader sees the old snapshot or the new one, never half of one.
        std::error_code ec;
        // Rename errors are ignored; the next interval tries again.
        fs::rename(partial, file, ec);
    }
}

bool engineHost_t::allReplaysFinished() const
{
    // Ports without a replay input are ignored, a replay port without an input counts as
    // unfinished, and a configuration without replay ports gives true.
    for (const auto& [n, p] : d->ports)
        if (p.entry.input == inputReplay && (!p.input || !p.input->finished()))
            return false;
    return true;
}

}
