#pragma once

#include <vorn-decode/coordSysId.h>

#include <vorn/msg.h>

#include <cstdint>

namespace vorn::lbl {

// Keys of the reception-time table of the LBL and USBL devices.
enum rawMsgType_t : uint32_t { rawAtsAscii = 0, rawPositionSentence = 1, rawOtherSentence = 2 };

// Message 1 (console): a query; its byte is not read by the engine.
class queryMsg_t : public msg_t {
public:
    static constexpr uint32_t msgId = 1;
    queryMsg_t();
    explicit queryMsg_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    uint8_t queried = 0;
};

// Message 2 (both ways): the grid of the LBL system's north and east offsets.
class coordSysIdMsg_t : public msg_t {
public:
    static constexpr uint32_t msgId = 2;
    coordSysIdMsg_t();
    explicit coordSysIdMsg_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    coordSysId_t coordSys;
};
}
