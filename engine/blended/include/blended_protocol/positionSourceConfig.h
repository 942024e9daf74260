/*
 * Declares the configuration records of the blended device's position sources. A polymorphic base
 * holds x, y and z offsets and a type fixed at construction. Concrete records cover GPS,
 * range/bearing, USBL and LBL, and a factory makes a default record from a type number. Records
 * are coded through the base's virtual encode and decode with the type sent separately, and are
 * copied through clone so an owner can hold one by base pointer. The USBL and LBL records share
 * the acoustic accuracy settings, and LBL adds its one transponder as a target record.
 */
#pragma once

#include <blended_protocol/sourceConfig.h>
#include <blended_protocol/types.h>

#include <string>

namespace vorn::blended {

// A target of a position source, and the LBL source's transponder.
struct positionTargetConfig_t {
    std::string name;
    double latitude = 0.0;    // radians
    double longitude = 0.0;   // radians
    float accuracy = 0.0f;    // metres

    bool operator==(const positionTargetConfig_t& o) const;
    bool operator!=(const positionTargetConfig_t& o) const { return !(*this == o); }
    void save(LXConfig& cfg, const std::string& prefix) const;
    // True only when all four keys are present; load into a fresh record.
    bool load(const LXConfig& cfg, const std::string& prefix);
};

msg_encoder_t& operator<<(msg_encoder_t& enc, const positionTargetConfig_t& v);
msg_decoder_t& operator>>(msg_decoder_t& dec, positionTargetConfig_t& v);

// Base of the position source records. The type is fixed by the concrete
// class. Equality through the base compares port, type and offsets only.
class positionSourceConfig_t : public sourceConfig_t {
public:
    double xOffset = 0.0;   // metres, starboard positive
    double yOffset = 0.0;   // metres, bow positive
    double zOffset = 0.0;   // metres, up positive

    // The virtual destructor lets an owner delete a concrete record through a base pointer, as the
    // messages' owned pointer does.
    virtual ~positionSourceConfig_t();
    // Each concrete class returns a new heap copy of itself; ownedPositionConfig_t's copy
    // constructor relies on this to copy a record without knowing its type.
    virtual positionSourceConfig_t* clone() const = 0;
    virtual bool operator!=(const positionSourceConfig_t& o) const;
    virtual bool operator==(const positionSourceConfig_t& o) const;
    virtual void save(LXConfig& cfg, const std::string& prefix) const;
    virtual bool load(const LXConfig& cfg, const std::string& prefix);
    virtual void encode(msg_encoder_t& enc) const;
    virtual void decode(msg_decoder_t& dec);

    // Read-only; the concrete class sets it through the protected constructor.
    positionSourceType_t positionSourceType() const { return type_; }

protected:
    // Only derived classes can build the base part, and clone is pure, so no bare base record can
    // exist.
    explicit positionSourceConfig_t(positionSourceType_t type) : type_(type) {}
    positionSourceConfig_t(const positionSourceConfig_t&) = default;
    // Protected, so code outside the hierarchy cannot assign one record to another through base
    // references and slice a record of one type into another.
    positionSourceConfig_t& operator=(const positionSourceConfig_t& o);

private:
    positionSourceType_t type_;
};

class gpsSourceConfig_t : public positionSourceConfig_t {
public:
    float lowQualityAccuracy = 10.0f;   // metres
    float highQualityAccuracy = 5.0f;   // metres

