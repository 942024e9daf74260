/*
 * Mirrors and sets the LBL device's target coordinate system: message 2 from the engine updates
 * the base's positionTargetCoordSysId, and the two slots send message 1 or message 2.
 */
#include <vorn-message-lbl1/remoteLblDevice.h>

#include <vorn-message-lbl1/deviceInfoLbl.h>
#include <vorn-message-lbl1/lblMessages.h>

namespace vorn_common_qt {

remoteLblDevice_t::remoteLblDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoLbl_t::instance(), port, parent)
{
}

remoteLblDevice_t::~remoteLblDevice_t() = default;

void remoteLblDevice_t::handleDeviceMessage(msgDecoder_t* decoder)
{
    if (!decoder || decoder->id() != lblCoordSysMsg_t::msgId)
        return;
    lblCoordSysMsg_t m;
    if (!decoder->decode(m))
        return;
    // A local grid converts to an empty coordSysId_t.
    setPositionTargetCoordSysId(m.coordSys.toCoordSysId());
}

void remoteLblDevice_t::queryTargetCoordSysId()
{
    lblQueryMsg_t m;
    sendMessage(&m);
}

bool remoteLblDevice_t::setTargetCoordSysId(const coordSysId_t& id)
{
    lblCoordSysMsg_t m;
    // A name that fromCoordSysId refuses returns before anything is sent.
    if (!lblCoordSys_t::fromCoordSysId(id, m.coordSys))
        return false;
    return sendMessage(&m);
}

}
