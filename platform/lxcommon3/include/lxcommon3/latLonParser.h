#pragma once
// lxcommon::latLonParser_t: reads a latitude or longitude typed by an operator
// or found in a file, into radians.
//
// Accepted: one to three numbers (degrees, minutes, seconds), only the last
// with decimals ('.' as decimal point), minutes and seconds below 60; between
// and after them blanks, ':', the degree sign (° or º, UTF-8 or Latin-1), ' ′ " ″;
// and either a sign in front or one hemisphere letter (N/S for a latitude,
// E/W for a longitude, either case) in front or at the end. Everything
// latLonPrinter_t prints reads back. A latitude beyond 90° or a longitude
// beyond 180° is refused.
//
// parseLatitude / parseLongitude return a value greater than 0 on success and
// 0 on failure, which leaves `radians` unchanged.

#include <QString>
#include <string>

namespace lxcommon {

class latLonParser_t {
public:
    int parseLatitude(const std::string& text, double& radians) const;
    int parseLongitude(const std::string& text, double& radians) const;
    int parseLatitude(const QString& text, double& radians) const;
    int parseLongitude(const QString& text, double& radians) const;

private:
    int parse(const std::string& text, bool latitude, double& radians) const;
};

}
