/*
 * Checks, stores and serialises coordinate system records. Both load and the stream decoder build
 * a temporary record and copy it into the target only when it reads fully and passes isValid.
 */
#include <vorn-decode/coordSysId.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

namespace vorn {

bool coordSysId_t::isValid() const
{
    // A local grid is valid whatever its zone, hemisphere or datum.
    if (kind == localGrid)
        return true;
    return kind == utm && zone >= 1 && zone <= 60 && !datum.empty() && datum.size() <= 64;
}

void coordSysId_t::save(lxconfig::LXConfig& cfg, const std::string& prefix) const
{
    cfg.set(prefix + "kind", unsigned(kind));
    cfg.set(prefix + "zone", unsigned(zone));
    cfg.set(prefix + "southern", southern);
    cfg.set(prefix + "datum", datum);
}

bool coordSysId_t::load(const lxconfig::LXConfig& cfg, const std::string& prefix)
{
    unsigned k, z;
    coordSysId_t r;
    // k and z are range-checked before the narrowing casts, so e.g. 300 cannot wrap into zone 44.
    if (!cfg.get(prefix + "kind", k) || !cfg.get(prefix + "zone", z) || !cfg.get(prefix + "southern", r.southern)
        || !cfg.get(prefix + "datum", r.datum) || k > utm || z > 60)
        return false;
    r.kind = kind_t(k);
    r.zone = uint8_t(z);
    if (!r.isValid())
        return false;
    *this = r;
    return true;
}

msg_encoder_t& operator<<(msg_encoder_t& enc, const coordSysId_t& id)
{
    enc << id.kind << id.zone << id.southern << id.datum;
    return enc;
}

msg_decoder_t& operator>>(msg_decoder_t& dec, coordSysId_t& id)
{
    coordSysId_t r;
    // getEnum is given utm as the highest value, so a kind byte above it fails the decoder.
    dec.getEnum(r.kind, coordSysId_t::utm);
    dec >> r.zone >> r.southern >> r.datum;
    // Validity is checked only after every field has been read, so a short message shows up as the
    // read failure.
    if (dec.ok() && !r.isValid())
        dec.fail();
    if (dec.ok())
        id = r;
    return dec;
}
}
