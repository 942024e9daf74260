#pragma once
// portConfig_t: the engine host's configuration file (key=value lines, the
// settings store's format). It names the folders the host uses and, for each
// engine port 0 to 254, the device kind on it and where its bytes come from.
//
//   plugin_dir=<folder>          engine plug-ins ("*_driver.so"); default: the
//                                host's own ../lib
//   settings_dir=<folder>        one settings file per port, port<N>.cnf
//   status_dir=<folder>          HTML status snapshots, port<N>.html
//   status_interval=<seconds>    snapshot period (default 10)
//   socket=<path>                the console link (default: the user's runtime dir)
//   port_<N>_type=<type name>    device kind; a port without it does not exist
//   port_<N>_name=<text>         the port's name for people (default "Port <N>")
//   port_<N>_input=none | replay | tcp | udp | serial
//   replay: port_<N>_file=<file>, port_<N>_interval=<seconds between bursts>
//           (default 1; 0 plays as fast as the loop allows),
//           port_<N>_loop=true|false (default true)
//   tcp:    port_<N>_host=<loopback address> (default 127.0.0.1), port_<N>_tcp_port=<n>
//   udp:    port_<N>_udp_port=<n> (bound on 127.0.0.1)
//   serial: port_<N>_device=<path>, port_<N>_baud=<n> (default the kind's)
//
// Relative folders and files are taken from the configuration file's folder.
// Failure rule: load() refuses the whole file with a message naming the
// first bad entry (unknown input, a TCP host that is not loopback, a number
// that does not read), so the engine never runs half configured.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornd {

enum inputKind_t { inputNone, inputReplay, inputTcp, inputUdp, inputSerial };

struct portEntry_t {
    uint8_t port = 0;
    std::string typeName;
    std::string name;
    inputKind_t input = inputNone;
    std::string file;             // replay file
    double interval = 1.0;        // replay: seconds between bursts
    bool loop = true;             // replay: start again at the end
    std::string host = "127.0.0.1";
    uint16_t netPort = 0;         // TCP or UDP port number
    std::string device;           // serial device path
    uint32_t baud = 0;            // serial: 0 takes the kind's default
};

struct portConfig_t {
    std::string pluginDir;
    std::string settingsDir;
    std::string statusDir;
    double statusInterval = 10.0;
    std::string socketPath;
    std::vector<portEntry_t> ports;   // ascending port number

    // Reads the file; nullopt with the reason in error when it cannot be read
    // or an entry is bad.
    static std::optional<portConfig_t> load(const std::string& file, std::string& error);
    // The same from text already read; relative paths are taken from baseDir.
    static std::optional<portConfig_t> parse(const std::string& text, const std::string& baseDir, std::string& error);
};

}
