/*
 * Stores the AIS configuration under prefixed keys, reads it back with value checks, and copies
 * body values between messages without touching headers.
 */
#include <ais_protocol/aisMessages.h>

#include <lxconfig4/LXConfig.h>

#include <cmath>

namespace vorn {

void ais_config_t::save(lxconfig::LXConfig& cfg, const std::string& prefix) const
{
    cfg.set<double>(prefix + "max_age", maxAge);
    cfg.set<double>(prefix + "max_range", maxRange);
}

void ais_config_t::load(const lxconfig::LXConfig& cfg, const std::string& prefix)
{
    // If the key is present but the age is zero, negative, infinite or NaN, maxAge keeps its
    // current value. A negative but finite range is accepted.
    double age = 0, range = 0;
    if (cfg.get<double>(prefix + "max_age", age) && std::isfinite(age) && age > 0)
        maxAge = age;
    if (cfg.get<double>(prefix + "max_range", range) && std::isfinite(range))
        maxRange = range;
}

void ais_config_t::setValues(const ais_config_t& other)
{
    maxAge = other.maxAge;
    maxRange = other.maxRange;
}
}
