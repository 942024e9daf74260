/*
 * Reads a serial device as a raw byte stream. start rejects unsupported baud rates, then open
 * configures the line and hands the descriptor to watch. A failed open is passed to closeAndRetry
 * instead of failing start.
 */
#include <vornd/serialInput.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace vornd {
namespace {
// Only these standard rates are supported; any other returns B0, which start treats as
// unsupported.
speed_t speedCode(uint32_t baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}
}

serialInput_t::serialInput_t(std::string device, uint32_t baud, sink_t sink)
    : fdInput_t(std::move(sink)), device_(std::move(device)), baud_(baud)
{
}

bool serialInput_t::start(std::string& error)
{
    if (speedCode(baud_) == B0) {
        error = device_ + ": unsupported baud rate " + std::to_string(baud_);
        return false;
    }
    // A device that is not plugged in yet is waited for.
    std::string why;
    if (!open(why))
        closeAndRetry(why.c_str());
    return true;
}

bool serialInput_t::open(std::string& error)
{
    const int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = device_ + ": " + std::strerror(errno);
        return false;
    }
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        // Raw mode with the receiver on and modem lines ignored, one stop bit, no parity and no
        // hardware flow control; if the attributes cannot be read, the port is used as it is.
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
        cfsetispeed(&tio, speedCode(baud_));
        cfsetospeed(&tio, speedCode(baud_));
        tcsetattr(fd, TCSANOW, &tio);
    }
    watch(fd);
    return true;
}

}
