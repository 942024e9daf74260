/*
 * Writes the HTML pieces of a device status snapshot: tables, header rows and label/value rows
 * whose values are formatted from numbers, angles and positions. Caller text goes through
 * htmlEscape, while the numbers formatted here are already HTML. snapshotValueRow reads the latest
 * items from a data cache and falls back to None_str when an item is missing or flagged invalid.
 */
#include <vorn/snapshot.h>

#include <vorn/data_cache.h>
#include <vorn/dev_controller.h>
#include <vorn/strings.h>

#include <cmath>
#include <cstdio>
#include <ostream>

namespace vorn {
namespace {
// Multiplying radians by this gives degrees: pi/2 gives 90.
constexpr double radToDeg = 180.0 / M_PI;

std::string fixed(double v, int decimals)
{
    // NaN and infinity show as Unknown_str, not as printf's nan or inf text.
    if (!std::isfinite(v))
        return Unknown_str;
    char buf[64];
    // Decimals are clamped to 0..12, so -1 prints a whole number and 20 prints 12 places.
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : (decimals > 12 ? 12 : decimals), v);
    return buf;
}

// Degrees and minutes to 4 decimals, rounded once so 59.99995' carries into the degree.
std::string degreesMinutes(double radians, char positive, char negative)
{
    if (!std::isfinite(radians))
        return Unknown_str;
    const double deg = std::fabs(radians) * radToDeg;
    // Works in ten-thousandths of a minute. Example: 12.5 degrees gives 7500000 ticks, which
    // splits into 12 degrees and a remainder of 300000, or 30.0000 minutes.
    const long long ticks = std::llround(deg * 60.0 * 10000.0);
    const long long d = ticks / (60 * 10000);
    const double minutes = double(ticks % (60 * 10000)) / 10000.0;
    char buf[64];
    // %07.4f pads the minutes to two integer digits, so 5.25 becomes 05.2500. The letter follows
    // the sign of the input, so -0.0 shows the positive letter.
    std::snprintf(buf, sizeof buf, "%lld&deg;%07.4f' %c", d, minutes, radians < 0 ? negative : positive);
    return buf;
}
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Escapes both quote characters as well, so the result can also sit inside a quoted attribute.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string formatLatitude(double radians) { return degreesMinutes(radians, 'N', 'S'); }
std::string formatLongitude(double radians) { return degreesMinutes(radians, 'E', 'W'); }

void snapshotDeviceTable(std::ostream& os, const std::string& title)
{
    os << "<table class=\"device\"><tr><th>" << htmlEscape(title) << "</th></tr></table>\n";
}

void snapshotTableStart(std::ostream& os, bool wide)
{
    os << (wide ? "<table class=\"snapshot\" width=\"100%\">\n" : "<table class=\"snapshot\">\n");
}

void snapshotHeader(std::ostream& os, const std::string& title, int span)
{
    // span is an int written as a number, so it needs no escaping.
    os << "<tr><th colspan=\"" << span << "\">" << htmlEscape(title) << "</th></tr>\n";
}

void snapshotSubheader(std::ostream& os, const std::string& title, int span)
{
    os << "<tr><td class=\"subheader\" colspan=\"" << span << "\">" << htmlEscape(title) << "</td></tr>\n";
}

void snapshotNoneRow(std::ostream& os, int span)
{
    os << "<tr><td colspan=\"" << span << "\">" << None_str << "</td></tr>\n";
}

snapshotRow_t& snapshotRow_t::setText(const std::string& text)
{
    // Text is escaped once here. write adds value_ as it is, so every other setter must produce
    // HTML directly.
    value_ = htmlEscape(text);
    return *this;
}

snapshotRow_t& snapshotRow_t::setDouble(double v, int decimals)
{
    value_ = fixed(v, decimals);
    return *this;
}

snapshotRow_t& snapshotRow_t::setUnsigned(uint64_t v)
{
    value_ = std::to_string(v);
    return *this;
}

snapshotRow_t& snapshotRow_t::setAngle(double radians, int decimals)
{
    // Example: 0.5 rad with 2 decimals gives 28.65&deg;.
    value_ = fixed(radians * radToDeg, decimals) + "&deg;";
    return *this;
}

snapshotRow_t& snapshotRow_t::setHeading(double radians, int decimals)
{
    // fmod keeps the sign of its input, so a negative result is moved up by 360: -pi/2 gives -90
    // and then 270. A non-finite input stays non-finite and shows Unknown_str.
    double deg = std::fmod(radians * radToDeg, 360.0);
    if (deg < 0)
        deg += 360.0;
    value_ = fixed(deg, decimals) + "&deg;";
    return *this;
}

snapshotRow_t& snapshotRow_t::setLatitude(double radians)
{
    value_ = formatLatitude(radians);
    return *this;
}

snapshotRow_t& snapshotRow_t::setLongitude(double radians)
{
    value_ = formatLongitude(radians);
    return *this;
}

void snapshotRow_t::write(std::ostream& os) const
{
    // The label is escaped at write time, while the value was already prepared by a setter.
    os << "<tr><td>" << htmlEscape(label_) << "</td><td>" << value_ << "</td></tr>\n";
}

void snapshotLatitudeRow(std::ostream& os, double radians) { snapshotRow_t("Latitude").setLatitude(radians).write(os); }
void snapshotLongitudeRow(std::ostream& os, double radians) { snapshotRow_t("Longitude").setLongitude(radians).write(os); }

void snapshotValueRow(std::ostream& os, const data_cache_t& cache, snapshotValue_t which)
{
    // The labels are indexed by snapshotValue_t, so their order must match the enum, from sv_roll
    // at 0 to sv_depth at 9.
    static const char* const labels[] = {"Roll", "Pitch", "Heave (m)", "Heading", "Course", "Speed (m/s)",
                                         "Latitude", "Longitude", "Height (m)", "Depth (m)"};
    snapshotRow_t row(labels[which]);
    // Every case that finds no usable item leaves this None_str value in place.
    row.setText(None_str);
    // Looked up once, for both the latitude and the longitude case.
    const auto* pos = cache.get<data_pos_t>();
    switch (which) {
    case sv_roll: if (auto* i = cache.get<data_roll_t>()) row.setAngle(i->value, 2); break;
    case sv_pitch: if (auto* i = cache.get<data_pitch_t>()) row.setAngle(i->value, 2); break;
    case sv_heave: if (auto* i = cache.get<data_heave_t>()) row.setDouble(i->value, 2); break;
    case sv_heading: if (auto* i = cache.get<data_heading_t>()) row.setHeading(i->value, 2); break;
    // Course, speed, position and height are shown only when their validity flag is set. Roll,
    // pitch, heave, heading and depth are shown whenever the item exists.
    case sv_course: if (auto* i = cache.get<data_cog_t>(); i && i->valid) row.setHeading(i->value, 2); break;
    case sv_speed: if (auto* i = cache.get<data_sog_t>(); i && i->valid) row.setDouble(i->value, 2); break;
    case sv_latitude: if (pos && pos->latitudeValid) row.setLatitude(pos->latitude); break;
    case sv_longitude: if (pos && pos->longitudeValid) row.setLongitude(pos->longitude); break;
    case sv_height:
        // Only the ellipsoidal height is shown.
        if (auto* i = cache.get<data_height_t>(); i && i->ellipsoidalValid)
            row.setDouble(i->ellipsoidalHeight, 2);
        break;
    case sv_depth: if (auto* i = cache.get<data_depth_t>()) row.setDouble(i->depth, 2); break;
    }
    row.write(os);
}

std::string snapshotDeviceDesc(const dev_controller_t* controller, uint32_t port)
{
    // Port 255 means none even without a controller. Without a controller, other ports get the
    // bare numeric name, such as "Port 4".
    if (port == 255)
        return None_str;
    return controller ? controller->deviceDescription(port) : "Port " + std::to_string(port);
}
}
