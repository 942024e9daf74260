/*
 * Saves and loads source configs as prefixed keys in an lxconfig store and encodes them into
 * messages, with attitude and heading configs adding their corrections to the base port. Loading
 * fails only when the port key is missing; the other keys are read without checking. Decoders read
 * into a temporary and copy it out only when the decoder is still ok, so a failed decode leaves
 * the target as it was.
 */
#include <vorn-message-blended1/blendedSourceConfig.h>

#include <lxconfig4/config.h>

namespace vorn_common_qt {

void blendedSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "port_id", unsigned(port));
}

bool blendedSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    unsigned p = 0;
    if (!cfg.getValue(prefix + "port_id", p))
        return false;
    // Only the low 8 bits are kept: 300 is stored as 44.
    port = uint8_t(p & 0xff);
    return true;
}

bool blendedAttitudeSourceConfig_t::operator==(const blendedAttitudeSourceConfig_t& o) const
{
    // The port is compared too, so the same corrections on another port count as a change.
    return port == o.port && pitchCorrection == o.pitchCorrection && rollCorrection == o.rollCorrection;
}

void blendedAttitudeSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedSourceConfig_t::save(cfg, prefix);
    cfg.setValue(prefix + "pitch_correction", pitchCorrection, 4);
    cfg.setValue(prefix + "roll_correction", rollCorrection, 4);
}

bool blendedAttitudeSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    if (!blendedSourceConfig_t::load(cfg, prefix))
        return false;
    // The results are ignored, so a missing value does not fail the load.
    cfg.getValue(prefix + "pitch_correction", pitchCorrection);
    cfg.getValue(prefix + "roll_correction", rollCorrection);
    return true;
}

bool blendedHeadingSourceConfig_t::operator==(const blendedHeadingSourceConfig_t& o) const
{
    return port == o.port && nominalAccuracy == o.nominalAccuracy && correction == o.correction;
}

void blendedHeadingSourceConfig_t::save(lxconfig::config_t& cfg, const std::string& prefix) const
{
    blendedSourceConfig_t::save(cfg, prefix);
    cfg.setValue(prefix + "nominal_accuracy", nominalAccuracy, 2);
    cfg.setValue(prefix + "correction", correction, 4);
}

bool blendedHeadingSourceConfig_t::load(const lxconfig::config_t& cfg, const std::string& prefix)
{
    if (!blendedSourceConfig_t::load(cfg, prefix))
        return false;
    cfg.getValue(prefix + "nominal_accuracy", nominalAccuracy);
    cfg.getValue(prefix + "correction", correction);
    return true;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedSourceConfig_t& v) { return enc << v.port; }
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedAttitudeSourceConfig_t& v)
{
    // Field order here must match the order the matching decoder reads.
    return enc << v.port << v.pitchCorrection << v.rollCorrection;
}
msgEncoder_t& operator<<(msgEncoder_t& enc, const blendedHeadingSourceConfig_t& v)
{
    return enc << v.port << v.nominalAccuracy << v.correction;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedSourceConfig_t& v)
{
    blendedSourceConfig_t t;
    // The comma operator reads the field first, then tests dec.ok().
    if (dec >> t.port, dec.ok())
        v = t;
    return dec;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedAttitudeSourceConfig_t& v)
{
    blendedAttitudeSourceConfig_t t;
    if (dec >> t.port >> t.pitchCorrection >> t.rollCorrection, dec.ok())
        v = t;
    return dec;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, blendedHeadingSourceConfig_t& v)
{
    blendedHeadingSourceConfig_t t;
    if (dec >> t.port >> t.nominalAccuracy >> t.correction, dec.ok())
        v = t;
    return dec;
}
}
