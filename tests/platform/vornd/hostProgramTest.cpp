// The engine host program as the build tree holds it: started from bin/, it
// takes its plug-ins from the lib/ beside it, and what it loads there is the
// nine device plug-ins and nothing else (no test plug-in).
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Reads the program's output until a line holds the text; false after the timeout.
bool waitForLine(int fd, const std::string& text, std::string& output)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (output.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
            return false;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        output.append(buffer, size_t(n));
    }
    return true;
}

// The file names of the engine plug-ins mapped into a running process.
std::set<std::string> mappedPlugins(int pid)
{
    std::set<std::string> names;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.rfind('/');
        if (slash != std::string::npos && line.ends_with("_driver.so"))
            names.insert(line.substr(slash + 1));
    }
    return names;
}
}

TEST(HostProgram, LoadsExactlyTheNineDevicePluginsBesideIt)
{
    char pattern[] = "/tmp/vorndProgramXXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir(pattern);
    std::ofstream(dir / "engine.cnf") << "socket=engine.sock\nsettings_dir=settings\nstatus_dir=status\n"
                                         "port_0_type=sim\n";
    const std::string program = VORND_PATH, config = (dir / "engine.cnf").string();
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), const_cast<gchar*>(config.c_str()), nullptr};
    GPid pid = 0;
    gint out = -1;
    GError* error = nullptr;
    ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid,
                                         nullptr, &out, nullptr, &error))
        << (error ? error->message : "");

    std::string output;
    const bool started = waitForLine(out, "device(s)", output);
    const std::set<std::string> loaded = started ? mappedPlugins(pid) : std::set<std::string>();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
    ::close(out);
    fs::remove_all(dir);

    ASSERT_TRUE(started) << output;
    const std::set<std::string> nine = {
        "libais_driver.so", "libblended_driver.so", "libdepth_driver.so", "libemAttitudeInput_driver.so",
        "libfanbeam_driver.so", "liblbl_driver.so", "libtss_driver.so", "libusbl_driver.so", "libwind_driver.so"};
    EXPECT_EQ(loaded, nine);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}
