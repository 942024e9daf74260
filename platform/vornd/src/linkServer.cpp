/*
 * Serves consoles over a Unix stream socket driven by the GLib main loop. listen prepares a
 * private folder, clears a stale socket and installs an accept watch. Each accepted console of the
 * same user becomes a client_t, owned by clients_ under a fresh id, with one fd watch that
 * dispatches to onClientEvent. Incoming bytes go through readFrom into the handlers, while send
 * and broadcast only queue frames in the client's out buffer, which flush and writeTo drain.
 * Because drop erases and frees the client, callers look clients up again by id after any call
 * that may drop one.
 */
#include <vornd/linkServer.h>

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vornd {

// Per-console state: out holds queued frame bytes, of which those before outStart are already
// sent; writeWatched records whether watch currently includes G_IO_OUT; helloed gates broadcast
// delivery.
struct linkServer_t::client_t {
    linkServer_t* server = nullptr;
    int id = 0;
    int fd = -1;
    unsigned watch = 0;
    bool writeWatched = false;
    bool helloed = false;
    vorn::link::frameReader_t reader;
    std::vector<uint8_t> out;
    size_t outStart = 0;
};

linkServer_t::linkServer_t(handlers_t handlers) : handlers_(std::move(handlers)) {}

linkServer_t::~linkServer_t()
{
    // drop erases the entry it is given, so taking begin() afresh each time empties the map
    // without reusing an invalidated iterator.
    while (!clients_.empty())
        drop(clients_.begin()->first, nullptr);
    if (acceptWatch_)
        g_source_remove(acceptWatch_);
    // listenFd_ stays -1 unless listen succeeded, so only a socket this server bound is unlinked.
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(path_.c_str());
    }
}

namespace {
// Creates the folder with mode 0700 or accepts an existing one. It then uses lstat, so a symlink
// is rejected, and requires a real folder owned by the effective user with no group or other bits;
// for example, mode 0750 fails the 077 test.
bool prepareFolder(const std::string& folder, std::string& error)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        error = folder + " belongs to another user";
        return false;
    }
    if (st.st_mode & 077) {
        error = folder + " can be entered by other users (mode must be 0700)";
        return false;
    }
    return true;
}

// Reads the connected peer's credentials with SO_PEERCRED; a failed lookup yields uid_t(-1), which
// onAccept refuses like a foreign user.
uid_t peerUid(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return uid_t(-1);
    return cred.uid;
}
}

bool linkServer_t::listen(const std::string& path, std::string& error)
{
    sockaddr_un addr{};
    // sun_path needs room for the terminating NUL, so a path exactly sizeof sun_path long is
    // rejected as well.
    if (path.empty() || path.size() >= sizeof addr.sun_path) {
        error = "socket path too long: " + path;
        return false;
    }
    if (!prepareFolder(vorn::link::socketFolder(path), error))
        return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = path + " exists and is not a socket";
            return false;
        }
        // A socket someone still answers on belongs to a running engine; one
        // nobody answers on was left by an engine that did not stop cleanly.
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
        const bool alive = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (probe >= 0)
            ::close(probe);
        if (alive) {
            error = "another engine is running on " + path;
            return false;
        }
        ::unlink(path.c_str());
    }
    // Non-blocking so onAccept can accept in a loop until the queue is empty.
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // The socket is created without group or other access, not opened up and closed later.
    const mode_t old = ::umask(0177);
    const int rc = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::umask(old);
    // Any failure closes the socket and resets listenFd_ to -1, so the destructor will not unlink
    // the path.
    if (rc != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(listenFd_, 8) != 0) {
        error = path + ": " + std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    path_ = path;
    // The watch gets this as user data, so the server must stay at a fixed address while it
    // listens.
    acceptWatch_ = g_unix_fd_add(listenFd_, G_IO_IN, [](int fd, GIOCondition c, gpointer p) -> gboolean { return linkServer_t::onAccept(fd, unsigned(c), p); }, this);
    return true;
}

int linkServer_t::onAccept(int fd, unsigned, void* self)
{
    auto* s = static_cast<linkServer_t*>(self);
    // Accepts every pending connection in one wakeup; accept4 fails with EAGAIN once the queue is
    // empty, which ends the loop.
    for (;;) {
        const int cfd = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (cfd < 0)
            break;
        if (peerUid(cfd) != geteuid()) {
            std::cerr << "vornd: refused a console of another user\n";
            ::close(cfd);
            continue;
        }
        auto c = std::make_unique<client_t>();
        c->server = s;
        c->id = s->nextId_++;
        c->fd = cfd;
        // The watch's user data is the client_t itself, which stays at one address because the
        // unique_ptr in clients_ owns it.
        c->watch = g_unix_fd_add(cfd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), [](int fd, GIOCondition c, gpointer p) -> gboolean { return linkServer_t::onClientEvent(fd, unsigned(c), p); }, c.get());
        s->clients_[c->id] = std::move(c);
    }
    return G_SOURCE_CONTINUE;
}

