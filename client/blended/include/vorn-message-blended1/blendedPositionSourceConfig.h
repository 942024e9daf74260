/*
 * Configuration records of the blended device's position sources: a target record (name, surveyed
 * latitude and longitude, accuracy) and a polymorphic source record whose base adds the lever arm
 * to the port and takes its type from the concrete class. GPS, range/bearing, USBL and LBL records
 * sit below it; USBL and LBL share an acoustic base with accuracy settings. Each record saves to
 * and loads from the settings file under a key prefix and encodes to and decodes from messages.
 * Concrete records are copied through clone and made with default values by the factory.
 */
#pragma once

#include <vorn-message-blended1/blendedSourceConfig.h>
#include <vorn-message-blended1/blendedTypes.h>

#include <QByteArray>
#include <string>

namespace vorn_common_qt {

// A target of a position source, and the LBL source's transponder.
struct blendedPositionTargetConfig_t {
    // A reading for a target reaches it by this name, through the source's listedTarget and
    // targetForName.
    QByteArray name;
    double latitude = 0.0;    // radians
    double longitude = 0.0;   // radians
    float accuracy = 0.0f;    // metres

    bool operator==(const blendedPositionTargetConfig_t& o) const;
    bool operator!=(const blendedPositionTargetConfig_t& o) const { return !(*this == o); }
    void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    // True only when all four keys are present; load into a fresh record.
    bool load(const lxconfig::config_t& cfg, const std::string& prefix);
};

// The decoder must read the fields in the order the encoder writes them, or every later field of
// the message shifts.
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedPositionTargetConfig_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionTargetConfig_t& v);

// Base of the position source records. The type is fixed by the concrete
// class. Equality through the base compares port, type and offsets only.
class blendedPositionSourceConfig_t : public blendedSourceConfig_t {
public:
    // Together the three offsets are the sensor's lever arm in vessel axes; the source turns them
    // into grid axes with rotatedOffsets each cycle, and setFinalXY subtracts the result from the
    // sensor's position.
    double xOffset = 0.0;   // metres, starboard positive
    double yOffset = 0.0;   // metres, bow positive
    double zOffset = 0.0;   // metres, up positive

    virtual ~blendedPositionSourceConfig_t();
    // A heap copy of the concrete record, owned by the caller; since the base copy constructor is
    // protected and the class is abstract, this is the way to copy through a base reference.
    virtual blendedPositionSourceConfig_t* clone() const = 0;
    virtual bool operator!=(const blendedPositionSourceConfig_t& o) const;
    virtual bool operator==(const blendedPositionSourceConfig_t& o) const;
    virtual void save(lxconfig::config_t& cfg, const std::string& prefix) const;
    virtual bool load(const lxconfig::config_t& cfg, const std::string& prefix);
    // Virtual, so operator<< and operator>> on a base reference reach the concrete kind's fields.
    virtual void encode(msgEncoder_t& enc) const;
    virtual void decode(msgDecoder_t& dec);

    blendedPositionSourceType_t positionSourceType() const { return type_; }

protected:
    // Protected, so only a subclass can make a record, and the type it passes is the kind's own.
    explicit blendedPositionSourceConfig_t(blendedPositionSourceType_t type) : type_(type) {}
    blendedPositionSourceConfig_t(const blendedPositionSourceConfig_t&) = default;
    blendedPositionSourceConfig_t& operator=(const blendedPositionSourceConfig_t& o);

private:
    blendedPositionSourceType_t type_;
};

class blendedGpsSourceConfig_t : public blendedPositionSourceConfig_t {
public:
    // Both accuracies are in metres; with the defaults the high-quality one is the smaller.
    float lowQualityAccuracy = 10.0f;   // metres
    float highQualityAccuracy = 5.0f;   // metres

    blendedGpsSourceConfig_t() : blendedPositionSourceConfig_t(blendedPositionSourceGps) {}
    blendedGpsSourceConfig_t(const blendedGpsSourceConfig_t&) = default;
    blendedGpsSourceConfig_t& operator=(const blendedGpsSourceConfig_t&) = default;
    blendedPositionSourceConfig_t* clone() const override { return new blendedGpsSourceConfig_t(*this); }
    using blendedPositionSourceConfig_t::operator==;
    bool operator==(const blendedGpsSourceConfig_t& o) const;
    void save(lxconfig::config_t& cfg, const std::string& prefix) const override;
    bool load(const lxconfig::config_t& cfg, const std::string& prefix) override;
    void encode(msgEncoder_t& enc) const override;
    void decode(msgDecoder_t& dec) override;
};

