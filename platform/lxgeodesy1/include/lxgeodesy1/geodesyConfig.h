#pragma once
// Configuration names and records of the datums, ellipsoids and zones the
// geodesy store knows.
//
// Datums (each with the fixed transformation to WGS84 used everywhere, so that
// a conversion never depends on where the point lies or on which grid files
// happen to be installed):
//   "WGS84"  WGS 84 ellipsoid, identity.
//   "NAD83"  GRS 1980, null transformation (EPSG:1188, NAD83 to WGS 84 (1)).
//   "NAD27"  Clarke 1866, geocentric translation -8, +160, +176 m
//            (EPSG:1173, NAD27 to WGS 84 (4), CONUS).
//   "ED50"   International 1924, geocentric translation -87, -98, -121 m
//            (EPSG:1133, ED50 to WGS 84 (1)).
// Zones:
//   "ll"                      geographic latitude/longitude (no projection).
//   "utm_1n" .. "utm_60n",    UTM zones of the northern and southern hemisphere.
//   "utm_1s" .. "utm_60s"
// Groups: "group_ll" stands for the geographic zone.

#include <string>

namespace lxgeodesy {

inline const std::string DATUM_WGS84 = "WGS84";
inline const std::string DATUM_NAD83 = "NAD83";
inline const std::string DATUM_NAD27 = "NAD27";
inline const std::string DATUM_ED50 = "ED50";
inline const std::string ZONE_LL = "ll";
inline const std::string GROUP_LL = "group_ll";

struct ellipsoidConfig_t {
    std::string id;          // "WGS84", "GRS80", "CLARKE1866", "INTL1924"
    std::string name;        // shown to the operator, e.g. "Clarke 1866"
    std::string projName;    // PROJ's +ellps name
    double a = 0.0;          // semi-major axis, metres
    double f = 0.0;          // flattening
};

// A datum and its transformation to WGS84: a seven-parameter Helmert
// transformation in the position-vector convention (translations in metres,
// rotations in arc-seconds, scale in parts per million); all zero is identity.
struct datumConfig_t {
    std::string name;
    std::string ellipsoidId;
    double dx = 0.0, dy = 0.0, dz = 0.0;
    double rx = 0.0, ry = 0.0, rz = 0.0;
    double ds = 0.0;

    bool isIdentity() const;
};

// A zone: either geographic or a transverse Mercator projection. The area
// (radians) bounds the geographic positions it converts; outside it a
// conversion fails. West and east may reach beyond +-pi: the span wraps
// across the antimeridian.
struct zoneConfig_t {
    enum kind_t { geographic, transverseMercator };

    std::string name;
    std::string description;       // e.g. "UTM zone 15N"
    kind_t kind = geographic;
    double latitudeOfOrigin = 0.0; // radians
    double centralMeridian = 0.0;  // radians
    double scale = 1.0;
    double falseEasting = 0.0;     // metres
    double falseNorthing = 0.0;    // metres
    double west = -3.141592653589793, east = 3.141592653589793;
    double south = -1.5707963267948966, north = 1.5707963267948966;
};

}  // namespace lxgeodesy
