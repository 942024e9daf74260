#pragma once

#include <vorn-decode/windStatus.h>
#include <vorn-decode/windStatusConfig.h>

#include <vorn/msg.h>

namespace vorn::wind {

// Message 1 (console): the wind statistics the console computed.
class statusMsg_t : public msg_t {
public:
    static constexpr uint32_t msgId = 1;
    statusMsg_t();
    explicit statusMsg_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    windStatus_t status;
};

// Message 2 (both ways): how the statistics are computed.
class statusConfigMsg_t : public msg_t {
public:
    static constexpr uint32_t msgId = 2;
    statusConfigMsg_t();
    explicit statusConfigMsg_t(msg_decoder_t& dec);
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    windStatusConfig_t config;
};
}
