/*
 * Reads and writes the AIS configuration in the config store under a key prefix, and encodes it as
 * two doubles in message bodies.
 */
#include <vorn-message-ais1/aisConfig.h>

#include <lxconfig4/config.h>

#include <vorn-codec/collections.h>

#include <cmath>

namespace vorn_common_qt {

void aisConfig_t::setConfig(lxconfig::config_t& cfg, const std::string& prefix) const
{
    cfg.setValue(prefix + "max_age", maximumAge, 2);
    cfg.setValue(prefix + "max_range", maximumRange, 2);
}

void aisConfig_t::loadConfig(const lxconfig::config_t& cfg, const std::string& prefix)
{
    // Values are read into locals, so a failed or rejected read leaves the member untouched.
    double age = 0, range = 0;
    if (cfg.getValue(prefix + "max_age", age) && std::isfinite(age) && age > 0)
        maximumAge = age;
    if (cfg.getValue(prefix + "max_range", range) && std::isfinite(range))
        maximumRange = range;
}

msgEncoder_t& operator<<(msgEncoder_t& enc, const aisConfig_t& v)
{
    return enc << v.maximumAge << v.maximumRange;
}

msgDecoder_t& operator>>(msgDecoder_t& dec, aisConfig_t& v)
{
    // Reads the fields in the order operator<< writes them: age, then range.
    return vorn::codec::readWhole(dec, v, [&](aisConfig_t& f) { dec >> f.maximumAge >> f.maximumRange; });
}

}
