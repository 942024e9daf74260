#pragma once
// lblCoordSys_t: the LBL device's target grid as message 2 carries it (the
// engine's record): a local grid, or a UTM zone on a named datum. The console
// names systems by datum and zone ("wgs84", "utm_15n"); the two conversions
// below map one form onto the other. A local grid has no console name.

#include <vorn-common-qt1/coordSysId.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/msgEncoder.h>

#include <cstdint>
#include <string>

namespace vorn_common_qt {

struct lblCoordSys_t {
    enum kind_t : uint8_t { localGrid = 0, utm = 1 };
    kind_t kind = localGrid;
    uint8_t zone = 0;          // 1 to 60 for UTM
    bool southern = false;
    std::string datum = "WGS84";

    // As the engine checks it: a local grid, or zone 1 to 60 on a datum name of 1 to 64 bytes.
    bool isValid() const;
    bool operator==(const lblCoordSys_t&) const = default;

    // The console's name: (datum, "utm_<zone><n|s>"); not valid for a local grid.
    coordSysId_t toCoordSysId() const;
    // False (out unchanged) for a name that is not a UTM zone on a usable datum.
    static bool fromCoordSysId(const coordSysId_t& id, lblCoordSys_t& out);
};

// u8 kind, u8 zone, bool southern, string datum; an invalid record fails the decoder.
msgEncoder_t& operator<<(msgEncoder_t& enc, const lblCoordSys_t& v);
msgDecoder_t& operator>>(msgDecoder_t& dec, lblCoordSys_t& v);

}
