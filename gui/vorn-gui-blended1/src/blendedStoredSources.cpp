/*
 * Converts between an lxconfig store and in-memory lists of attitude, heading and position source
 * configs for one port, plus an optional update rate. Keys are prefixed
 * "port_<n>_<kind>_source_<i>_". read clears the object, range-checks the rate and reads each list
 * up to its first missing index, skipping entries that do not load or that hold non-finite
 * numbers. It then folds older range/bearing entries into position groups. write emits only the
 * current layout, and ownsKey, hasEntries and copyEntries find and copy every key that belongs to
 * one port.
 */
#include <vorn-gui-blended1/blendedStoredSources.h>

#include <lxconfig4/config.h>

#include <QString>
#include <QtGlobal>

#include <cmath>

using namespace vorn_common_qt;

namespace {

// portPrefix(3) gives "port_3_".
std::string portPrefix(unsigned port) { return "port_" + std::to_string(port) + "_"; }

// When s is shorter than prefix, compare sees a shorter piece and returns nonzero, so the result
// is false.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool endsWith(const std::string& s, const std::string& tail) {
    // The size check comes first so that s.size() - tail.size() cannot wrap around.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A stored number that reads as not finite ("nan", "inf"): names and type
// words are texts, not numbers.
bool holdsNonFinite(const lxconfig::config_t& cfg, const std::string& prefix) {
    // The check works on the text, so "-Inf" or "NaN" are caught once lowercased, whatever the
    // numeric parser would make of them.
    for (const std::string& key : cfg.keys()) {
        if (!startsWith(key, prefix) || endsWith(key, "name") || endsWith(key, "type") || endsWith(key, "target_number"))
            continue;
        std::string text;
        cfg.getValue(key, text);
        const QString t = QString::fromStdString(text).trimmed().toLower();
        if (t.contains(QLatin1String("nan")) || t.contains(QLatin1String("inf")))
            return true;
    }
    return false;
}

bool finite(const blendedPositionTargetConfig_t& t) {
    return std::isfinite(t.latitude) && std::isfinite(t.longitude) && std::isfinite(t.accuracy);
}

bool finite(const blendedPositionSourceConfig_t& c) {
    if (!std::isfinite(c.xOffset) || !std::isfinite(c.yOffset) || !std::isfinite(c.zOffset))
        return false;
    // GPS configs also check their two accuracies; acoustic configs check their factor and
    // fallback, and LBL ones their target as well. Every other type checks only the offsets.
    if (auto* gps = dynamic_cast<const blendedGpsSourceConfig_t*>(&c))
        return std::isfinite(gps->lowQualityAccuracy) && std::isfinite(gps->highQualityAccuracy);
    if (auto* acoustic = dynamic_cast<const blendedAcousticSourceConfig_t*>(&c)) {
        if (!std::isfinite(acoustic->slantRangeAccuracyFactor) || !std::isfinite(acoustic->fallbackAccuracy))
            return false;
        if (auto* lbl = dynamic_cast<const blendedLblSourceConfig_t*>(&c))
            return finite(lbl->target);
    }
    return true;
}

bool finite(const blendedAttitudeSourceConfig_t& c) {
    return std::isfinite(c.pitchCorrection) && std::isfinite(c.rollCorrection);
}

bool finite(const blendedHeadingSourceConfig_t& c) {
    return std::isfinite(c.nominalAccuracy) && std::isfinite(c.correction);
}

// One list of simple records: to the first index without "port_id"; an
// entry that does not read whole is skipped.
template <typename config_t>
void readList(const lxconfig::config_t& cfg, unsigned port, const char* kind, std::vector<config_t>& out) {
    // Indices must be contiguous: with entries 0, 1 and 3, index 3 is never read. A skipped entry
    // still moves on to the next index.
    for (unsigned i = 0;; ++i) {
        const std::string key = blendedStoredSources_t::sourceKey(port, kind, i);
        if (!cfg.hasKey(key + "port_id"))
            return;
        config_t config;
        if (!config.load(cfg, key) || holdsNonFinite(cfg, key) || !finite(config)) {
            qWarning("Skipping the stored blended source %s: it does not read", (key + "*").c_str());
            continue;
        }
        out.push_back(config);
    }
}

}

// sourceKey(2, "att", 0) gives "port_2_att_source_0_".
std::string blendedStoredSources_t::sourceKey(unsigned port, const std::string& kind, unsigned index) {
    return portPrefix(port) + kind + "_source_" + std::to_string(index) + "_";
}

// Appended to a source key, as in "port_2_pos_source_0_target_1_".
std::string blendedStoredSources_t::targetKey(unsigned index) { return "target_" + std::to_string(index) + "_"; }

bool blendedStoredSources_t::ownsKey(const std::string& key, unsigned port) {
    const std::string p = portPrefix(port);
    // "update_rate" is matched as a prefix too, so the whole rate key counts.
    for (const char* part : {"update_rate", "att_source_", "hdg_source_", "pos_source_", "rb_source_", "source_forbid_"})
        if (startsWith(key, p + part))
            return true;
    return false;
}

bool blendedStoredSources_t::hasEntries(const lxconfig::config_t& cfg, unsigned port) {
    for (const std::string& key : cfg.keys())
        if (ownsKey(key, port))
            return true;
    return false;
}

