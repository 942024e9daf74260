#pragma once
// linkServer_t: the engine end of the console link. It listens on a local
// stream socket that only the engine's user can reach (the folder mode 0700,
// the socket mode 0600, and every peer's user id checked), cuts what each
// console sends into frames and hands hello frames and device messages to
// the host; it sends the host's frames to every console that said hello.
// Runs on the host's GLib main loop; no threads.
// Failure rule: a console that sends a malformed frame, or cannot take what
// is sent to it (more than maxPending bytes waiting), is dropped; nothing
// else changes.

#include <vorn-codec/linkFrame.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vornd {

class linkServer_t {
public:
    static constexpr size_t maxPending = size_t(64) << 20;

    struct handlers_t {
        std::function<void(int client)> hello;
        // A device message for the device on a port; false when it is not
        // one (the console is then dropped).
        std::function<bool(uint8_t port, const std::vector<uint8_t>& message)> deviceMessage;
    };

    explicit linkServer_t(handlers_t handlers);
    ~linkServer_t();
    linkServer_t(const linkServer_t&) = delete;
    linkServer_t& operator=(const linkServer_t&) = delete;

    // Creates the folder (0700) when missing, refuses one that other users
    // can enter or that belongs to someone else, refuses a socket a running
    // engine answers on, replaces a stale one and listens. False with the
    // reason otherwise.
    bool listen(const std::string& path, std::string& error);
    const std::string& path() const { return path_; }

    // Queues a frame for every console that said hello, or for one console.
    void broadcast(vorn::link::frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload);
    void send(int client, vorn::link::frameKind_t kind, uint8_t port, const std::vector<uint8_t>& payload);
    // Writes what is queued as far as the sockets take it now.
    void flush();

    size_t consoleCount() const { return clients_.size(); }

private:
    struct client_t;
    static int onAccept(int fd, unsigned condition, void* self);
    static int onClientEvent(int fd, unsigned condition, void* client);
    void readFrom(client_t& c);
    void writeTo(client_t& c);
    void drop(int id, const char* why);

    handlers_t handlers_;
    std::string path_;
    int listenFd_ = -1;
    unsigned acceptWatch_ = 0;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<client_t>> clients_;
};

}
