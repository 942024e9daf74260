/*
 * Checks the LBL target coordinate system and converts it between its wire record and the
 * console's datum-and-zone name, and reads and writes the record so that a decoded one is always
 * valid.
 */
#include <vorn-message-lbl1/lblCoordSys.h>

#include <charconv>

namespace vorn_common_qt {

bool lblCoordSys_t::isValid() const
{
    if (kind == localGrid)
        return true;
    return kind == utm && zone >= 1 && zone <= 60 && !datum.empty() && datum.size() <= 64;
}

coordSysId_t lblCoordSys_t::toCoordSysId() const
{
    if (kind != utm || !isValid())
        return {};
    return coordSysId_t(datum, "utm_" + std::to_string(zone) + (southern ? "s" : "n"));
}

bool lblCoordSys_t::fromCoordSysId(const coordSysId_t& id, lblCoordSys_t& out)
{
    const std::string& z = id.zoneId;
    // The shortest zone name is six characters: "utm_", one digit and the hemisphere letter.
    if (z.size() < 6 || z.compare(0, 4, "utm_") != 0)
        return false;
    const char hemisphere = z.back();
    if (hemisphere != 'n' && hemisphere != 's')
        return false;
    unsigned number = 0;
    const char* first = z.data() + 4;
    const char* last = z.data() + z.size() - 1;
    // Only the digits between "utm_" and the last letter are parsed; "utm_15n" gives 15, while
    // three digits such as "utm_015n" are refused.
    const auto [end, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || end != last || last - first > 2)
        return false;
    lblCoordSys_t r;
    r.kind = utm;
    // A number above 60 becomes zone 0 so that isValid refuses it.
    r.zone = uint8_t(number <= 60 ? number : 0);
    r.southern = hemisphere == 's';
    r.datum = id.datumId;
    if (!r.isValid())
        return false;
    out = r;
    return true;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const lblCoordSys_t& v)
{
    return enc << uint8_t(v.kind) << v.zone << v.southern << v.datum;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, lblCoordSys_t& v)
{
    uint8_t kind = 0;
    // Decoding into a local record leaves v untouched when the body is short or the record is
    // invalid.
    lblCoordSys_t r;
    dec >> kind >> r.zone >> r.southern >> r.datum;
    if (!dec.ok())
        return dec;
    r.kind = lblCoordSys_t::kind_t(kind);
    if (kind > lblCoordSys_t::utm || !r.isValid()) {
        dec.fail();
        return dec;
    }
    v = r;
    return dec;
}

}
