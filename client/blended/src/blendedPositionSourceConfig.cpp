/*
 * Saves, loads, compares and serialises the position source configs and their target config. Each
 * subclass runs its base's save, load, encode or decode first and then handles its own fields, so
 * encode and decode must write and read fields in the same order. Non-finite numbers are neither
 * written nor accepted, and isFinite checks a whole config before it is sent. When decoding, the
 * factory builds the concrete config for a type byte.
 */
#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <lxconfig4/config.h>

#include <cmath>
#include <memory>

namespace vorn_common_qt {

namespace {
// A number that is not finite is neither written nor taken: the stored value
// (or the default) stays.
template <typename T>
void setFinite(lxconfig::config_t& cfg, const std::string& key, T value, int precision)
{
    if (std::isfinite(value))
        cfg.setValue(key, value, precision);
}

// Reads into a local and writes value only when the read succeeds and the number is finite, so a
// missing or bad key keeps the current value.
template <typename T>
bool getFinite(const lxconfig::config_t& cfg, const std::string& key, T& value)
{
    T v{};
    if (!cfg.getValue(key, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
}

bool blendedPositionTargetConfig_t::operator==(const blendedPositionTargetConfig_t& o) const
{
    // Floating-point fields are compared exactly.
    return name == o.name && latitude == o.latitude && longitude == o.longitude && accuracy == o.accuracy;
}

void blendedPositionTargetConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "name", name.toStdString());
    // Twelve decimals for latitude and longitude, two for accuracy.
    setFinite(cfg, prefix + "latitude", latitude, 12);
    setFinite(cfg, prefix + "longitude", longitude, 12);
    setFinite(cfg, prefix + "accuracy", accuracy, 2);
}

bool blendedPositionTargetConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    // The console takes a found name at once; the position and accuracy only together.
    std::string n;
    if (!cfg.getValue(prefix + "name", n))
        return false;
    name = QByteArray::fromStdString(n);
    double lat = 0, lon = 0;
    float acc = 0;
    // All three must read as finite, or none is taken and load fails, even though the name is
    // already set.
    if (!getFinite(cfg, prefix + "latitude", lat) || !getFinite(cfg, prefix + "longitude", lon) ||
        !getFinite(cfg, prefix + "accuracy", acc))
        return false;
    latitude = lat;
    longitude = lon;
    accuracy = acc;
    return true;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedPositionTargetConfig_t& v)
{
    return enc << v.name << v.latitude << v.longitude << v.accuracy;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionTargetConfig_t& v)
{
    blendedPositionTargetConfig_t t;
    // Decodes into a temporary and takes it only if the whole record decoded.
    if (dec >> t.name >> t.latitude >> t.longitude >> t.accuracy, dec.ok())
        v = t;
    return dec;
}

blendedPositionSourceConfig_t::~blendedPositionSourceConfig_t() = default;

blendedPositionSourceConfig_t& blendedPositionSourceConfig_t::operator=(const blendedPositionSourceConfig_t& o)
{
    // The type belongs to the concrete class and never changes.
    blendedSourceConfig_t::operator=(o);
    xOffset = o.xOffset;
    yOffset = o.yOffset;
    zOffset = o.zOffset;
    return *this;
}

bool blendedPositionSourceConfig_t::operator!=(const blendedPositionSourceConfig_t& o) const
{
    // Compares the port, the type and the three offsets; subclass fields are left to each
    // subclass's ==.
    return port != o.port || type_ != o.type_ || xOffset != o.xOffset || yOffset != o.yOffset || zOffset != o.zOffset;
}

bool blendedPositionSourceConfig_t::operator==(const blendedPositionSourceConfig_t& o) const { return !(*this != o); }

void blendedPositionSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedSourceConfig_t::save(cfg, prefix);
    // Offsets are saved to two decimals, and a non-finite offset is left out.
    setFinite(cfg, prefix + "offset_x", xOffset, 2);
    setFinite(cfg, prefix + "offset_y", yOffset, 2);
    setFinite(cfg, prefix + "offset_z", zOffset, 2);
}

bool blendedPositionSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    // The base must load; the offsets are optional and keep their values when absent or not
    // finite.
    if (!blendedSourceConfig_t::load(cfg, prefix))
        return false;
    getFinite(cfg, prefix + "offset_x", xOffset);
    getFinite(cfg, prefix + "offset_y", yOffset);
    getFinite(cfg, prefix + "offset_z", zOffset);
    return true;
}

// The field order port, x, y, z must match decode.
void blendedPositionSourceConfig_t::encode(msgEncoder_t& enc) const { enc << port << xOffset << yOffset << zOffset; }
void blendedPositionSourceConfig_t::decode(msgDecoder_t& dec) { dec >> port >> xOffset >> yOffset >> zOffset; }

bool blendedGpsSourceConfig_t::operator==(const blendedGpsSourceConfig_t& o) const
{
    return blendedPositionSourceConfig_t::operator==(o) && lowQualityAccuracy == o.lowQualityAccuracy &&
           highQualityAccuracy == o.highQualityAccuracy;
}

void blendedGpsSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedPositionSourceConfig_t::save(cfg, prefix);
    setFinite(cfg, prefix + "low_quality_accuracy", lowQualityAccuracy, 2);
    setFinite(cfg, prefix + "high_quality_accuracy", highQualityAccuracy, 2);
}

