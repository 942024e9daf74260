#pragma once
// position_t: a device position, latitude and longitude in radians, each with
// its own valid flag. It counts only when both are valid.

namespace vorn_common_qt {

struct position_t {
    bool latitudeValid = false;
    double latitude = 0;
    bool longitudeValid = false;
    double longitude = 0;

    position_t() = default;
    // Both components set and valid.
    position_t(double lat, double lon) : latitudeValid(true), latitude(lat), longitudeValid(true), longitude(lon) {}

    bool isValid() const { return latitudeValid && longitudeValid; }
    void setLatitude(double lat) { latitude = lat; latitudeValid = true; }
    void setLongitude(double lon) { longitude = lon; longitudeValid = true; }
    void clear() { *this = position_t(); }

    bool operator==(const position_t& o) const
    {
        return latitudeValid == o.latitudeValid && longitudeValid == o.longitudeValid && latitude == o.latitude
            && longitude == o.longitude;
    }
    bool operator!=(const position_t& o) const { return !(*this == o); }
};

}
