#pragma once

#include <blended_protocol/positionSourceConfig.h>
#include <blended_protocol/sourceConfig.h>
#include <blended_protocol/status.h>

#include <vorn/msg.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorn::blended {

// The thirty device messages of the blended device. Each message lists its
// body fields once, in wire order, in fields(); encoding and decoding follow
// that list. A body that does not decode whole leaves the message as it was.
template <class D, uint32_t Id>
class message_t : public msg_t {
public:
    static constexpr uint32_t msgId = Id;
    message_t() : msg_t(msg_category_device, Id, 255) {}
    void encodeContents(msg_encoder_t& enc) const override
    {
        const_cast<D&>(static_cast<const D&>(*this)).fields([&](auto& f) { enc << f; });
    }
    void decodeContents(msg_decoder_t& dec) override
    {
        D tmp(static_cast<const D&>(*this));
        tmp.fields([&](auto& f) { dec >> f; });
        if (dec.ok())
            static_cast<D&>(*this) = tmp;
    }
};

msg_encoder_t& operator<<(msg_encoder_t& enc, const std::set<inputId_t>& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, std::set<inputId_t>& v);
msg_encoder_t& operator<<(msg_encoder_t& enc, const std::vector<positionTargetConfig_t>& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, std::vector<positionTargetConfig_t>& v);

#define VORN_BLENDED_MSG(name, id)                                             \
    struct name : message_t<name, id> {                                        \
        name() = default;                                                      \
        explicit name(msg_decoder_t& dec) { dec.decode(*this); }
#define VORN_BLENDED_FIELDS(...)                                               \
    template <class F> void fields(F&& f) { forEachField(f, __VA_ARGS__); }

template <class F, class... T>
void forEachField(F& f, T&... fields) { (f(fields), ...); }

VORN_BLENDED_MSG(queryMsg_t, 1)
    uint8_t queryId = 0;   // 0 everything, 2 the update rate, 19 the forbidden inputs
    VORN_BLENDED_FIELDS(queryId)
};
VORN_BLENDED_MSG(updateRateMsg_t, 2)
    double rate = 0.0;   // Hz
    VORN_BLENDED_FIELDS(rate)
};
VORN_BLENDED_MSG(statusMsg_t, 3)
    deviceStatus_t status;
    VORN_BLENDED_FIELDS(status)
};

// One source input or blended result: data time, source port, value.
#define VORN_BLENDED_VALUE_MSG(name, id, type)                                 \
    VORN_BLENDED_MSG(name, id)                                                 \
        double time = 0.0;                                                     \
        uint8_t port = 255;                                                    \
        type value = 0;                                                        \
        VORN_BLENDED_FIELDS(time, port, value)                                 \
    };
VORN_BLENDED_VALUE_MSG(rollMsg_t, 4, float)
VORN_BLENDED_VALUE_MSG(pitchMsg_t, 5, float)
VORN_BLENDED_VALUE_MSG(heaveMsg_t, 6, float)
VORN_BLENDED_VALUE_MSG(headingMsg_t, 7, float)
VORN_BLENDED_VALUE_MSG(courseMsg_t, 8, float)
VORN_BLENDED_VALUE_MSG(speedMsg_t, 9, float)
VORN_BLENDED_VALUE_MSG(hdopMsg_t, 11, float)
VORN_BLENDED_VALUE_MSG(heightMsg_t, 13, double)
#undef VORN_BLENDED_VALUE_MSG

VORN_BLENDED_MSG(positionMsg_t, 10)
    double time = 0.0;
    uint8_t port = 255;
    double latitude = 0.0;
    double longitude = 0.0;
    VORN_BLENDED_FIELDS(time, port, latitude, longitude)
};
VORN_BLENDED_MSG(fixModeMsg_t, 12)
    double time = 0.0;
    uint8_t port = 255;
    uint8_t mode = 0;
    VORN_BLENDED_FIELDS(time, port, mode)
};

// Target inputs: data time, source port, target name, then the values.
#define VORN_BLENDED_TARGET_MSG(name, id, a, b)                                \
    VORN_BLENDED_MSG(name, id)                                                 \
        double time = 0.0;                                                     \
        uint8_t port = 255;                                                    \
        std::string target;                                                    \
        double a = 0.0;                                                        \
        double b = 0.0;                                                        \
        VORN_BLENDED_FIELDS(time, port, target, a, b)                          \
    };
VORN_BLENDED_TARGET_MSG(rangeBearingMsg_t, 14, range, bearing)
VORN_BLENDED_TARGET_MSG(vesselOffsetsMsg_t, 15, starboardOffset, forwardOffset)
VORN_BLENDED_TARGET_MSG(cardinalOffsetsMsg_t, 16, northOffset, eastOffset)
#undef VORN_BLENDED_TARGET_MSG

