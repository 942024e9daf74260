/*
 * Builds the byte reader a port entry asks for and funnels what readers receive through deliver,
 * which stamps each chunk with the time it arrived.
 */
#include <vornd/input.h>

#include <vornd/replayInput.h>
#include <vornd/serialInput.h>
#include <vornd/socketInput.h>

#include <vorn/timestamp.h>

namespace vornd {

input_t::~input_t() = default;

void input_t::deliver(const uint8_t* bytes, size_t size)
{
    // Empty chunks and readers without a sink are skipped, so the sink never gets a zero-length
    // call.
    if (sink_ && size)
        sink_(vorn::dataTimestamp(), bytes, size);
}

std::unique_ptr<input_t> input_t::create(const portEntry_t& e, uint32_t defaultBaud, sink_t sink)
{
    switch (e.input) {
    case inputReplay:
        return std::make_unique<replayInput_t>(e.file, e.interval, e.loop, std::move(sink));
    case inputTcp:
        return std::make_unique<tcpInput_t>(e.host, e.netPort, std::move(sink));
    case inputUdp:
        return std::make_unique<udpInput_t>(e.netPort, std::move(sink));
    case inputSerial:
        // A port baud of 0 falls back to defaultBaud.
        return std::make_unique<serialInput_t>(e.device, e.baud ? e.baud : defaultBaud, std::move(sink));
    case inputNone:
        break;
    }
    return nullptr;
}

}
