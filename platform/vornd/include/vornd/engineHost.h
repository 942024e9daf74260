#pragma once
// engineHost_t: the engine host. It loads the engine plug-ins, puts one
// device of the configured kind on each port, feeds each device its port's
// bytes, loads and saves each device's settings, and dispatches every object
// a device appends, in order:
//   - a device message goes to the consoles, tagged with the device's port;
//   - a data item is tagged with the producing port, kept in that device's
//     data cache, handed to every other device's handle_data_msg and sent to
//     the consoles;
//   - whatever those calls append joins the end of the same queue.
// It serves the console link and writes every device's HTML status snapshot
// to the status folder at a fixed interval.
// Threads: everything runs on the GLib main loop of the calling thread.
// Failure rule: start() refuses a configuration it cannot honour (an unknown
// kind, an input that cannot open, a link that cannot listen) and says why;
// once running, a device's settings that cannot be written are reported on
// stderr and tried again at the next change, and the engine goes on.

#include <vornd/portConfig.h>

#include <vorn-codec/linkFrame.h>
#include <vorn/msg.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorn { class device_t; }

namespace vornd {

class linkServer_t;

class engineHost_t {
public:
    explicit engineHost_t(portConfig_t config);
    ~engineHost_t();
    engineHost_t(const engineHost_t&) = delete;
    engineHost_t& operator=(const engineHost_t&) = delete;

    bool start(std::string& error);
    // Shuts the devices down and saves what changed; safe to call twice.
    void stop();

    vorn::device_t* device(uint8_t port) const;
    std::vector<vorn::link::deviceListEntry_t> deviceList() const;
    linkServer_t* link() const;
    const portConfig_t& config() const;

    // Bytes from a port's input, at the data time of their arrival.
    void receive(uint8_t port, double time, const uint8_t* bytes, size_t size);
    // A console's device message for the device on a port. False when the
    // bytes are not a device message; a port without a device ignores it.
    bool consoleMessage(uint8_t port, const std::vector<uint8_t>& message);
    // Every device's query output, into the dispatch (a console said hello).
    void queryAll();

    // Saves the settings of every device that asks for it, now.
    void saveSettings();
    void writeSnapshots();
    // True when every replay input has played its last burst.
    bool allReplaysFinished() const;

    // Sees every dispatched object before it is destroyed (tests, benchmark).
    using observer_t = std::function<void(uint8_t port, const vorn::msg_t& msg)>;
    void setObserver(observer_t observer);

private:
    void enqueue(uint8_t port, vorn::msg_list_t& msgs);
    void dispatch(uint8_t from, vorn::msg_t* msg);
    void scheduleSave();
    struct private_t;
    std::unique_ptr<private_t> d;
};

}
