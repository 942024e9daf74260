/*
 * Value semantics, settings persistence and wire codec for position source records and their
 * targets. Each derived record first delegates to its base for save, load, encode and decode, then
 * handles its own fields. As a result, base fields come first on the wire and share the same key
 * prefix in settings. A failed base load or a missing target key fails the load, while offsets and
 * accuracy fields are optional and keep their prior values when absent. The config factory maps a
 * source type to a blank record of the matching class.
 */
#include <blended_protocol/positionSourceConfig.h>

#include <lxconfig4/LXConfig.h>

#include <memory>

namespace vorn::blended {

bool positionTargetConfig_t::operator==(const positionTargetConfig_t& o) const
{
    // Exact comparison, floating-point fields included, so any difference counts as a change.
    return name == o.name && latitude == o.latitude && longitude == o.longitude && accuracy == o.accuracy;
}

void positionTargetConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    // Keys are the prefix plus a fixed suffix; prefix "x_target_" gives "x_target_name".
    cfg.set(prefix + "name", name);
    cfg.set(prefix + "latitude", latitude);
    cfg.set(prefix + "longitude", longitude);
    cfg.set(prefix + "accuracy", accuracy);
}

bool positionTargetConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    // Loading into a temporary means a missing key leaves this record untouched and returns false.
    positionTargetConfig_t t;
    if (!cfg.get(prefix + "name", t.name) || !cfg.get(prefix + "latitude", t.latitude) ||
        !cfg.get(prefix + "longitude", t.longitude) || !cfg.get(prefix + "accuracy", t.accuracy))
        return false;
    *this = t;
    return true;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const positionTargetConfig_t& v)
{
    return enc << v.name << v.latitude << v.longitude << v.accuracy;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, positionTargetConfig_t& v)
{
    positionTargetConfig_t t;
    // Same temporary pattern as load: v is assigned only when all four fields decoded.
    if (dec >> t.name >> t.latitude >> t.longitude >> t.accuracy, dec.ok())
        v = t;
    return dec;
}

positionSourceConfig_t::~positionSourceConfig_t() = default;

positionSourceConfig_t& positionSourceConfig_t::operator=(const positionSourceConfig_t& o)
{
    // The type belongs to the concrete class and never changes.
    sourceConfig_t::operator=(o);
    xOffset = o.xOffset;
    yOffset = o.yOffset;
    zOffset = o.zOffset;
    return *this;
}

bool positionSourceConfig_t::operator!=(const positionSourceConfig_t& o) const
{
    // type_ is compared too, so records of different concrete classes with the same port and
    // offsets are unequal.
    return port != o.port || type_ != o.type_ || xOffset != o.xOffset || yOffset != o.yOffset || zOffset != o.zOffset;
}

bool positionSourceConfig_t::operator==(const positionSourceConfig_t& o) const { return !(*this != o); }

void positionSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    // The base writes its keys first under the same prefix; the offsets follow.
    sourceConfig_t::save(cfg, prefix);
    cfg.set(prefix + "offset_x", xOffset);
    cfg.set(prefix + "offset_y", yOffset);
    cfg.set(prefix + "offset_z", zOffset);
}

bool positionSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    // Only the base part can fail the load. The three offset reads ignore their results, so a
    // missing offset keeps whatever value the record held before.
    if (!sourceConfig_t::load(cfg, prefix))
        return false;
    cfg.get(prefix + "offset_x", xOffset);
    cfg.get(prefix + "offset_y", yOffset);
    cfg.get(prefix + "offset_z", zOffset);
    return true;
}

// Field order here must match decode exactly; derived classes append their fields after these.
void positionSourceConfig_t::encode(msg_encoder_t& enc) const { enc << port << xOffset << yOffset << zOffset; }
void positionSourceConfig_t::decode(msg_decoder_t& dec) { dec >> port >> xOffset >> yOffset >> zOffset; }

bool gpsSourceConfig_t::operator==(const gpsSourceConfig_t& o) const
{
    // Equality chains through the base, so port, type and offsets must match as well.
    return positionSourceConfig_t::operator==(o) && lowQualityAccuracy == o.lowQualityAccuracy &&
           highQualityAccuracy == o.highQualityAccuracy;
}

void gpsSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    positionSourceConfig_t::save(cfg, prefix);
    cfg.set(prefix + "low_quality_accuracy", lowQualityAccuracy);
    cfg.set(prefix + "high_quality_accuracy", highQualityAccuracy);
}

bool gpsSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    if (!positionSourceConfig_t::load(cfg, prefix))
        return false;
    // Both accuracy keys are optional in the same way as the offsets.
    cfg.get(prefix + "low_quality_accuracy", lowQualityAccuracy);
    cfg.get(prefix + "high_quality_accuracy", highQualityAccuracy);
    return true;
}

void gpsSourceConfig_t::encode(msg_encoder_t& enc) const
{
    positionSourceConfig_t::encode(enc);
    enc << lowQualityAccuracy << highQualityAccuracy;
}

void gpsSourceConfig_t::decode(msg_decoder_t& dec)
{
    positionSourceConfig_t::decode(dec);
    dec >> lowQualityAccuracy >> highQualityAccuracy;
}

bool acousticSourceConfig_t::operator==(const acousticSourceConfig_t& o) const
{
    return positionSourceConfig_t::operator==(o) && slantRangeAccuracyFactor == o.slantRangeAccuracyFactor &&
           fallbackAccuracy == o.fallbackAccuracy;
}

void acousticSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    positionSourceConfig_t::save(cfg, prefix);
    cfg.set(prefix + "slant_range_accuracy_factor", slantRangeAccuracyFactor);
    cfg.set(prefix + "fallback_accuracy", fallbackAccuracy);
}

bool acousticSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    if (!positionSourceConfig_t::load(cfg, prefix))
        return false;
    cfg.get(prefix + "slant_range_accuracy_factor", slantRangeAccuracyFactor);
    cfg.get(prefix + "fallback_accuracy", fallbackAccuracy);
    return true;
}

void acousticSourceConfig_t::encode(msg_encoder_t& enc) const
{
    positionSourceConfig_t::encode(enc);
    enc << slantRangeAccuracyFactor << fallbackAccuracy;
}

void acousticSourceConfig_t::decode(msg_decoder_t& dec)
{
    positionSourceConfig_t::decode(dec);
    dec >> slantRangeAccuracyFactor >> fallbackAccuracy;
}

bool lblSourceConfig_t::operator==(const lblSourceConfig_t& o) const
{
    // Equality includes the whole target record: name, position and accuracy.
    return acousticSourceConfig_t::operator==(o) && target == o.target;
}

void lblSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    acousticSourceConfig_t::save(cfg, prefix);
    // The target's keys nest under the source prefix, so source prefix p gives p + "target_name".
    target.save(cfg, prefix + "target_");
}

bool lblSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    if (!acousticSourceConfig_t::load(cfg, prefix))
        return false;
    positionTargetConfig_t t;
    // Unlike the optional fields, a missing or partial target fails the whole LBL load, and the
    // target is assigned only on success. The acoustic fields read above stay loaded either way.
    if (!t.load(cfg, prefix + "target_"))
        return false;
    target = t;
    return true;
}

void lblSourceConfig_t::encode(msg_encoder_t& enc) const
{
    acousticSourceConfig_t::encode(enc);
    // The target goes after all acoustic fields, in its own four-field order.
    enc << target;
}

void lblSourceConfig_t::decode(msg_decoder_t& dec)
{
    acousticSourceConfig_t::decode(dec);
    dec >> target;
}

positionSourceConfigFactory_t& positionSourceConfigFactory_t::instance()
{
    // A function-local static, built on first use.
    static positionSourceConfigFactory_t factory;
    return factory;
}

positionSourceConfig_t* positionSourceConfigFactory_t::createConfig(positionSourceType_t type) const
{
    switch (type) {
    case positionSourceGps: return new gpsSourceConfig_t;
    case positionSourceRangeBearing: return new rangeBearingSourceConfig_t;
    case positionSourceUsbl: return new usblSourceConfig_t;
    case positionSourceLbl: return new lblSourceConfig_t;
    // Any other type, whether from a message byte or a settings word, yields null, and callers
    // treat that as a rejection.
    default: return nullptr;
    }
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const positionSourceConfig_t& v)
{
    v.encode(enc);
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, positionSourceConfig_t& v)
{
    // Reads straight into the record: messages decode into a fresh one and
    // take it only when the whole body decoded.
    v.decode(dec);
    return dec;
}
}
