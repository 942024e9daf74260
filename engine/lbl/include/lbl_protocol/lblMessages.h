#pragma once
// The two device messages of the LBL device, engine side. The console's
// classes (vorn-message-lbl1) list the same fields through the same codec
// template and are pinned by the same golden bytes. A body that does not
// decode whole leaves the message as it was.

#include <vorn-decode/coordSysId.h>

#include <vorn/msg.h>
#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <vorn-codec/fieldMessage.h>

#include <cstdint>

namespace vorn::lbl {

// Keys of the reception-time table of the LBL and USBL devices.
enum rawMsgType_t : uint32_t { rawAtsAscii = 0, rawPositionSentence = 1, rawOtherSentence = 2 };

template <class D, uint32_t Id>
using lblMessage_t = codec::fieldMessage_t<msg_t, msg_encoder_t, msg_decoder_t, D, Id>;

// Message 1 (console): a query; its byte is not read by the engine.
struct queryMsg_t : lblMessage_t<queryMsg_t, 1> {
    queryMsg_t() = default;
    explicit queryMsg_t(msg_decoder_t& dec) { dec.decode(*this); }
    uint8_t queried = 0;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): the grid of the LBL system's north and east offsets.
struct coordSysIdMsg_t : lblMessage_t<coordSysIdMsg_t, 2> {
    coordSysIdMsg_t() = default;
    explicit coordSysIdMsg_t(msg_decoder_t& dec) { dec.decode(*this); }
    coordSysId_t coordSys;
    template <class F> void fields(F&& f) { f(coordSys); }
};
}