// No fields and no overrides of its own, so the base methods save, load and encode the whole
// record.
class blendedRangeBearingSourceConfig_t : public blendedPositionSourceConfig_t {
public:
    blendedRangeBearingSourceConfig_t() : blendedPositionSourceConfig_t(blendedPositionSourceRangeBearing) {}
    blendedRangeBearingSourceConfig_t(const blendedRangeBearingSourceConfig_t&) = default;
    blendedRangeBearingSourceConfig_t& operator=(const blendedRangeBearingSourceConfig_t&) = default;
    blendedPositionSourceConfig_t* clone() const override { return new blendedRangeBearingSourceConfig_t(*this); }
};

class blendedAcousticSourceConfig_t : public blendedPositionSourceConfig_t {
public:
    // Reported to targets through getSlantRangeAccuracyFactor and getFallbackTargetAccuracy; a
    // target's accuracy grows with slant range by this factor, or falls back to fallbackAccuracy.
    double slantRangeAccuracyFactor = 0.02;
    double fallbackAccuracy = 5.0;   // metres

    using blendedPositionSourceConfig_t::operator==;
    bool operator==(const blendedAcousticSourceConfig_t& o) const;
    void save(lxconfig::config_t& cfg, const std::string& prefix) const override;
    bool load(const lxconfig::config_t& cfg, const std::string& prefix) override;
    void encode(msgEncoder_t& enc) const override;
    void decode(msgDecoder_t& dec) override;

protected:
    // Protected and without a clone override, so only the USBL and LBL records can be made.
    explicit blendedAcousticSourceConfig_t(blendedPositionSourceType_t type) : blendedPositionSourceConfig_t(type) {}
    blendedAcousticSourceConfig_t(const blendedAcousticSourceConfig_t&) = default;
    blendedAcousticSourceConfig_t& operator=(const blendedAcousticSourceConfig_t&) = default;
};

class blendedUsblSourceConfig_t : public blendedAcousticSourceConfig_t {
public:
    blendedUsblSourceConfig_t() : blendedAcousticSourceConfig_t(blendedPositionSourceUsbl) {}
    blendedUsblSourceConfig_t(const blendedUsblSourceConfig_t&) = default;
    blendedUsblSourceConfig_t& operator=(const blendedUsblSourceConfig_t&) = default;
    blendedPositionSourceConfig_t* clone() const override { return new blendedUsblSourceConfig_t(*this); }
};

class blendedLblSourceConfig_t : public blendedAcousticSourceConfig_t {
public:
    // The LBL source carries its transponder inside its own record; other sources get their
    // targets through addTarget requests.
    blendedPositionTargetConfig_t target;   // the one transponder

    blendedLblSourceConfig_t() : blendedAcousticSourceConfig_t(blendedPositionSourceLbl) {}
    blendedLblSourceConfig_t(const blendedLblSourceConfig_t&) = default;
    blendedLblSourceConfig_t& operator=(const blendedLblSourceConfig_t&) = default;
    blendedPositionSourceConfig_t* clone() const override { return new blendedLblSourceConfig_t(*this); }
    using blendedAcousticSourceConfig_t::operator==;
    bool operator==(const blendedLblSourceConfig_t& o) const;
    void save(lxconfig::config_t& cfg, const std::string& prefix) const override;
    bool load(const lxconfig::config_t& cfg, const std::string& prefix) override;
    void encode(msgEncoder_t& enc) const override;
    void decode(msgDecoder_t& dec) override;
};

// Makes default records by type.
class blendedPositionSourceConfigFactory_t {
public:
    // The private constructor leaves this function as the only way to reach the factory.
    static blendedPositionSourceConfigFactory_t& instance();
    // A new default record of the type (owned by the caller), or null for a
    // type outside 0 to 3.
    blendedPositionSourceConfig_t* createConfig(blendedPositionSourceType_t type) const;
    blendedPositionSourceConfig_t* createConfig(unsigned type) const
    {
        // blendedPositionSourceNone is the bound here, so a decoded value at or above it, such as
        // 4 or 255, returns null rather than being cast to an out-of-range enum value.
        return type < blendedPositionSourceNone ? createConfig(blendedPositionSourceType_t(type)) : nullptr;
    }

private:
    blendedPositionSourceConfigFactory_t() = default;
};

// Every number of the record is finite (a request with one that is not is
// not sent).
bool isFinite(const blendedPositionTargetConfig_t& config);
bool isFinite(const blendedPositionSourceConfig_t& config);

// Through the base: the concrete record's own encoding (the type travels outside).
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedPositionSourceConfig_t& v);
// The type is not read here, so the caller must first make the right concrete record (for example
// through the factory, from the type decoded separately) and then decode into it.
msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionSourceConfig_t& v);
}