void blendedStoredSources_t::copyEntries(const lxconfig::config_t& from, lxconfig::config_t& to, unsigned port) {
    for (const std::string& key : from.keys()) {
        if (!ownsKey(key, port))
            continue;
        std::string value;
        // A key with no value is copied as a bare key.
        if (from.hasValue(key) && from.getValue(key, value))
            to.setValue(key, value);
        else
            to.setKey(key);
    }
}

void blendedStoredSources_t::read(const lxconfig::config_t& cfg, unsigned port) {
    *this = blendedStoredSources_t{};
    double r = 0;
    const std::string rateKey = portPrefix(port) + "update_rate";
    if (cfg.getValue(rateKey, r)) {
        // Only 0 < r <= 1000 is kept; 0 or 2000 gets a warning and leaves the rate unset.
        if (std::isfinite(r) && r > 0 && r <= 1000) {
            hasRate = true;
            rate = r;
        } else {
            qWarning("Ignoring the stored blended update rate %g Hz", r);
        }
    } else if (cfg.hasKey(rateKey)) {
        qWarning("Ignoring the stored blended update rate: it does not read");
    }
    readList(cfg, port, "att", attitude);
    readList(cfg, port, "hdg", heading);

    for (unsigned i = 0;; ++i) {
        const std::string key = sourceKey(port, "pos", i);
        // The list goes on while either key exists; a missing type means GPS.
        if (!cfg.hasKey(key + "port_id") && !cfg.hasKey(key + "type"))
            break;
        QString word;
        const blendedPositionSourceType_t type =
            cfg.getValue(key + "type", word) ? fromConfigString(word) : blendedPositionSourceGps;
        std::unique_ptr<blendedPositionSourceConfig_t> config(
            blendedPositionSourceConfigFactory_t::instance().createConfig(unsigned(type)));
        if (!config) {
            qWarning("Skipping the stored blended source %s*: unknown type", key.c_str());
            continue;
        }
        // The type is checked first: a type key without port_id ends the list when the type is
        // known, but is skipped with a warning when it is not.
        if (!cfg.hasKey(key + "port_id"))
            break;
        if (!config->load(cfg, key) || holdsNonFinite(cfg, key) || !finite(*config)) {
            qWarning("Skipping the stored blended source %s*: it does not read", key.c_str());
            continue;
        }
        blendedStoredPosition_t stored;
        stored.config = std::move(config);
        // Targets are read from index 0 up to the first that fails to load; they get no finite
        // check here.
        for (unsigned j = 0;; ++j) {
            blendedPositionTargetConfig_t target;
            if (!target.load(cfg, key + targetKey(j)))
                break;
            stored.targets.push_back(target);
        }
        position.push_back(std::move(stored));
    }

    // Legacy range/bearing entries, one target each.
    const size_t firstLegacy = position.size();
    for (unsigned n = 0;; ++n) {
        const std::string key = sourceKey(port, "rb", n);
        unsigned portId = 0;
        if (!cfg.getValue(key + "port_id", portId))
            break;
        // Above 255 is refused because the port is kept in a uint8_t.
        if (portId > 255 || holdsNonFinite(cfg, key)) {
            qWarning("Skipping the legacy range/bearing entry %s*: it does not read", key.c_str());
            continue;
        }
        blendedRangeBearingSourceConfig_t source;
        source.port = uint8_t(portId);
        // The offsets are optional: their getValue results are not checked.
        cfg.getValue(key + "offset_x", source.xOffset);
        cfg.getValue(key + "offset_y", source.yOffset);
        cfg.getValue(key + "offset_z", source.zOffset);
        blendedPositionTargetConfig_t target;
        std::string name;
        // Missing target data, or an empty name, ends the whole legacy scan, not just this entry.
        if (!cfg.getValue(key + "target_number", name) || name.empty() ||
            !cfg.getValue(key + "target_latitude", target.latitude) ||
            !cfg.getValue(key + "target_longitude", target.longitude) ||
            !cfg.getValue(key + "accuracy", target.accuracy))
            break;
        target.name = QByteArray::fromStdString(name);
        bool joined = false;
        for (size_t g = firstLegacy; g < position.size() && !joined; ++g) {
            // Entries whose configs compare equal share one group: rb_0 and rb_1 with equal
            // configs give one group with two targets.
            if (*position[g].config == source) {
                position[g].targets.push_back(target);
                joined = true;
            }
        }
        if (!joined) {
            blendedStoredPosition_t group;
            group.config.reset(source.clone());
            group.targets.push_back(target);
            position.push_back(std::move(group));
        }
    }
}

void blendedStoredSources_t::write(lxconfig::config_t& cfg, unsigned port) const {
    // Only the "pos" form is written, so legacy groups read earlier come back as "pos" entries
    // with a type key; keys already in cfg are not cleared first.
    if (hasRate)
        cfg.setValue(portPrefix(port) + "update_rate", rate, 2);
    for (size_t i = 0; i < attitude.size(); ++i)
        attitude[i].save(cfg, sourceKey(port, "att", unsigned(i)));
    for (size_t i = 0; i < heading.size(); ++i)
        heading[i].save(cfg, sourceKey(port, "hdg", unsigned(i)));
    for (size_t i = 0; i < position.size(); ++i) {
        const std::string key = sourceKey(port, "pos", unsigned(i));
        // The type key goes next to the config so that read can pick the factory type before
        // loading.
        cfg.setValue(key + "type", toConfigString(position[i].config->positionSourceType()));
        position[i].config->save(cfg, key);
        for (size_t j = 0; j < position[i].targets.size(); ++j)
            position[i].targets[j].save(cfg, key + targetKey(unsigned(j)));
    }
}
