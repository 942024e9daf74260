#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vorn {
class data_cache_t;
class dev_controller_t;

// HTML status snapshot writers. Every text they are given (titles, labels,
// values, names) is escaped, so no device data can add markup.
std::string htmlEscape(std::string_view text);

void snapshotDeviceTable(std::ostream& os, const std::string& title);
// Opens a two-column table; the flag asks for the full-width form.
void snapshotTableStart(std::ostream& os, bool wide = false);
void snapshotHeader(std::ostream& os, const std::string& title, int span = 2);
void snapshotSubheader(std::ostream& os, const std::string& title, int span = 2);
void snapshotNoneRow(std::ostream& os, int span = 2);

// A definition row: a label and a value. A row whose value was never set is
// written with an empty value.
class snapshotRow_t {
public:
    explicit snapshotRow_t(const std::string& label) : label_(label) {}
    snapshotRow_t& setText(const std::string& text);
    snapshotRow_t& setDouble(double v, int decimals);
    snapshotRow_t& setFloat(float v, int decimals) { return setDouble(double(v), decimals); }
    snapshotRow_t& setUnsigned(uint64_t v);
    // Radians shown as degrees with the given decimals.
    snapshotRow_t& setAngle(double radians, int decimals);
    // Radians shown as a direction in [0, 360) degrees.
    snapshotRow_t& setHeading(double radians, int decimals);
    snapshotRow_t& setLatitude(double radians);
    snapshotRow_t& setLongitude(double radians);
    void write(std::ostream& os) const;

private:
    std::string label_;
    std::string value_;   // already HTML
};

void snapshotLatitudeRow(std::ostream& os, double radians);
void snapshotLongitudeRow(std::ostream& os, double radians);

// Rows of the current values a device keeps in its data cache; a value the
// cache does not hold (or holds as invalid) shows the none text.
enum snapshotValue_t { sv_roll, sv_pitch, sv_heave, sv_heading, sv_course, sv_speed,
                       sv_latitude, sv_longitude, sv_height, sv_depth };
void snapshotValueRow(std::ostream& os, const data_cache_t& cache, snapshotValue_t which);

// The engine's description of the device on a port (None_str for no device).
std::string snapshotDeviceDesc(const dev_controller_t* controller, uint32_t port);

// Text forms the rows use, for callers that build their own cells.
std::string formatLatitude(double radians);
std::string formatLongitude(double radians);
}
