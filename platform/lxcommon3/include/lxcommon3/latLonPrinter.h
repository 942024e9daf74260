#pragma once
// lxcommon::latLonPrinter_t: latitude and longitude texts.
//
// Styles (the small whole numbers the callers set):
//   coordFormat      0 decimal degrees        "27.500000"
//                    1 degrees, minutes       "27 30.000"
//                    2 degrees, min, seconds  "27 30 15.00"
//   hemisphereFormat 0 sign                   "-27 30.000"     (no sign for zero or north/east)
//                    1 letter after           "27 30.000 S"
//                    2 letter before          "S 27 30.000"
//   separatorFormat  0 spaces                 "27 30.000 S"
//                    1 symbols                "27°30.000'S", "S27°30'15.00\"", "27.500000°S"
//                    2 colons                 "27:30.000 S"
//   precision        decimals of the last component, 0 to 9 (default 3)
// Degrees are zero-padded to 2 digits for latitudes and 3 for longitudes,
// minutes and seconds to 2 digits; rounding carries into the larger units
// (59.9996' at precision 3 prints as the next whole degree). A longitude is
// printed in (-180°, 180°]. The text is UTF-8 (the degree sign is two bytes):
// convert it with QString::fromStdString. A latitude outside ±90° or a value
// that is not finite prints as an empty text.

#include <string>

namespace lxcommon {

class latLonPrinter_t {
public:
    int coordFormat = 1;
    int hemisphereFormat = 1;
    int separatorFormat = 1;
    int precision = 3;

    latLonPrinter_t() = default;
    void setCoordFormat(int f) { coordFormat = f; }
    void setHemisphereFormat(int f) { hemisphereFormat = f; }
    void setSeparatorFormat(int f) { separatorFormat = f; }
    void setPrecision(int p) { precision = p; }

    std::string printLatitude(double radians) const;
    std::string printLongitude(double radians) const;

private:
    std::string print(double degrees, bool latitude) const;
};

}
