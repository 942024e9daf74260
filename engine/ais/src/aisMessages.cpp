#include <ais_protocol/aisMessages.h>

#include <vorn/msg_decoder.h>
#include <vorn/msg_encoder.h>

#include <lxconfig4/LXConfig.h>

namespace vorn {
namespace {
// Decodes into a copy and keeps it only when the whole body was read.
template <class M, class Read>
void decodeWhole(M& msg, msg_decoder_t& dec, Read read)
{
    M tmp(msg);
    read(tmp);
    if (dec.ok())
        msg = tmp;
}
}

ais_query_t::ais_query_t() : msg_t(msg_category_device, msgId) {}
ais_query_t::ais_query_t(msg_decoder_t& dec) : ais_query_t() { dec.decode(*this); }
void ais_query_t::encodeContents(msg_encoder_t& enc) const { enc << queried; }
void ais_query_t::decodeContents(msg_decoder_t& dec)
{
    ais_type_t q = queried;
    dec >> q;
    if (dec.ok())
        queried = q;
}

ais_config_t::ais_config_t() : msg_t(msg_category_device, msgId) {}
ais_config_t::ais_config_t(msg_decoder_t& dec) : ais_config_t() { dec.decode(*this); }
void ais_config_t::encodeContents(msg_encoder_t& enc) const { enc << maxAge << maxRange; }
void ais_config_t::decodeContents(msg_decoder_t& dec)
{
    decodeWhole(*this, dec, [&](ais_config_t& m) { dec >> m.maxAge >> m.maxRange; });
}
void ais_config_t::save(lxconfig::LXConfig& cfg, const std::string& prefix) const
{
    cfg.set<double>(prefix + "max_age", maxAge);
    cfg.set<double>(prefix + "max_range", maxRange);
}
void ais_config_t::load(const lxconfig::LXConfig& cfg, const std::string& prefix)
{
    cfg.get<double>(prefix + "max_age", maxAge);
    cfg.get<double>(prefix + "max_range", maxRange);
}

ais_vdm_t::ais_vdm_t() : msg_t(msg_category_device, msgId) {}
ais_vdm_t::ais_vdm_t(msg_decoder_t& dec) : ais_vdm_t() { dec.decode(*this); }
void ais_vdm_t::encodeContents(msg_encoder_t& enc) const { enc << sentence; }
void ais_vdm_t::decodeContents(msg_decoder_t& dec)
{
    std::string s;
    dec >> s;
    if (dec.ok())
        sentence = s;
}

ais_mmsi_t::ais_mmsi_t() : msg_t(msg_category_device, msgId) {}
ais_mmsi_t::ais_mmsi_t(msg_decoder_t& dec) : ais_mmsi_t() { dec.decode(*this); }
void ais_mmsi_t::encodeContents(msg_encoder_t& enc) const
{
    enc << mmsi << time << flags;
    if (flags & hasName) enc << name;
    if (flags & hasCallSign) enc << callSign;
    if (flags & hasLatitude) enc << latitude;
    if (flags & hasLongitude) enc << longitude;
    if (flags & hasBow) enc << bow;
    if (flags & hasStern) enc << stern;
    if (flags & hasPort) enc << port;
    if (flags & hasStarboard) enc << starboard;
}
void ais_mmsi_t::decodeContents(msg_decoder_t& dec)
{
    decodeWhole(*this, dec, [&](ais_mmsi_t& m) {
        dec >> m.mmsi >> m.time >> m.flags;
        if (m.flags & hasName) dec >> m.name;
        if (m.flags & hasCallSign) dec >> m.callSign;
        if (m.flags & hasLatitude) dec >> m.latitude;
        if (m.flags & hasLongitude) dec >> m.longitude;
        if (m.flags & hasBow) dec >> m.bow;
        if (m.flags & hasStern) dec >> m.stern;
        if (m.flags & hasPort) dec >> m.port;
        if (m.flags & hasStarboard) dec >> m.starboard;
    });
}

ais_purge_mmsi_t::ais_purge_mmsi_t() : msg_t(msg_category_device, msgId) {}
ais_purge_mmsi_t::ais_purge_mmsi_t(msg_decoder_t& dec) : ais_purge_mmsi_t() { dec.decode(*this); }
void ais_purge_mmsi_t::encodeContents(msg_encoder_t& enc) const { enc << mmsi; }
void ais_purge_mmsi_t::decodeContents(msg_decoder_t& dec)
{
    uint32_t m = 0;
    dec >> m;
    if (dec.ok())
        mmsi = m;
}
}
