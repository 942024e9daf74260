/*
 * Loads a driver plug-in by library name from the directory in DRAVEL_PLUGIN_DIR, or from the
 * working directory, and creates its device on a private controller. Tests feed the device text
 * lines and encoded console messages through it. ownedList_t holds the messages a call produces
 * and deletes them when it goes out of scope; all and first pick out the messages of one type by
 * dynamic_cast. Messages sent to the controller's sink are spliced into handed. LOAD_DRIVER builds
 * a harness and stops the test with the loader's error when no device was created.
 */
#pragma once
// A driver loaded through the engine's plug-in loader, on its own controller,
// with the messages it hands over outside handler calls collected.

#include <vorn/ascii_device.h>
#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>
#include <vorn/pluginLoader.h>
#include <vorn/timestamp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct ownedList_t {
    vorn::msg_list_t list;
    ~ownedList_t() { vorn::deleteMessages(list); }
    template <class T>
    std::vector<const T*> all() const
    {
        std::vector<const T*> out;
        for (auto* m : list)
            if (auto* t = dynamic_cast<const T*>(m))
                out.push_back(t);
        return out;
    }
    template <class T>
    const T* first() const
    {
        auto v = all<T>();
        return v.empty() ? nullptr : v.front();
    }
};

class driverHarness_t {
public:
    explicit driverHarness_t(const std::string& library, uint32_t port = 5)
    {
        const char* dir = std::getenv("DRAVEL_PLUGIN_DIR");
        // For the library "lbl_driver" with no directory set, the path is "./liblbl_driver.so".
        plugin_ = loader_.load(std::string(dir ? dir : ".") + "/lib" + library + ".so", &error_);
        if (!plugin_)
            return;
        // The sink is set before the device is created, so messages sent while the device is being
        // built are also collected.
        controller_.setSink([this](uint32_t, vorn::msg_list_t& msgs) {
            handed.list.splice(handed.list.end(), msgs);
        });
        device_.reset(plugin_->createDevice(&controller_, port));
    }
    ~driverHarness_t()
    {
        device_.reset();
        // This clears any data clock a test set, so it does not carry over into later tests.
        vorn::setDataClock({});
    }

    bool loaded() const { return device_ != nullptr; }
    const std::string& error() const { return error_; }
    vorn::device_t& device() { return *device_; }
    // This throws std::bad_cast if the device is not an ascii_device_t.
    vorn::ascii_device_t& ascii() { return dynamic_cast<vorn::ascii_device_t&>(*device_); }
    vorn::dev_controller_t& controller() { return controller_; }

    bool line(const std::string& text, ownedList_t& out, double time = 100.0)
    {
        std::vector<char> bytes(text.begin(), text.end());   // exact size for ASan
        // decode_line gets the receive time and the exact byte count; its result is whether the
        // line was recognised.
        return ascii().decode_line(time, bytes.data(), uint32_t(bytes.size()), out.list);
    }
    // The device's snapshot page, under the given title.
    std::string snapshot(const std::string& title)
    {
        std::ostringstream os;
        device_->save_snapshot(title, "", os, false);
        return os.str();
    }
    void console(const vorn::msg_t& msg, ownedList_t& out)
    {
        // The message goes through encoding and back into a decoder, so the device reads the same
        // bytes a console would send.
        vorn::msg_decoder_t dec(vorn::encodeMessage(msg));
        device_->handle_ui_msg(dec, out.list);
    }

    ownedList_t handed;

private:
    vorn::pluginLoader_t loader_;
    vorn::dev_controller_t controller_;
    vorn::plugin_t* plugin_ = nullptr;
    // device_ is declared after loader_ and controller_, so it is destroyed before them.
    std::unique_ptr<vorn::device_t> device_;
    std::string error_;
};

// ASSERT_TRUE returns from the enclosing function, so this macro only works in a function that
// returns void, such as a test body.
#define LOAD_DRIVER(h, lib) \
    driverHarness_t h(lib); \
    ASSERT_TRUE(h.loaded()) << h.error()
