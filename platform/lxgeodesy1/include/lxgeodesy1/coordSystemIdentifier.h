#pragma once
// Names a coordinate system: a datum, a zone (or a group of zones) and a number.

#include <string>

namespace lxgeodesy {

class coordSystemIdentifier_t {
public:
    coordSystemIdentifier_t() = default;   // invalid
    // number: selects a member of a group; zones and the geographic group
    // ignore it, and callers pass -1 for "none".
    coordSystemIdentifier_t(std::string datumId, std::string zoneId, double number = -1.0);

    std::string const& datumId() const { return datum_; }
    std::string const& zoneId() const { return zone_; }
    double number() const { return number_; }
    // True when both names are given; whether they are known is getCoordSystem's business.
    bool isValid() const { return !datum_.empty() && !zone_.empty(); }

    bool operator==(coordSystemIdentifier_t const&) const = default;

private:
    std::string datum_;
    std::string zone_;
    double number_ = -1.0;
};

}  // namespace lxgeodesy
