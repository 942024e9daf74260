#pragma once
// serialInput_t: a sensor on a serial line, read raw (8 data bits, no parity,
// one stop bit) at the configured baud rate.

#include <vornd/socketInput.h>

namespace vornd {

class serialInput_t : public fdInput_t {
public:
    serialInput_t(std::string device, uint32_t baud, sink_t sink);
    bool start(std::string& error) override;

protected:
    bool open(std::string& error) override;

private:
    std::string device_;
    uint32_t baud_;
};

}
