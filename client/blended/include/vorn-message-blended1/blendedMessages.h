#pragma once

#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/blendedSourceConfig.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <vorn-common-qt1/msg.h>

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace vorn_common_qt {

// The thirty device messages of the blended device. Each message lists its
// body fields once, in wire order, in fields(); encoding and decoding follow
// that list. A body that does not decode whole leaves the message as it was.
template <class D, uint32_t Id>
class blendedMessage_t : public msg_t {
public:
    static constexpr uint32_t msgId = Id;
    blendedMessage_t() : msg_t(deviceMessageCategory, Id) {}
    void encodeContents(msgEncoder_t& enc) const override
    {
        const_cast<D&>(static_cast<const D&>(*this)).fields([&](auto& f) { enc << f; });
    }
    void decodeContents(msgDecoder_t& dec) override
    {
        D tmp(static_cast<const D&>(*this));
        tmp.fields([&](auto& f) { dec >> f; });
        if (dec.ok())
            static_cast<D&>(*this) = tmp;
    }
};

msgEncoder_t& operator<<(msgEncoder_t& enc, const std::set<blendedInputId_t>& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, std::set<blendedInputId_t>& v);
msgEncoder_t& operator<<(msgEncoder_t& enc, const std::vector<blendedPositionTargetConfig_t>& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, std::vector<blendedPositionTargetConfig_t>& v);

#define VORN_CQT_BLENDED_MSG(name, id)                                         \
    struct name : blendedMessage_t<name, id> {                                 \
        name() = default;                                                      \
        explicit name(msgDecoder_t& dec) { dec.decode(*this); }
#define VORN_CQT_BLENDED_FIELDS(...)                                           \
    template <class F> void fields(F&& f) { blendedEachField(f, __VA_ARGS__); }

template <class F, class... T>
void blendedEachField(F& f, T&... fields) { (f(fields), ...); }

VORN_CQT_BLENDED_MSG(blendedQueryMsg_t, 1)
    uint8_t queryId = 0;   // 0 everything, 2 the update rate, 19 the forbidden inputs
    VORN_CQT_BLENDED_FIELDS(queryId)
};
VORN_CQT_BLENDED_MSG(blendedUpdateRateMsg_t, 2)
    double rate = 0.0;   // Hz
    VORN_CQT_BLENDED_FIELDS(rate)
};
VORN_CQT_BLENDED_MSG(blendedStatusMsg_t, 3)
    blendedStatus_t status;
    VORN_CQT_BLENDED_FIELDS(status)
};

// One source input or blended result: data time, source port, value.
#define VORN_CQT_BLENDED_VALUE_MSG(name, id, type)                             \
    VORN_CQT_BLENDED_MSG(name, id)                                             \
        double time = 0.0;                                                     \
        uint8_t port = 255;                                                    \
        type value = 0;                                                        \
        VORN_CQT_BLENDED_FIELDS(time, port, value)                             \
    };
VORN_CQT_BLENDED_VALUE_MSG(blendedRollMsg_t, 4, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedPitchMsg_t, 5, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedHeaveMsg_t, 6, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedHeadingMsg_t, 7, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedCourseMsg_t, 8, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedSpeedMsg_t, 9, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedHdopMsg_t, 11, float)
VORN_CQT_BLENDED_VALUE_MSG(blendedHeightMsg_t, 13, double)
#undef VORN_CQT_BLENDED_VALUE_MSG

VORN_CQT_BLENDED_MSG(blendedPositionMsg_t, 10)
    double time = 0.0;
    uint8_t port = 255;
    double latitude = 0.0;
    double longitude = 0.0;
    VORN_CQT_BLENDED_FIELDS(time, port, latitude, longitude)
};
VORN_CQT_BLENDED_MSG(blendedFixModeMsg_t, 12)
    double time = 0.0;
    uint8_t port = 255;
    uint8_t mode = 0;
    VORN_CQT_BLENDED_FIELDS(time, port, mode)
};

// Target inputs: data time, source port, target name, then the values.
#define VORN_CQT_BLENDED_TARGET_MSG(name, id, a, b)                            \
    VORN_CQT_BLENDED_MSG(name, id)                                             \
        double time = 0.0;                                                     \
        uint8_t port = 255;                                                    \
        QByteArray target;                                                     \
        double a = 0.0;                                                        \
        double b = 0.0;                                                        \
        VORN_CQT_BLENDED_FIELDS(time, port, target, a, b)                      \
    };
VORN_CQT_BLENDED_TARGET_MSG(blendedRangeBearingMsg_t, 14, range, bearing)
VORN_CQT_BLENDED_TARGET_MSG(blendedVesselOffsetsMsg_t, 15, starboardOffset, forwardOffset)
VORN_CQT_BLENDED_TARGET_MSG(blendedCardinalOffsetsMsg_t, 16, northOffset, eastOffset)
#undef VORN_CQT_BLENDED_TARGET_MSG

