#pragma once

#include <vorn/msg.h>

#include <cstdint>

namespace vorn {

enum em_attitude_input_type_t : uint8_t { em_attitude_input_type_none = 0, em_attitude_input_type_status = 2 };

// Message 1 (console): what the console asks for; 2 is the status.
class em_attitude_input_query_t : public msg_t {
public:
    static constexpr uint32_t msgId = 1;
    em_attitude_input_query_t();
    explicit em_attitude_input_query_t(msg_decoder_t& dec);
    em_attitude_input_query_t(const em_attitude_input_query_t&) = default;
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;
    em_attitude_input_type_t queried = em_attitude_input_type_none;
};

// Message 2 (engine): time of the latest datagram (0 before the first),
// sensor status code and accuracy.
class em_attitude_input_status_t : public msg_t {
public:
    static constexpr uint32_t msgId = 2;
    em_attitude_input_status_t();
    explicit em_attitude_input_status_t(msg_decoder_t& dec);
    em_attitude_input_status_t(const em_attitude_input_status_t&) = default;
    em_attitude_input_status_t& operator=(const em_attitude_input_status_t&) = default;
    void encodeContents(msg_encoder_t& enc) const override;
    void decodeContents(msg_decoder_t& dec) override;

    double time = 0;
    uint8_t statusCode = 0;
    uint8_t accuracy = 0;
};
}