int linkServer_t::onClientEvent(int, unsigned condition, void* client)
{
    auto* c = static_cast<client_t*>(client);
    linkServer_t* s = c->server;
    const int id = c->id;
    // Writes are handled first. writeTo may drop the console and free c, so only the saved id and
    // server pointer are used to check whether it still exists.
    if (condition & G_IO_OUT) {
        s->writeTo(*c);
        if (!s->clients_.count(id))
            return G_SOURCE_REMOVE;
    }
    if (condition & (G_IO_IN | G_IO_HUP | G_IO_ERR))
        s->readFrom(*c);
    // readFrom may have dropped the console, whose watch is then already gone.
    return G_SOURCE_CONTINUE;
}

void linkServer_t::readFrom(client_t& c)
{
    const int id = c.id;
    // One read of up to 64 KiB per wakeup; any data still pending wakes the fd watch again.
    uint8_t buffer[65536];
    const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    // Zero bytes means the console closed; EAGAIN and EINTR are not errors and just wait for the
    // next event.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        drop(id, nullptr);
        return;
    }
    if (n < 0)
        return;
    // The reader buffers partial frames, so a frame split across reads comes out only once it is
    // complete.
    c.reader.feed(buffer, size_t(n));
    vorn::link::frame_t frame;
    for (;;) {
        const auto r = c.reader.next(frame);
        if (r == vorn::link::frameReader_t::needMore)
            break;
        if (r == vorn::link::frameReader_t::malformed) {
            drop(id, "malformed frame");
            return;
        }
        // A console receives broadcasts only after its hello.
        if (frame.kind == vorn::link::frameHello) {
            c.helloed = true;
            if (handlers_.hello)
                handlers_.hello(id);
        } else if (frame.kind == vorn::link::frameDeviceMessage) {
            if (handlers_.deviceMessage && !handlers_.deviceMessage(frame.port, frame.payload)) {
                drop(id, "malformed device message");
                return;
            }
        } else {
            // Consoles may send only hello and device message frames; any other kind ends the
            // connection.
            drop(id, "a frame only the engine sends");
            return;
        }
        // A handler may have sent to this console and dropped it, so the client is checked again
        // by id before the next frame.
        if (!clients_.count(id))
            return;
    }
    // Replies queued by the handlers go out now instead of waiting for a write event.
    flush();
}

// Only queues the frame; nothing is written until flush runs or a G_IO_OUT event arrives. Unknown
// ids are ignored, and a backlog above maxPending unsent bytes drops the console.
void linkServer_t::send(int client, vorn::link::frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload)
{
    auto it = clients_.find(client);
    if (it == clients_.end())
        return;
    client_t& c = *it->second;
    vorn::link::appendFrame(c.out, kind, port, payload.data(), payload.size());
    if (c.out.size() - c.outStart > maxPending)
        drop(client, "console does not keep up");
}

void linkServer_t::broadcast(vorn::link::frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload)
{
    // Ids are collected first because send can drop a client and erase it from the map being
    // walked.
    std::vector<int> ids;
    for (const auto& [id, c] : clients_)
        if (c->helloed)
            ids.push_back(id);
    for (int id : ids)
        send(id, kind, port, payload);
}

void linkServer_t::flush()
{
    // writeTo can drop a client, so ids are gathered before any write and each one is looked up
    // again.
    std::vector<int> ids;
    for (const auto& [id, c] : clients_)
        if (c->out.size() > c->outStart)
            ids.push_back(id);
    for (int id : ids)
        if (auto it = clients_.find(id); it != clients_.end())
            writeTo(*it->second);
}

void linkServer_t::writeTo(client_t& c)
{
    while (c.outStart < c.out.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE, and that error
        // reaches drop below.
        const ssize_t n = ::send(c.fd, c.out.data() + c.outStart, c.out.size() - c.outStart, MSG_NOSIGNAL);
        if (n > 0) {
            c.outStart += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // A zero return or any other error counts as a broken console; c is freed by drop, so the
        // function returns at once.
        drop(c.id, nullptr);
        return;
    }
    // Once everything is sent, the buffer is reset so outStart does not keep growing.
    if (c.outStart == c.out.size()) {
        c.out.clear();
        c.outStart = 0;
    }
    // G_IO_OUT is watched only while bytes remain, since a writable socket would otherwise wake
    // the loop continuously.
    const bool wantWrite = !c.out.empty();
    if (wantWrite != c.writeWatched) {
        // Re-arm the one watch with or without G_IO_OUT.
        g_source_remove(c.watch);
        const auto cond = GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR | (wantWrite ? G_IO_OUT : 0));
        c.watch = g_unix_fd_add(c.fd, cond, [](int fd, GIOCondition c, gpointer p) -> gboolean { return linkServer_t::onClientEvent(fd, unsigned(c), p); }, &c);
        c.writeWatched = wantWrite;
    }
}

// Removes the watch before closing the fd, then erases the entry, which destroys the client_t. A
// null why drops silently, and an unknown id does nothing.
void linkServer_t::drop(int id, const char* why)
{
    auto it = clients_.find(id);
    if (it == clients_.end())
        return;
    if (why)
        std::cerr << "vornd: console " << id << " dropped: " << why << "\n";
    client_t& c = *it->second;
    if (c.watch)
        g_source_remove(c.watch);
    ::close(c.fd);
    clients_.erase(it);
}

}