VORN_CQT_BLENDED_MSG(blendedTargetAccuracyMsg_t, 17)
    double time = 0.0;
    uint8_t port = 255;
    QByteArray target;
    double accuracy = 0.0;
    VORN_CQT_BLENDED_FIELDS(time, port, target, accuracy)
};
VORN_CQT_BLENDED_MSG(blendedTargetDepthMsg_t, 18)
    double time = 0.0;
    uint8_t port = 255;
    QByteArray target;
    double depth = 0.0;
    VORN_CQT_BLENDED_FIELDS(time, port, target, depth)
};
VORN_CQT_BLENDED_MSG(blendedInputForbidMsg_t, 19)
    blendedSolutionId_t solution = blendedSolutionRoll;
    std::set<blendedInputId_t> inputs;
    VORN_CQT_BLENDED_FIELDS(solution, inputs)
};
VORN_CQT_BLENDED_MSG(blendedResetSourcesMsg_t, 20)
    template <class F> void fields(F&&) {}
};
VORN_CQT_BLENDED_MSG(blendedRemoveSourceMsg_t, 21)
    blendedSourceType_t kind = blendedSourceAttitude;
    uint32_t sourceId = 0;
    VORN_CQT_BLENDED_FIELDS(kind, sourceId)
};
VORN_CQT_BLENDED_MSG(blendedCreateAttitudeSourceMsg_t, 22)
    blendedAttitudeSourceConfig_t config;
    VORN_CQT_BLENDED_FIELDS(config)
};
VORN_CQT_BLENDED_MSG(blendedAttitudeSourceConfigMsg_t, 23)
    uint32_t sourceId = 0;
    blendedAttitudeSourceConfig_t config;
    VORN_CQT_BLENDED_FIELDS(sourceId, config)
};
VORN_CQT_BLENDED_MSG(blendedCreateHeadingSourceMsg_t, 24)
    blendedHeadingSourceConfig_t config;
    VORN_CQT_BLENDED_FIELDS(config)
};
VORN_CQT_BLENDED_MSG(blendedHeadingSourceConfigMsg_t, 25)
    uint32_t sourceId = 0;
    blendedHeadingSourceConfig_t config;
    VORN_CQT_BLENDED_FIELDS(sourceId, config)
};
VORN_CQT_BLENDED_MSG(blendedCreatePositionTargetMsg_t, 28)
    uint32_t sourceId = 0;
    blendedPositionTargetConfig_t config;
    VORN_CQT_BLENDED_FIELDS(sourceId, config)
};
VORN_CQT_BLENDED_MSG(blendedPositionTargetConfigMsg_t, 29)
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    blendedPositionTargetConfig_t config;
    VORN_CQT_BLENDED_FIELDS(sourceId, targetId, config)
};
VORN_CQT_BLENDED_MSG(blendedRemovePositionTargetMsg_t, 30)
    uint32_t sourceId = 0;
    uint32_t targetId = 0;
    VORN_CQT_BLENDED_FIELDS(sourceId, targetId)
};
#undef VORN_CQT_BLENDED_MSG
#undef VORN_CQT_BLENDED_FIELDS

// A position configuration held by an owned pointer: the type byte travels
// in front of it and the reader makes the record of that type. A type byte
// outside 0 to 3 makes the body malformed, so the message is dropped.
class blendedOwnedPositionConfig_t {
public:
    blendedOwnedPositionConfig_t() = default;
    blendedOwnedPositionConfig_t(const blendedOwnedPositionConfig_t& o) : p_(o.p_ ? o.p_->clone() : nullptr) {}
    blendedOwnedPositionConfig_t& operator=(const blendedOwnedPositionConfig_t& o);
    blendedPositionSourceConfig_t* get() const { return p_.get(); }
    void reset(blendedPositionSourceConfig_t* p) { p_.reset(p); }

private:
    std::unique_ptr<blendedPositionSourceConfig_t> p_;
};
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedOwnedPositionConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedOwnedPositionConfig_t& v);

class blendedCreatePositionSourceMsg_t : public blendedMessage_t<blendedCreatePositionSourceMsg_t, 26> {
public:
    blendedCreatePositionSourceMsg_t() = default;
    explicit blendedCreatePositionSourceMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    // Null by default; setConfig destroys the held record and takes the given one.
    blendedPositionSourceConfig_t* config() const { return config_.get(); }
    void setConfig(blendedPositionSourceConfig_t* c) { config_.reset(c); }
    std::vector<blendedPositionTargetConfig_t> targets;
    template <class F> void fields(F&& f) { f(config_); f(targets); }

private:
    blendedOwnedPositionConfig_t config_;
};

class blendedPositionSourceConfigMsg_t : public blendedMessage_t<blendedPositionSourceConfigMsg_t, 27> {
public:
    blendedPositionSourceConfigMsg_t() = default;
    explicit blendedPositionSourceConfigMsg_t(msgDecoder_t& dec) { dec.decode(*this); }
    uint32_t sourceId = 0;
    blendedPositionSourceConfig_t* config() const { return config_.get(); }
    void setConfig(blendedPositionSourceConfig_t* c) { config_.reset(c); }
    template <class F> void fields(F&& f) { f(sourceId); f(config_); }

private:
    blendedOwnedPositionConfig_t config_;
};

// A new message of the id held by the decoder, decoded; null for an id this
// protocol does not have or a body that does not decode.
msg_t* decodeBlendedMessage(msgDecoder_t& dec);
}