bool blendedGpsSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    if (!blendedPositionSourceConfig_t::load(cfg, prefix))
        return false;
    // Missing accuracies keep their current values.
    getFinite(cfg, prefix + "low_quality_accuracy", lowQualityAccuracy);
    getFinite(cfg, prefix + "high_quality_accuracy", highQualityAccuracy);
    return true;
}

void blendedGpsSourceConfig_t::encode(msgEncoder_t& enc) const
{
    blendedPositionSourceConfig_t::encode(enc);
    // These fields follow the base fields, and decode reads them in the same order.
    enc << lowQualityAccuracy << highQualityAccuracy;
}

void blendedGpsSourceConfig_t::decode(msgDecoder_t& dec)
{
    blendedPositionSourceConfig_t::decode(dec);
    dec >> lowQualityAccuracy >> highQualityAccuracy;
}

bool blendedAcousticSourceConfig_t::operator==(const blendedAcousticSourceConfig_t& o) const
{
    return blendedPositionSourceConfig_t::operator==(o) && slantRangeAccuracyFactor == o.slantRangeAccuracyFactor &&
           fallbackAccuracy == o.fallbackAccuracy;
}

void blendedAcousticSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedPositionSourceConfig_t::save(cfg, prefix);
    // Four decimals: a factor such as 0.0125 keeps its meaning.
    setFinite(cfg, prefix + "slant_range_accuracy_factor", slantRangeAccuracyFactor, 4);
    setFinite(cfg, prefix + "fallback_accuracy", fallbackAccuracy, 2);
}

bool blendedAcousticSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    if (!blendedPositionSourceConfig_t::load(cfg, prefix))
        return false;
    getFinite(cfg, prefix + "slant_range_accuracy_factor", slantRangeAccuracyFactor);
    getFinite(cfg, prefix + "fallback_accuracy", fallbackAccuracy);
    return true;
}

void blendedAcousticSourceConfig_t::encode(msgEncoder_t& enc) const
{
    blendedPositionSourceConfig_t::encode(enc);
    enc << slantRangeAccuracyFactor << fallbackAccuracy;
}

void blendedAcousticSourceConfig_t::decode(msgDecoder_t& dec)
{
    blendedPositionSourceConfig_t::decode(dec);
    dec >> slantRangeAccuracyFactor >> fallbackAccuracy;
}

bool blendedLblSourceConfig_t::operator==(const blendedLblSourceConfig_t& o) const
{
    // Adds the target config to the acoustic comparison.
    return blendedAcousticSourceConfig_t::operator==(o) && target == o.target;
}

void blendedLblSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedAcousticSourceConfig_t::save(cfg, prefix);
    // Target keys sit under prefix + "target_", for example prefix + "target_name".
    target.save(cfg, prefix + "target_");
}

bool blendedLblSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    if (!blendedAcousticSourceConfig_t::load(cfg, prefix))
        return false;
    blendedPositionTargetConfig_t t;
    // Loaded into a temporary, so a partly loaded target never replaces the current one, though
    // the base fields are already loaded by then.
    if (!t.load(cfg, prefix + "target_"))
        return false;
    target = t;
    return true;
}

void blendedLblSourceConfig_t::encode(msgEncoder_t& enc) const
{
    blendedAcousticSourceConfig_t::encode(enc);
    enc << target;
}

void blendedLblSourceConfig_t::decode(msgDecoder_t& dec)
{
    blendedAcousticSourceConfig_t::decode(dec);
    dec >> target;
}

blendedPositionSourceConfigFactory_t& blendedPositionSourceConfigFactory_t::instance()
{
    // One factory for the process, built on first use.
    static blendedPositionSourceConfigFactory_t factory;
    return factory;
}

blendedPositionSourceConfig_t* blendedPositionSourceConfigFactory_t::createConfig(blendedPositionSourceType_t type) const
{
    switch (type) {
    case blendedPositionSourceGps: return new blendedGpsSourceConfig_t;
    case blendedPositionSourceRangeBearing: return new blendedRangeBearingSourceConfig_t;
    case blendedPositionSourceUsbl: return new blendedUsblSourceConfig_t;
    case blendedPositionSourceLbl: return new blendedLblSourceConfig_t;
    // Any other type gives null, which the message decoder turns into a failed decode.
    default: return nullptr;
    }
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedPositionSourceConfig_t& v)
{
    v.encode(enc);
    return enc;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedPositionSourceConfig_t& v)
{
    // Reads straight into the record: messages decode into a fresh one and
    // take it only when the whole body decoded.
    v.decode(dec);
    return dec;
}
bool isFinite(const blendedPositionTargetConfig_t& c)
{
    // All three target fields must be finite.
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::isfinite(c.accuracy);
}

bool isFinite(const blendedPositionSourceConfig_t& c)
{
    if (!std::isfinite(c.xOffset) || !std::isfinite(c.yOffset) || !std::isfinite(c.zOffset))
        return false;
    if (const auto* gps = dynamic_cast<const blendedGpsSourceConfig_t*>(&c))
        return std::isfinite(gps->lowQualityAccuracy) && std::isfinite(gps->highQualityAccuracy);
    if (const auto* lbl = dynamic_cast<const blendedLblSourceConfig_t*>(&c))
        if (!isFinite(lbl->target))
            return false;
    if (const auto* acoustic = dynamic_cast<const blendedAcousticSourceConfig_t*>(&c))
        return std::isfinite(acoustic->slantRangeAccuracyFactor) && std::isfinite(acoustic->fallbackAccuracy);
    // A config with no further fields passes once its offsets are finite.
    return true;
}

}
