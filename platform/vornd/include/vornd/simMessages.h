#pragma once
// The engine's side of the simulator device's messages: the configuration
// record and messages 1 (query), 2 (configuration, both ways) and 3 (a
// heading or speed change). The console library builds the same bytes.

#include <vorn/msg.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lxconfig { class LXConfig; }

namespace vornd {

enum simMode_t : uint8_t { simRandom = 0, simVessel = 1 };

struct simTarget_t {
    uint32_t number = 0;
    double latitude = 0, longitude = 0;   // radians
    std::string description;              // UTF-8; on the wire at most vorn::codec::maxDescriptionBytes
};

struct simConfig_t {
    double latitude = 0.48869219055841229;    // 28 degrees N
    double longitude = -1.5882496193148399;   // 91 degrees W
    simMode_t mode = simRandom;
    float initialHeading = 0;                 // radians
    uint32_t headingChangeInterval = 5;       // seconds
    float maxHeadingChange = 0.034906585f;    // radians
    float initialSpeed = 1.03f;               // metres per second
    uint32_t speedChangeInterval = 5;         // seconds
    float maxSpeedChange = 0.05f;             // metres per second
    double statsMin = 0.1, statsMax = 0.5;
    std::vector<simTarget_t> targets;

    void save(lxconfig::LXConfig& cfg) const;
    void load(const lxconfig::LXConfig& cfg);
};

class simQueryMsg_t : public vorn::msg_t {
public:
    static constexpr uint32_t msgId = 1;
    simQueryMsg_t() : msg_t(vorn::msg_category_device, msgId) {}
    void encodeContents(vorn::msg_encoder_t& enc) const override;
    void decodeContents(vorn::msg_decoder_t& dec) override;
    uint8_t item = 2;
};

class simConfigMsg_t : public vorn::msg_t {
public:
    static constexpr uint32_t msgId = 2;
    simConfigMsg_t() : msg_t(vorn::msg_category_device, msgId) {}
    void encodeContents(vorn::msg_encoder_t& enc) const override;
    void decodeContents(vorn::msg_decoder_t& dec) override;
    simConfig_t config;
};

class simControlMsg_t : public vorn::msg_t {
public:
    static constexpr uint32_t msgId = 3;
    enum kind_t : uint8_t { headingChange = 1, speedChange = 2 };
    simControlMsg_t() : msg_t(vorn::msg_category_device, msgId) {}
    void encodeContents(vorn::msg_encoder_t& enc) const override;
    void decodeContents(vorn::msg_decoder_t& dec) override;
    uint8_t kind = headingChange;
    double change = 0;
};

}
