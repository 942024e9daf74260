/*
 * Reads the engine's port configuration from key/value text: global keys first, then one block of
 * port_<n>_ keys for each port that has a type. reader_t converts each present key's text into its
 * field and records the first bad value in error. Every relative path is resolved against the
 * configuration file's folder.
 */
#include <vornd/portConfig.h>

#include <lxconfig4/LXConfig.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vornd {
namespace {
namespace fs = std::filesystem;

// Relative paths are joined to baseDir and normalized, so ../data/a.log with baseDir /etc/vorn
// gives /etc/data/a.log; empty and absolute paths are returned as given.
std::string resolved(const std::string& path, const std::string& baseDir)
{
    if (path.empty() || fs::path(path).is_absolute())
        return path;
    return (fs::path(baseDir) / path).lexically_normal().string();
}

// Accepts only text that from_chars consumes completely, so "12x" or " 12" fail; on failure value
// keeps its old content.
template <class T>
bool number(const std::string& text, T& value)
{
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    value = v;
    return true;
}

struct reader_t {
    const LXConfig& cfg;
    std::string& error;

    // A missing key leaves the value; a key whose text does not read is an error.
    template <class T>
    bool get(const std::string& key, T& value)
    {
        std::string text;
        if (!cfg.getValue(key, text))
            return true;
        if constexpr (std::is_same_v<T, std::string>) {
            value = text;
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            // Booleans accept exactly true, 1, false or 0; anything else, such as "yes", is an
            // error.
            if (text == "true" || text == "1")
                value = true;
            else if (text == "false" || text == "0")
                value = false;
            else
                return fail(key, text);
            return true;
        } else {
            if (!number(text, value))
                return fail(key, text);
            return true;
        }
    }
    bool fail(const std::string& key, const std::string& text)
    {
        error = "bad value \"" + text + "\" for " + key;
        return false;
    }
};

bool isLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

bool readPort(reader_t& r, uint8_t port, const std::string& baseDir, portEntry_t& e)
{
    // Keys carry a per-port prefix, so port 3 reads port_3_type, port_3_input and so on; name
    // defaults to "Port 3" and input to none.
    const std::string p = "port_" + std::to_string(port) + "_";
    e.port = port;
    e.name = "Port " + std::to_string(port);
    std::string input = "none";
    uint32_t netPort = 0;
    // Every key is optional here; the first present key whose text does not convert stops the read
    // with its error set.
    if (!r.get(p + "type", e.typeName) || !r.get(p + "name", e.name) || !r.get(p + "input", input)
        || !r.get(p + "file", e.file) || !r.get(p + "interval", e.interval) || !r.get(p + "loop", e.loop)
        || !r.get(p + "host", e.host) || !r.get(p + "device", e.device) || !r.get(p + "baud", e.baud))
        return false;
    if (e.typeName.empty())
        return r.fail(p + "type", e.typeName);
    if (input == "none") {
        e.input = inputNone;
    } else if (input == "replay") {
        e.input = inputReplay;
        if (e.file.empty())
            return r.fail(p + "file", e.file);
        // Written as a negated range test so that a NaN interval fails too.
        if (!(e.interval >= 0 && e.interval <= 3600))
            return r.fail(p + "interval", std::to_string(e.interval));
        e.file = resolved(e.file, baseDir);
    } else if (input == "tcp" || input == "udp") {
        e.input = input == "tcp" ? inputTcp : inputUdp;
        // The port number key names the transport, e.g. port_3_tcp_port or port_3_udp_port.
        const std::string key = p + input + "_port";
        // Read into a 32-bit value so that 70000 is caught as out of range instead of wrapping in
        // the 16-bit field.
        if (!r.get(key, netPort))
            return false;
        if (netPort == 0 || netPort > 65535)
            return r.fail(key, std::to_string(netPort));
        e.netPort = uint16_t(netPort);
        // Sensors reach this host only through the machine's own interface:
        // the host never listens on or connects to the network at large.
        if (!isLoopback(e.host))
            return r.fail(p + "host", e.host + " (only loopback addresses)");
    } else if (input == "serial") {
        e.input = inputSerial;
        if (e.device.empty())
            return r.fail(p + "device", e.device);
    } else {
        return r.fail(p + "input", input);
    }
    return true;
}
}

std::optional<portConfig_t> portConfig_t::parse(const std::string& text, const std::string& baseDir, std::string& error)
{
    LXConfig cfg;
    cfg.fromText(text);
    reader_t r{cfg, error};
    portConfig_t c;
    if (!r.get("plugin_dir", c.pluginDir) || !r.get("settings_dir", c.settingsDir) || !r.get("status_dir", c.statusDir)
        || !r.get("status_interval", c.statusInterval) || !r.get("socket", c.socketPath))
        return std::nullopt;
    // The negated range also rejects NaN; 0.05 or 100000 seconds fail.
    if (!(c.statusInterval >= 0.1 && c.statusInterval <= 86400)) {
        r.fail("status_interval", std::to_string(c.statusInterval));
        return std::nullopt;
    }
    c.pluginDir = resolved(c.pluginDir, baseDir);
    c.settingsDir = resolved(c.settingsDir, baseDir);
    c.statusDir = resolved(c.statusDir, baseDir);
    c.socketPath = resolved(c.socketPath, baseDir);
    // Ports 0 to 254 are scanned and only those with a _type key are read, so entries come out in
    // ascending order and gaps are allowed.
    for (unsigned port = 0; port < 255; ++port) {
        if (!cfg.hasKey("port_" + std::to_string(port) + "_type"))
            continue;
        portEntry_t e;
        if (!readPort(r, uint8_t(port), baseDir, e))
            return std::nullopt;
        c.ports.push_back(std::move(e));
    }
    return c;
}

std::optional<portConfig_t> portConfig_t::load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Paths inside the file are resolved against the file's own folder, made absolute from the
    // current directory.
    const std::string base = fs::absolute(fs::path(file)).parent_path().string();
    return parse(text.str(), base, error);
}

}
