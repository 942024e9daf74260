#pragma once

#include <cstdint>
#include <string>

namespace lxconfig { class LXConfig; }

namespace vorn {
class msg_encoder_t;
class msg_decoder_t;

// The grid in which an acoustic system reports north and east offsets: a
// local grid, or a UTM zone on a datum.
struct coordSysId_t {
    enum kind_t : uint8_t { localGrid = 0, utm = 1 };
    kind_t kind = localGrid;
    uint8_t zone = 0;          // 1 to 60 for UTM
    bool southern = false;
    std::string datum = "WGS84";

    bool isValid() const;
    bool operator==(const coordSysId_t&) const = default;

    // Keys prefix + "kind", "zone", "southern", "datum".
    void save(lxconfig::LXConfig& cfg, const std::string& prefix) const;
    // True only when every key is present and the record is valid; the
    // record is left as it was otherwise.
    bool load(const lxconfig::LXConfig& cfg, const std::string& prefix);
};

// u8 kind, u8 zone, bool southern, string datum; an invalid record fails the decoder.
msg_encoder_t& operator<<(msg_encoder_t& enc, const coordSysId_t& id);
msg_decoder_t& operator>>(msg_decoder_t& dec, coordSysId_t& id);
}
