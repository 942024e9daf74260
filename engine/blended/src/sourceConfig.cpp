/*
 * Stores, loads and transfers source configurations. The base record holds only a port, and the
 * attitude and heading records add their own fields. Each record saves and loads its base part
 * first, under the same key prefix. Loading a record fails only when the port key is missing. Each
 * wire decoder fills a temporary and copies it out only while the decoder is still ok, so a short
 * message leaves the target unchanged.
 */
#include <blended_protocol/sourceConfig.h>

#include <lxconfig4/LXConfig.h>

namespace vorn::blended {

void sourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    cfg.set(prefix + "port_id", unsigned(port));
}

bool sourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    unsigned p = 0;
    if (!cfg.get(prefix + "port_id", p))
        return false;
    // Only the low byte is kept, so a stored 300 loads as port 44.
    port = uint8_t(p & 0xff);
    return true;
}

// All three fields must match; the table's configure handler uses this to skip a request equal to
// the stored record.
bool attitudeSourceConfig_t::operator==(const attitudeSourceConfig_t& o) const
{
    return port == o.port && pitchCorrection == o.pitchCorrection && rollCorrection == o.rollCorrection;
}

void attitudeSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    sourceConfig_t::save(cfg, prefix);
    cfg.set(prefix + "pitch_correction", pitchCorrection);
    cfg.set(prefix + "roll_correction", rollCorrection);
}

bool attitudeSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    // Without a port the whole record counts as absent; missing correction keys just leave the
    // current values in place.
    if (!sourceConfig_t::load(cfg, prefix))
        return false;
    cfg.get(prefix + "pitch_correction", pitchCorrection);
    cfg.get(prefix + "roll_correction", rollCorrection);
    return true;
}

bool headingSourceConfig_t::operator==(const headingSourceConfig_t& o) const
{
    return port == o.port && nominalAccuracy == o.nominalAccuracy && correction == o.correction;
}

void headingSourceConfig_t::save(LXConfig& cfg, const std::string& prefix) const
{
    sourceConfig_t::save(cfg, prefix);
    cfg.set(prefix + "nominal_accuracy", nominalAccuracy);
    cfg.set(prefix + "correction", correction);
}

bool headingSourceConfig_t::load(const LXConfig& cfg, const std::string& prefix)
{
    if (!sourceConfig_t::load(cfg, prefix))
        return false;
    cfg.get(prefix + "nominal_accuracy", nominalAccuracy);
    cfg.get(prefix + "correction", correction);
    return true;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const sourceConfig_t& v) { return enc << v.port; }
// Fields are written in the order the matching decoders below read them.
msg_encoder_t& operator<<(msg_encoder_t& enc, const attitudeSourceConfig_t& v)
{
    return enc << v.port << v.pitchCorrection << v.rollCorrection;
}
msg_encoder_t& operator<<(msg_encoder_t& enc, const headingSourceConfig_t& v)
{
    return enc << v.port << v.nominalAccuracy << v.correction;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, sourceConfig_t& v)
{
    sourceConfig_t t;
    if (dec >> t.port, dec.ok())
        v = t;
    return dec;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, attitudeSourceConfig_t& v)
{
    attitudeSourceConfig_t t;
    if (dec >> t.port >> t.pitchCorrection >> t.rollCorrection, dec.ok())
        v = t;
    return dec;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, headingSourceConfig_t& v)
{
    headingSourceConfig_t t;
    if (dec >> t.port >> t.nominalAccuracy >> t.correction, dec.ok())
        v = t;
    return dec;
}
}
