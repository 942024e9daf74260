#pragma once
// The two device messages of the LBL device, console side. The engine's
// classes (lbl_protocol) list the same fields through the same codec template
// and are pinned by the same golden bytes.

#include <vorn-message-lbl1/lblCoordSys.h>

#include <vorn-common-qt1/msg.h>

#include <vorn-codec/fieldMessage.h>

namespace vorn_common_qt {

template <class D, uint32_t Id>
using lblMessage_t = vorn::codec::fieldMessage_t<msg_t, msgEncoder_t, msgDecoder_t, D, Id>;

// Message 1 (to the engine): a query; the engine answers with message 2.
struct lblQueryMsg_t : lblMessage_t<lblQueryMsg_t, 1> {
    static constexpr uint8_t queryCoordSys = 2;
    lblQueryMsg_t() = default;
    explicit lblQueryMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint8_t queried = queryCoordSys;
    template <class F> void fields(F&& f) { f(queried); }
};

// Message 2 (both ways): the target coordinate system.
struct lblCoordSysMsg_t : lblMessage_t<lblCoordSysMsg_t, 2> {
    lblCoordSysMsg_t() = default;
    explicit lblCoordSysMsg_t(const lblCoordSys_t& c) : coordSys(c) {}
    explicit lblCoordSysMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    lblCoordSys_t coordSys;
    template <class F> void fields(F&& f) { f(coordSys); }
};

}