    // Default record: 10 m low-quality and 5 m high-quality accuracy, zero offsets.
    gpsSourceConfig_t() : positionSourceConfig_t(positionSourceGps) {}
    gpsSourceConfig_t(const gpsSourceConfig_t&) = default;
    gpsSourceConfig_t& operator=(const gpsSourceConfig_t&) = default;
    positionSourceConfig_t* clone() const override { return new gpsSourceConfig_t(*this); }
    using positionSourceConfig_t::operator==;
    // Picked only when both sides are statically gpsSourceConfig_t. The using-declaration keeps
    // the base comparison visible, which this same-named overload would otherwise hide.
    bool operator==(const gpsSourceConfig_t& o) const;
    void save(LXConfig& cfg, const std::string& prefix) const override;
    bool load(const LXConfig& cfg, const std::string& prefix) override;
    void encode(msg_encoder_t& enc) const override;
    void decode(msg_decoder_t& dec) override;
};

class rangeBearingSourceConfig_t : public positionSourceConfig_t {
public:
    // Declares no fields and no overrides, so saving, loading, coding and comparison are all the
    // base's.
    rangeBearingSourceConfig_t() : positionSourceConfig_t(positionSourceRangeBearing) {}
    rangeBearingSourceConfig_t(const rangeBearingSourceConfig_t&) = default;
    rangeBearingSourceConfig_t& operator=(const rangeBearingSourceConfig_t&) = default;
    positionSourceConfig_t* clone() const override { return new rangeBearingSourceConfig_t(*this); }
};

class acousticSourceConfig_t : public positionSourceConfig_t {
public:
    // Shared by the USBL and LBL records through this intermediate class.
    double slantRangeAccuracyFactor = 0.02;
    double fallbackAccuracy = 5.0;   // metres

    using positionSourceConfig_t::operator==;
    bool operator==(const acousticSourceConfig_t& o) const;
    void save(LXConfig& cfg, const std::string& prefix) const override;
    bool load(const LXConfig& cfg, const std::string& prefix) override;
    void encode(msg_encoder_t& enc) const override;
    void decode(msg_decoder_t& dec) override;

protected:
    // The protected constructor takes the concrete type, so only USBL and LBL records can be made
    // and each passes its own type.
    explicit acousticSourceConfig_t(positionSourceType_t type) : positionSourceConfig_t(type) {}
    acousticSourceConfig_t(const acousticSourceConfig_t&) = default;
    acousticSourceConfig_t& operator=(const acousticSourceConfig_t&) = default;
};

class usblSourceConfig_t : public acousticSourceConfig_t {
public:
    // Adds nothing to the acoustic record, so its saving, loading, coding and comparison are the
    // acoustic class's.
    usblSourceConfig_t() : acousticSourceConfig_t(positionSourceUsbl) {}
    usblSourceConfig_t(const usblSourceConfig_t&) = default;
    usblSourceConfig_t& operator=(const usblSourceConfig_t&) = default;
    positionSourceConfig_t* clone() const override { return new usblSourceConfig_t(*this); }
};

class lblSourceConfig_t : public acousticSourceConfig_t {
public:
    positionTargetConfig_t target;   // the one transponder

    lblSourceConfig_t() : acousticSourceConfig_t(positionSourceLbl) {}
    lblSourceConfig_t(const lblSourceConfig_t&) = default;
    lblSourceConfig_t& operator=(const lblSourceConfig_t&) = default;
    positionSourceConfig_t* clone() const override { return new lblSourceConfig_t(*this); }
    using acousticSourceConfig_t::operator==;
    // Used only for statically LBL-typed operands; through base references the base comparison
    // applies instead.
    bool operator==(const lblSourceConfig_t& o) const;
    void save(LXConfig& cfg, const std::string& prefix) const override;
    bool load(const LXConfig& cfg, const std::string& prefix) override;
    void encode(msg_encoder_t& enc) const override;
    void decode(msg_decoder_t& dec) override;
};

// Makes default records by type.
class positionSourceConfigFactory_t {
public:
    // Shared instance; the private constructor keeps it the only one.
    static positionSourceConfigFactory_t& instance();
    // A new default record of the type (owned by the caller), or null for a
    // type outside 0 to 3.
    positionSourceConfig_t* createConfig(positionSourceType_t type) const;
    // Checks a raw number before converting it to the enum, so a byte read off the wire can be
    // passed straight in. For example, 2 yields a default record of type 2, while any value at or
    // above positionSourceNone yields null.
    positionSourceConfig_t* createConfig(unsigned type) const
    {
        return type < positionSourceNone ? createConfig(positionSourceType_t(type)) : nullptr;
    }

private:
    positionSourceConfigFactory_t() = default;
};

// Through the base: the concrete record's own encoding (the type travels outside).
msg_encoder_t& operator<<(msg_encoder_t& enc, const positionSourceConfig_t& v);
// The call dispatches on the record it is given, so the caller must first make a record of the
// type that was sent, as the factory does.
msg_decoder_t& operator>>(msg_decoder_t& dec, positionSourceConfig_t& v);
}
