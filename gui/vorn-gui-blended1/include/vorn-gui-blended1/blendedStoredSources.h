#pragma once
// blendedStoredSources_t: the blended device's sources of one port as the
// console's settings file holds them, read and written under the port's
// keys ("port_<P>_update_rate", "port_<P>_att_source_<I>_...", "..._hdg_...",
// "..._pos_...", the legacy "..._rb_..." entries, read only, and
// "port_<P>_source_forbid_..."). The blended device GUI owns these keys.
//
// Reading follows each list to its first missing entry. An entry that is
// there but does not read whole, or holds a number that is not finite, is
// skipped with a log line and the list goes on; a stored rate that is not
// finite or outside (0, 1000] Hz is dropped the same way; a legacy entry
// whose "port_id" does not fit a byte is skipped (its low byte would name
// another device). Legacy range/bearing entries with equal source records
// are gathered into one source with their targets in order.

#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/blendedSourceConfig.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lxconfig { class config_t; }

struct blendedStoredPosition_t {
    std::unique_ptr<vorn_common_qt::blendedPositionSourceConfig_t> config;
    std::vector<vorn_common_qt::blendedPositionTargetConfig_t> targets;
};

class blendedStoredSources_t {
public:
    bool hasRate = false;
    double rate = 0;   // Hz
    std::vector<vorn_common_qt::blendedAttitudeSourceConfig_t> attitude;
    std::vector<vorn_common_qt::blendedHeadingSourceConfig_t> heading;
    // The "pos" entries, then the sources gathered from legacy entries.
    std::vector<blendedStoredPosition_t> position;

    // "port_<P>_<kind>_source_<I>_".
    static std::string sourceKey(unsigned port, const std::string& kind, unsigned index);
    // "target_<J>_".
    static std::string targetKey(unsigned index);
    // Whether the key is one of the port's blended keys.
    static bool ownsKey(const std::string& key, unsigned port);
    // Whether the store holds any of the port's blended keys.
    static bool hasEntries(const lxconfig::config_t& cfg, unsigned port);
    // Copies the port's blended keys and values from one store to another, in order.
    static void copyEntries(const lxconfig::config_t& from, lxconfig::config_t& to, unsigned port);

    void read(const lxconfig::config_t& cfg, unsigned port);
    // Writes the rate (when set) and every source; the forbidden inputs are
    // the forbid table's to write.
    void write(lxconfig::config_t& cfg, unsigned port) const;
};
