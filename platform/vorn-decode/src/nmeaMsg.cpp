/*
 * Decodes the fields of a framed NMEA sentence into an nmeaMsg_t through one table keyed by
 * sentence id. nmeaMsg_t::create looks up the entry and refuses sentences with fewer fields than
 * its minimum. It then runs the entry's decoder, which may index any field below that count
 * without further checks. Decoders convert to metres, metres per second and radians, and set the
 * has flags for optional values. A false return discards the whole message, and the caller owns
 * any message returned.
 */
#include <vorn-decode/nmeaMsg.h>

#include "nmeaSentences.h"
#include <vorn-decode/telegramField.h>

#include <algorithm>
#include <glib.h>
#include <memory>

namespace vorn {
namespace {
using fields_t = std::vector<std::string_view>;

// Metres per second in one knot: 1852 m per 3600 s, about 0.5144.
constexpr double knot = 1852.0 / 3600.0;

// A speed and its unit letter as metres per second.
bool speedWithUnit(std::string_view value, std::string_view unit, double& speed)
{
    double v;
    if (!field::decimal(value, v) || v < 0)
        return false;
    // M is metres per second, N knots, K km/h and S miles per hour; for example, 36 K gives 10
    // m/s.
    if (unit == "M")
        speed = v;
    else if (unit == "N")
        speed = v * knot;
    else if (unit == "K")
        speed = v / 3.6;
    else if (unit == "S")
        speed = v * 1609.344 / 3600.0;
    else
        return false;
    return true;
}

// Accepts 0 to 360 degrees and folds 360 onto 0, so both give the same radians.
bool direction(std::string_view text, double& radians)
{
    double v;
    if (!field::decimal(text, v) || v < 0 || v > 360)
        return false;
    radians = field::deg2rad(v == 360 ? 0 : v);
    return true;
}

// Only "A" passes; "V" and any other text reject.
bool acceptedStatus(std::string_view s) { return s == "A"; }

// $--DBT,feet,f,metres,M,fathoms,F: the first unit present, metres first.
bool decodeDbt(const fields_t& f, nmeaMsg_t& m)
{
    double v;
    // Falls through by unit letter; for example, 10 feet gives 3.048 m and 2 fathoms 3.6576 m. A
    // negative result still rejects below.
    if (f[3] == "M" && field::decimal(f[2], v))
        m.depth = v;
    else if (f[1] == "f" && field::decimal(f[0], v))
        m.depth = v * 0.3048;
    else if (f[5] == "F" && field::decimal(f[4], v))
        m.depth = v * 1.8288;
    else
        return false;
    return m.depth >= 0;
}

// $--DPT,depth below transducer,offset[,maximum range]
bool decodeDpt(const fields_t& f, nmeaMsg_t& m)
{
    if (!field::decimal(f[0], m.depth) || m.depth < 0)
        return false;
    // An empty offset is accepted and leaves transducerOffset unchanged; the optional maximum
    // range is not read.
    return f[1].empty() || field::decimal(f[1], m.transducerOffset);
}

// $--MWV,angle,R|T,speed,K|M|N|S,A|V
bool decodeMwv(const fields_t& f, nmeaMsg_t& m)
{
    if (!acceptedStatus(f[4]) || (f[1] != "R" && f[1] != "T"))
        return false;
    m.windReference = f[1][0];
    // The angle must lie in 0 to 360 and the speed must be non-negative with a known unit letter.
    return direction(f[0], m.windAngle) && speedWithUnit(f[2], f[3], m.windSpeed);
}

// $--MWD,true direction,T,magnetic direction,M,knots,N,metres per second,M
bool decodeMwd(const fields_t& f, nmeaMsg_t& m)
{
    if (f[1] != "T" || !direction(f[0], m.windAngle))
        return false;
    m.windReference = 'T';
    // The metres-per-second pair f[6], f[7] wins when present; otherwise the knots pair f[4], f[5]
    // is used. The magnetic direction f[2] is not read.
    if (!f[6].empty())
        return speedWithUnit(f[6], f[7], m.windSpeed);
    return speedWithUnit(f[4], f[5], m.windSpeed);
}

bool targetName(std::string_view text, std::string& target)
{
    // Accepts target names of 1 to 32 characters.
    if (text.empty() || text.size() > 32)
        return false;
    target = std::string(text);
    return true;
}

// An empty field succeeds and leaves hasAccuracy and accuracy unchanged.
bool optionalAccuracy(std::string_view text, nmeaMsg_t& m)
{
    if (text.empty())
        return true;
    if (!field::decimal(text, m.accuracy) || m.accuracy < 0)
        return false;
    m.hasAccuracy = true;
    return true;
}

// $PSIMLBP,time,target,A|V,error,U,north,east,depth,accuracy
bool decodeLblPosition(const fields_t& f, nmeaMsg_t& m)
{
    // hasTime is set even if a later check rejects the sentence; the error field f[3] is not read.
    m.hasTime = field::timeOfDay(f[0], m.secondsOfDay);
    m.frame = nmeaMsg_t::frameNorth;
    return m.hasTime && targetName(f[1], m.target) && acceptedStatus(f[2]) && f[4] == "U"
        && field::decimal(f[5], m.north) && field::decimal(f[6], m.east) && field::decimal(f[7], m.depth)
        && optionalAccuracy(f[8], m);
}

// $PSIMSSB,time,target,A|V,error,C,H|N,filter,x,y,depth,accuracy[,...]
// x is starboard (H) or east (N), y forward (H) or north (N).
bool decodeUsblPosition(const fields_t& f, nmeaMsg_t& m)
{
    double x, y;
    m.hasTime = field::timeOfDay(f[0], m.secondsOfDay);
    // The error f[3] and filter f[6] fields are not read. Every check runs before frame or any
    // coordinate is written, because the meaning of x and y depends on f[5].
    if (!m.hasTime || !targetName(f[1], m.target) || !acceptedStatus(f[2]) || f[4] != "C"
        || (f[5] != "H" && f[5] != "N") || !field::decimal(f[7], x) || !field::decimal(f[8], y)
        || !field::decimal(f[9], m.depth) || !optionalAccuracy(f[10], m))
        return false;
    m.frame = f[5][0];
    if (m.frame == nmeaMsg_t::frameVessel) {
        m.starboard = x;
        m.forward = y;
    } else {
        m.east = x;
        m.north = y;
    }
    return true;
}

// AIS sentences are forwarded whole; the object only says the frame holds
// count, number, sequence, channel, payload and fill bits.
bool decodeAis(const fields_t& f, nmeaMsg_t&)
{
    // Count and number only need to be unsigned decimals, and v is thrown away; the payload f[4]
    // must be non-empty.
    uint32_t v;
    return field::unsignedNumber(f[0], v) && field::unsignedNumber(f[1], v) && !f[4].empty();
}

// ddmm.mmmm (latitude, two degree digits) or dddmm.mmmm with its hemisphere letter.
bool angleField(std::string_view text, std::string_view hemisphere, int degreeDigits, char positive, char negative,
                double limit, double& radians)
{
    // whole is the length of the integer part, which must be the degree digits plus two minute
    // digits; "4807.038" with two degree digits gives 48 degrees and 7.038 minutes.
    const size_t point = text.find('.');
    const size_t whole = point == std::string_view::npos ? text.size() : point;
    uint32_t deg;
    double minutes;
    if (whole != size_t(degreeDigits + 2) || !field::digits(text.substr(0, degreeDigits), deg)
        || !field::decimal(text.substr(degreeDigits), minutes) || minutes >= 60 || hemisphere.size() != 1)
        return false;
    // For example, 48 + 7.038 / 60 is about 48.1173 degrees; a value above limit (90 or 180)
    // rejects.
    double degrees = deg + minutes / 60.0;
    if (degrees > limit)
        return false;
    // The letter must be exactly the positive or the negative one; the negative letter flips the
    // sign.
    if (hemisphere[0] == negative)
        degrees = -degrees;
    else if (hemisphere[0] != positive)
        return false;
    radians = field::deg2rad(degrees);
    return true;
}

bool position(std::string_view lat, std::string_view ns, std::string_view lon, std::string_view ew, nmeaMsg_t& m)
{
    // Longitude is parsed only if latitude succeeds, and hasPosition is false if either fails.
    m.hasPosition = angleField(lat, ns, 2, 'N', 'S', 90, m.latitude) && angleField(lon, ew, 3, 'E', 'W', 180, m.longitude);
    return m.hasPosition;
}

bool optionalDecimal(std::string_view text, bool& has, double& value)
{
    // An empty field clears has and succeeds; a non-empty one must parse.
    has = !text.empty();
    return !has || field::decimal(text, value);
}

// $--GGA,time,lat,N|S,lon,E|W,quality,satellites,hdop,altitude,M,separation,M,age,station
// A sentence without a fix (quality 0, empty position) is kept: it says so.
bool decodeGga(const fields_t& f, nmeaMsg_t& m)
{
    uint32_t quality;
    m.hasTime = field::timeOfDay(f[0], m.secondsOfDay);
    // Quality must be 0 to 9. Only a non-zero quality requires a position, so quality 0 keeps
    // hasPosition unset.
    if (!field::unsignedNumber(f[5], quality) || quality > 9)
        return false;
    m.fixQuality = int(quality);
    if (quality > 0 && !position(f[1], f[2], f[3], f[4], m))
        return false;
    // Satellites f[6], age f[12] and station f[13] are not read, and the unit letters f[9] and
    // f[11] are not checked.
    return optionalDecimal(f[7], m.hasHdop, m.hdop) && optionalDecimal(f[8], m.hasHeight, m.height)
        && optionalDecimal(f[10], m.hasGeoidSeparation, m.geoidSeparation);
}

// $--RMC,time,A|V,lat,N|S,lon,E|W,knots,course,ddmmyy,variation,E|W[,mode]
bool decodeRmc(const fields_t& f, nmeaMsg_t& m)
{
    m.hasTime = field::timeOfDay(f[0], m.secondsOfDay);
    // Status "A" and a position are required; speed, course and date are optional and only set
    // their has flags.
    if (!acceptedStatus(f[1]) || !position(f[2], f[3], f[4], f[5], m))
        return false;
    double knots;
    m.hasSpeed = field::decimal(f[6], knots) && knots >= 0;
    if (m.hasSpeed)
        m.speed = knots * knot;
    m.hasCourse = direction(f[7], m.course);
    uint32_t dd, mo, yy;
    m.hasDate = f[8].size() == 6 && field::digits(f[8].substr(0, 2), dd) && field::digits(f[8].substr(2, 2), mo)
        && field::digits(f[8].substr(4, 2), yy);
    if (m.hasDate) {
        m.day = dd;
        m.month = mo;
        // yy is added to 2000; day and month ranges are not checked.
        m.year = 2000 + int(yy);
    }
    return true;
}

// $--VTG,course,T,course,M,knots,N,km/h,K[,mode]
bool decodeVtg(const fields_t& f, nmeaMsg_t& m)
{
    if (f.size() > 8 && f[8] == "N")   // mode: data not valid
        return false;
    m.hasCourse = f[1] == "T" && direction(f[0], m.course);
    // The knots pair is tried first, then km/h; the magnetic course f[2] is not read.
    m.hasSpeed = speedWithUnit(f[4], f[5], m.speed) || speedWithUnit(f[6], f[7], m.speed);
    // Either course or speed is enough to keep the message.
    return m.hasCourse || m.hasSpeed;
}

// $--HDT,heading,T
bool decodeHdt(const fields_t& f, nmeaMsg_t& m) { return f[1] == "T" && direction(f[0], m.heading); }

// $--GST,time,rms,major,minor,orientation,sd latitude,sd longitude,sd height
bool decodeGst(const fields_t& f, nmeaMsg_t& m)
{
    // Time is optional here. The ellipse fields f[1] to f[4] are not read, and all three
    // deviations must be non-negative.
    m.hasTime = field::timeOfDay(f[0], m.secondsOfDay);
    return field::decimal(f[5], m.sdLatitude) && field::decimal(f[6], m.sdLongitude)
        && field::decimal(f[7], m.sdHeight) && m.sdLatitude >= 0 && m.sdLongitude >= 0 && m.sdHeight >= 0;
}

// create checks each count before decoding, so a decoder may read any index below it. ZDA has no
// decoder: nmeaFormat_t still gives it a type, but create returns null.
constexpr nmeaSentence_t sentences[] = {
    {"GGA", nmeaGga, 14, decodeGga},
    {"GST", nmeaGst, 8, decodeGst},
    {"VTG", nmeaVtg, 8, decodeVtg},
    {"DBT", nmeaDbt, 6, decodeDbt},
    {"DPT", nmeaDpt, 2, decodeDpt},
    {"HDT", nmeaHdt, 2, decodeHdt},
    {"RMC", nmeaRmc, 11, decodeRmc},
    {"ZDA", nmeaZda, 6, nullptr},
    {"MWV", nmeaMwv, 5, decodeMwv},
    {"MWD", nmeaMwd, 8, decodeMwd},
    {"VDM", nmeaVdm, 6, decodeAis},
    {"VDO", nmeaVdo, 6, decodeAis},
    {"PSIMLBP", nmeaLblPosition, 9, decodeLblPosition},
    {"PSIMSSB", nmeaUsblPosition, 11, decodeUsblPosition},
};
}

std::span<const nmeaSentence_t> nmeaSentences() { return sentences; }

const nmeaSentence_t* findNmeaSentence(std::string_view id)
{
    // Linear search by exact id, such as "GGA" or "PSIMLBP"; the first match wins.
    auto it = std::find_if(std::begin(sentences), std::end(sentences), [&](const nmeaSentence_t& s) { return s.id == id; });
    return it == std::end(sentences) ? nullptr : &*it;
}

nmeaMsg_t* nmeaMsg_t::create(const nmeaFormat_t& format)
{
    if (!format.isValid())
        return nullptr;
    const nmeaSentence_t* s = findNmeaSentence(format.sentenceId());
    if (!s || !s->decode)
        return nullptr;
    if (format.fields().size() < s->minimumFields) {
        g_debug("NMEA %.*s: %zu fields, %zu needed", int(s->id.size()), s->id.data(), format.fields().size(),
                s->minimumFields);
        return nullptr;
    }
    // The unique_ptr frees the message if the decoder fails; release hands ownership to the
    // caller.
    auto msg = std::make_unique<nmeaMsg_t>();
    // Set before decoding, so no decoder needs to set the type.
    msg->type = s->type;
    if (!s->decode(format.fields(), *msg)) {
        g_debug("NMEA %.*s: malformed field", int(s->id.size()), s->id.data());
        return nullptr;
    }
    return msg.release();
}
}
