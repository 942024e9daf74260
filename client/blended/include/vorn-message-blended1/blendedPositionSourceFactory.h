#pragma once
// blendedPositionSourceFactory_t: makes the position source of a
// configuration's type (GPS, range/bearing, USBL, LBL). One process-wide
// instance, made on first use.

namespace vorn_common_qt {

class blendedPositionSource_t;
class blendedPositionSourceConfig_t;
class remoteBlendedDevice_t;

class blendedPositionSourceFactory_t {
public:
    static blendedPositionSourceFactory_t& instance();
    // A new source without a QObject parent (the caller owns it), or null for
    // a type outside 0 to 3.
    blendedPositionSource_t* createSource(unsigned id, const blendedPositionSourceConfig_t& config,
                                          remoteBlendedDevice_t* device) const;

private:
    blendedPositionSourceFactory_t() = default;
};

}
