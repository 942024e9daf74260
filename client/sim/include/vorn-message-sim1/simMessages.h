#pragma once
// The three device messages of the engine's simulator device, console side:
//   1 query (to the engine): u8 queried item, 2 for the configuration
//   2 configuration (both ways): a simConfig_t
//   3 control (to the engine): u8 kind (1 heading change, 2 speed change), f64 change
// A body that does not decode whole leaves the message as it was.

#include <vorn-message-sim1/simConfig.h>

#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <vorn-codec/fieldMessage.h>

#include <cstdint>

namespace vorn_common_qt {

template <class D, uint32_t Id>
using simMessage_t = vorn::codec::fieldMessage_t<msg_t, msgEncoder_t, msgDecoder_t, D, Id>;

struct simQueryMsg_t : simMessage_t<simQueryMsg_t, 1> {
    static constexpr uint8_t queryConfig = 2;
    simQueryMsg_t() = default;
    explicit simQueryMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint8_t queried = queryConfig;
    template <class F> void fields(F&& f) { f(queried); }
};

struct simConfigMsg_t : simMessage_t<simConfigMsg_t, 2> {
    simConfigMsg_t() = default;
    explicit simConfigMsg_t(const simConfig_t& c) : config(c) {}
    explicit simConfigMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    simConfig_t config;
    template <class F> void fields(F&& f) { f(config); }
};

struct simControlMsg_t : simMessage_t<simControlMsg_t, 3> {
    enum kind_t : uint8_t { headingChange = 1, speedChange = 2 };
    simControlMsg_t() = default;
    simControlMsg_t(kind_t k, double c) : kind(k), change(c) {}
    explicit simControlMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint8_t kind = headingChange;
    double change = 0;
    template <class F> void fields(F&& f) { f(kind); f(change); }
};

}
