/*
 * Formats an angle in radians as text following the four style fields. printLatitude and
 * printLongitude convert to degrees; they refuse non-finite values and latitudes beyond 90, and
 * fold longitudes into range. print then rounds the absolute value once into a whole count of the
 * last printed digit. It splits that count into degrees, minutes, seconds and decimals, and adds
 * the separators and the sign or hemisphere letter.
 */
#include <lxcommon3/latLonPrinter.h>

#include <cmath>
#include <cstdio>

namespace lxcommon {

namespace {
const char* const degreeSign = "\xc2\xb0";

std::string padded(long long value, int width)
{
    char buffer[32];
    // Zero-pads to at least width digits; a longer value prints in full.
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}
}

std::string latLonPrinter_t::printLatitude(double radians) const
{
    const double degrees = radians * 180.0 / M_PI;
    if (!std::isfinite(degrees) || std::fabs(degrees) > 90.0)
        return std::string();
    return print(degrees, true);
}

std::string latLonPrinter_t::printLongitude(double radians) const
{
    if (!std::isfinite(radians))
        return std::string();
    // remainder folds the angle: 190 degrees gives -170. -180 is turned into 180, so the result
    // lies in (-180, 180].
    double degrees = std::remainder(radians * 180.0 / M_PI, 360.0);   // [-180, 180]
    if (degrees == -180.0)
        degrees = 180.0;
    return print(degrees, false);
}

std::string latLonPrinter_t::print(double degrees, bool latitude) const
{
    // Precision is clamped to 0 to 9, and a coordFormat outside 0 to 2 falls back to 1.
    const int decimals = precision < 0 ? 0 : precision > 9 ? 9 : precision;
    const int format = coordFormat < 0 || coordFormat > 2 ? 1 : coordFormat;
    const long long scale = (long long)std::llround(std::pow(10.0, decimals));
    const long long perDegree = format == 0 ? 1 : format == 1 ? 60 : 3600;

    // Round once, in units of the last printed digit, so that carries reach
    // the degrees (59.9996' -> 1°00.000').
    const long long total = std::llround(std::fabs(degrees) * double(perDegree) * double(scale));
    const long long whole = total / scale, fraction = total % scale;
    // A value that rounds to zero is not negative, so a tiny negative angle prints without '-' and
    // with N or E.
    const bool negative = degrees < 0 && total != 0;

    const bool symbols = separatorFormat == 1;
    const char* between = separatorFormat == 2 ? ":" : symbols ? "" : " ";
    std::string text = padded(whole / perDegree, latitude ? 2 : 3);
    auto addPart = [&](long long value, const char* symbol) {
        text += symbols ? std::string(symbol) : std::string(between);
        text += padded(value, 2);
    };
    if (format == 1) {
        addPart(whole % 60, degreeSign);
    } else if (format == 2) {
        // In format 2, whole counts seconds: / 60 % 60 gives the minutes and % 60 the seconds.
        addPart(whole / 60 % 60, degreeSign);
        addPart(whole % 60, "'");
    }
    if (decimals > 0) {
        text += '.';
        text += padded(fraction, decimals);
    }
    if (symbols)
        text += format == 0 ? degreeSign : format == 1 ? "'" : "\"";

    const char letter = latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    const std::string gap = symbols ? "" : " ";
    switch (hemisphereFormat) {
    case 1: return text + gap + letter;
    case 2: return letter + gap + text;
    // A hemisphereFormat other than 1 or 2 uses a leading '-' and no letter.
    default: return negative ? "-" + text : text;
    }
}

}
