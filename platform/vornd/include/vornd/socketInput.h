#pragma once
// tcpInput_t and udpInput_t: a sensor that talks over the machine's own
// network interface. The TCP input connects to the sensor's server on a
// loopback address and reconnects when the connection drops; the UDP input
// takes the datagrams sent to a port on 127.0.0.1.

#include <vornd/input.h>

namespace vornd {

// Shared by the inputs that read a file descriptor: the GLib watch, and
// closing the descriptor with it.
class fdInput_t : public input_t {
public:
    ~fdInput_t() override;

protected:
    using input_t::input_t;
    // Starts watching fd (owned from now on) for input.
    void watch(int fd);
    // Closes the descriptor and schedules open() again after the retry period.
    void closeAndRetry(const char* why);
    // Opens the source; false with errno-style reason when it cannot now.
    virtual bool open(std::string& error) = 0;
    int fd() const { return fd_; }

private:
    static int onReadable(int fd, unsigned condition, void* self);
    static int onRetry(void* self);
    int fd_ = -1;
    unsigned watch_ = 0;
    unsigned retry_ = 0;
    bool reported_ = false;
};

class tcpInput_t : public fdInput_t {
public:
    tcpInput_t(std::string host, uint16_t port, sink_t sink);
    bool start(std::string& error) override;

protected:
    bool open(std::string& error) override;

private:
    std::string host_;
    uint16_t port_;
};

class udpInput_t : public fdInput_t {
public:
    udpInput_t(uint16_t port, sink_t sink);
    bool start(std::string& error) override;

protected:
    bool open(std::string& error) override;

private:
    uint16_t port_;
};

}