VORN_BLENDED_MSG(targetAccuracyMsg_t, 17)
    double time = 0.0;
    uint8_t port = 255;
    std::string target;
    double accuracy = 0.0;
    VORN_BLENDED_FIELDS(time, port, target, accuracy)
};
VORN_BLENDED_MSG(targetDepthMsg_t, 18)
    double time = 0.0;
    uint8_t port = 255;
    std::string target;
    double depth = 0.0;
    VORN_BLENDED_FIELDS(time, port, target, depth)
};
VORN_BLENDED_MSG(inputForbidMsg_t, 19)
    solutionId_t solution = solutionRoll;
    std::set<inputId_t> inputs;
    VORN_BLENDED_FIELDS(solution, inputs)
};
VORN_BLENDED_MSG(resetSourcesMsg_t, 20)
    template <class F> void fields(F&&) {}
};
VORN_BLENDED_MSG(removeSourceMsg_t, 21)
    sourceType_t kind = sourceAttitude;
    uint32_t sourceId = 0;
    VORN_BLENDED_FIELDS(kind, sourceId)
};
VORN_BLENDED_MSG(createAttitudeSourceMsg_t, 22)
    attitudeSourceConfig_t config;
    VORN_BLENDED_FIELDS(config)
};
VORN_BLENDED_MSG(attitudeSourceConfigMsg_t, 23)
    uint32_t sourceId = 0;
    attitudeSourceConfig_t config;
    VORN_BLENDED_FIELDS(sourceId, config)
};
VORN_BLENDED_MSG(createHeadingSourceMsg_t, 24)
    headingSourceConfig_t config;
    VORN_BLENDED_FIELDS(config)
};
VORN_BLENDED_MSG(headingSourceConfigMsg_t, 25)
    uint32_t sourceId = 0;
    headingSourceConfig_t config;
    VORN_BLENDED_FIELDS(sourceId, config)
};
VORN_BLENDED_MSG(createPositionTargetMsg_t, 28)
    uint32_t sourceId = 0;
    positionTargetConfig_t config;
    VORN_BLENDED_FIELDS(sourceId, config)
};
VORN_BLENDED_MSG(positionTargetConfigMsg_t, 29)
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    positionTargetConfig_t config;
    VORN_BLENDED_FIELDS(sourceId, targetId, config)
};
VORN_BLENDED_MSG(removePositionTargetMsg_t, 30)
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    VORN_BLENDED_FIELDS(sourceId, targetId)
};
#undef VORN_BLENDED_MSG
#undef VORN_BLENDED_FIELDS

// A position configuration held by an owned pointer: the type byte travels
// in front of it and the reader makes the record of that type. A type byte
// outside 0 to 3 makes the body malformed, so the message is dropped.
class ownedPositionConfig_t {
public:
    ownedPositionConfig_t() = default;
    ownedPositionConfig_t(const ownedPositionConfig_t& o) : p_(o.p_ ? o.p_->clone() : nullptr) {}
    ownedPositionConfig_t& operator=(const ownedPositionConfig_t& o);
    positionSourceConfig_t* get() const { return p_.get(); }
    void reset(positionSourceConfig_t* p) { p_.reset(p); }

private:
    std::unique_ptr<positionSourceConfig_t> p_;
};
msg_encoder_t& operator<<(msg_encoder_t& enc, const ownedPositionConfig_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, ownedPositionConfig_t& v);

class createPositionSourceMsg_t : public message_t<createPositionSourceMsg_t, 26> {
public:
    createPositionSourceMsg_t() = default;
    explicit createPositionSourceMsg_t(msg_decoder_t& dec) { dec.decode(*this); }
    // Null by default; setConfig destroys the held record and takes the given one.
    positionSourceConfig_t* config() const { return config_.get(); }
    void setConfig(positionSourceConfig_t* c) { config_.reset(c); }
    std::vector<positionTargetConfig_t> targets;
    template <class F> void fields(F&& f) { f(config_); f(targets); }

private:
    ownedPositionConfig_t config_;
};

class positionSourceConfigMsg_t : public message_t<positionSourceConfigMsg_t, 27> {
public:
    positionSourceConfigMsg_t() = default;
    explicit positionSourceConfigMsg_t(msg_decoder_t& dec) { dec.decode(*this); }
    uint32_t sourceId = 0;
    positionSourceConfig_t* config() const { return config_.get(); }
    void setConfig(positionSourceConfig_t* c) { config_.reset(c); }
    template <class F> void fields(F&& f) { f(sourceId); f(config_); }

private:
    ownedPositionConfig_t config_;
};

// A new message of the id held by the decoder, decoded; null for an id this
// protocol does not have or a body that does not decode.
msg_t* decodeMessage(msg_decoder_t& dec);
}
