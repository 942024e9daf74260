// vornd: the engine host. Usage: vornd <port configuration file>
// Runs until SIGINT or SIGTERM, then shuts the devices down and saves their
// settings.
#include <vornd/engineHost.h>
#include <vornd/linkServer.h>

#include <glib-unix.h>
#include <glib.h>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {
int quit(void* loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

// Plug-ins sit in the lib folder beside the programs' bin folder.
std::string defaultPluginDir(const char* argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto bin = ec ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
    return (bin.parent_path() / "lib").string();
}
}

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: vornd <port configuration file>\n";
        return 2;
    }
    std::string error;
    auto config = vornd::portConfig_t::load(argv[1], error);
    if (!config) {
        std::cerr << "vornd: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (config->pluginDir.empty())
        config->pluginDir = defaultPluginDir(argv[0]);

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    int rc = 0;
    {
        vornd::engineHost_t host(std::move(*config));
        if (!host.start(error)) {
            std::cerr << "vornd: " << error << "\n";
            rc = 1;
        } else {
            // Caught before the host says it is ready: a stop asked for as soon
            // as it is still shuts the devices down and saves their settings.
            g_unix_signal_add(SIGINT, quit, loop);
            g_unix_signal_add(SIGTERM, quit, loop);
            std::cout << "vornd: " << host.deviceList().size() << " device(s); consoles connect to "
                      << host.link()->path() << std::endl;
            g_main_loop_run(loop);
        }
        host.stop();
    }
    g_main_loop_unref(loop);
    return rc;
}
