/*
 * Feeds bytes read from a loopback TCP connection or a loopback-bound UDP socket into a sink,
 * driven by the GLib main loop. fdInput_t owns the descriptor, its read watch and a retry timer. A
 * subclass's open() makes the socket and hands it to watch(). closeAndRetry() drops both and arms
 * onRetry(), which calls open() again until it succeeds. Only the first failure of a run is
 * printed.
 */
#include <vornd/socketInput.h>

#include <glib-unix.h>
#include <glib.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vornd {

// Removing both sources first keeps GLib from calling back into a destroyed object.
fdInput_t::~fdInput_t()
{
    if (watch_)
        g_source_remove(watch_);
    if (retry_)
        g_source_remove(retry_);
    if (fd_ >= 0)
        ::close(fd_);
}

void fdInput_t::watch(int fd)
{
    fd_ = fd;
    // Clearing the flag here means the next failure after a successful open is printed again.
    reported_ = false;
    watch_ = g_unix_fd_add(fd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), [](int fd, GIOCondition c, gpointer p) -> gboolean { return fdInput_t::onReadable(fd, unsigned(c), p); }, this);
}

void fdInput_t::closeAndRetry(const char* why)
{
    // The seconds come from integer division, so 1500 ms would print as 1 s.
    if (!reported_ && why)
        std::cerr << "vornd: " << why << "; trying again every " << retryMilliseconds / 1000 << " s\n";
    reported_ = true;
    if (watch_)
        g_source_remove(watch_);
    watch_ = 0;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // At most one retry timer is pending, however many failures arrive before it fires.
    if (!retry_)
        retry_ = g_timeout_add(retryMilliseconds, &fdInput_t::onRetry, this);
}

int fdInput_t::onRetry(void* self)
{
    auto* in = static_cast<fdInput_t*>(self);
    // Cleared first because returning G_SOURCE_REMOVE ends this timer; a failed open() then arms a
    // fresh one in closeAndRetry().
    in->retry_ = 0;
    std::string error;
    if (!in->open(error))
        in->closeAndRetry(error.c_str());
    return G_SOURCE_REMOVE;
}

int fdInput_t::onReadable(int fd, unsigned, void* self)
{
    auto* in = static_cast<fdInput_t*>(self);
    uint8_t buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        in->deliver(buffer, size_t(n));
        return G_SOURCE_CONTINUE;
    }
    // EAGAIN on the non-blocking socket and EINTR are transient, so the watch stays in place.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return G_SOURCE_CONTINUE;
    // Clearing the id stops closeAndRetry() from removing the source a second time.
    in->watch_ = 0;   // removed by returning G_SOURCE_REMOVE
    in->closeAndRetry(n == 0 ? "input closed" : std::strerror(errno));
    return G_SOURCE_REMOVE;
}

tcpInput_t::tcpInput_t(std::string host, uint16_t port, sink_t sink)
    : fdInput_t(std::move(sink)), host_(std::move(host)), port_(port)
{
}

// A failed first connection only arms a retry, so this start never reports failure.
bool tcpInput_t::start(std::string&)
{
    // The sensor may start after the engine: a failed first connection only retries.
    std::string error;
    if (!open(error))
        closeAndRetry(error.c_str());
    return true;
}

bool tcpInput_t::open(std::string& error)
{
    // Only the literal "::1" picks IPv6. Any other host connects to the IPv4 loopback and appears
    // only in error text.
    const bool v6 = host_ == "::1";
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    int rc;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(port_);
        a.sin6_addr = in6addr_loopback;
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port_);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0) {
        error = "TCP " + host_ + ":" + std::to_string(port_) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The connect above blocks. Reads are made non-blocking only afterwards, so onReadable()
    // cannot stall the main loop.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    watch(fd);
    return true;
}

udpInput_t::udpInput_t(uint16_t port, sink_t sink) : fdInput_t(std::move(sink)), port_(port) {}

// Unlike TCP, a bind failure is returned to the caller and no retry is armed.
bool udpInput_t::start(std::string& error) { return open(error); }

bool udpInput_t::open(std::string& error)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        error = "UDP port " + std::to_string(port_) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    watch(fd);
    return true;
}

}
