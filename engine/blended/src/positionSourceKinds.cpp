/*
 * Type-specific behaviour of the four position source kinds and the factory that builds a source
 * from a record. Each kind's device check asks the parent device about the port, by capability
 * bits or by device type, so the parent must be set before these run. Snapshot overrides add rows
 * after the base ones. The LBL kind restricts target data to the one transponder named in its
 * record, and also accepts that transponder as a valid input.
 */
#include "positionSourceKinds.h"

#include "blendedDevice.h"

#include <vorn/snapshot.h>

#include <ostream>

namespace vorn::blended {

// The capability mask is passed to the parent as it stands; only the parent's answer decides.
bool gpsSource_t::isDeviceValid(uint8_t port) const { return parent()->deviceHasCapabilities(port, 0x6); }

void gpsSource_t::saveSnapshot(std::ostream& os, size_t index) const
{
    positionSource_t::saveSnapshot(os, index);
    // The static cast relies on setConfig accepting only gpsSourceConfig_t for this kind and on
    // the factory building a gpsSource_t only from a GPS record.
    const auto& gps = static_cast<const gpsSourceConfig_t&>(config());
    snapshotRow_t("Expected Accuracy, Low Quality Solution (m)").setFloat(gps.lowQualityAccuracy, 2).write(os);
    snapshotRow_t("Expected Accuracy, High Quality Solution (m)").setFloat(gps.highQualityAccuracy, 2).write(os);
}

bool rangeBearingSource_t::isDeviceValid(uint8_t port) const { return parent()->deviceHasCapabilities(port, 0x800); }

void acousticSource_t::saveSnapshot(std::ostream& os, size_t index) const
{
    positionSource_t::saveSnapshot(os, index);
    // The factor is shown as a whole-number percentage: 0.05 becomes 5.
    snapshotRow_t("Slant Range Accuracy Percentage").setDouble(acousticConfig().slantRangeAccuracyFactor * 100.0, 0).write(os);
    snapshotRow_t("Target Fallback Accuracy (m)").setDouble(acousticConfig().fallbackAccuracy, 2).write(os);
}

bool usblSource_t::isDeviceValid(uint8_t port) const { return parent()->deviceIsOfType(port, deviceNameUsbl); }

bool lblSource_t::isDeviceValid(uint8_t port) const { return parent()->deviceIsOfType(port, deviceNameLbl); }

void lblSource_t::saveSnapshot(std::ostream& os, size_t index) const
{
    acousticSource_t::saveSnapshot(os, index);
    snapshotTarget(os, "Target Info", lblConfig().target);
}

bool lblSource_t::generatesTargetData(const data_item_t& item, const std::string& target) const
{
    // Unlike the base, the name is checked against the record's transponder and not the targets
    // list, so created targets are ignored here.
    return generatesData(item) && target == lblConfig().target.name;
}

bool lblSource_t::isValidInput(const inputId_t& input) const
{
    // Either the base rule or the transponder name on the source's port. For example, port 2 with
    // transponder "T1" accepts {2, "T1"} even without a target named T1.
    return positionSource_t::isValidInput(input) ||
           (input.port == config().port && input.name == lblConfig().target.name);
}

positionSourceFactory_t& positionSourceFactory_t::instance()
{
    static positionSourceFactory_t factory;
    return factory;
}

positionSource_t* positionSourceFactory_t::createSource(uint32_t id, const positionSourceConfig_t& config) const
{
    // The record's type picks the class; the id passed in becomes the source's sourceId.
    switch (config.positionSourceType()) {
    case positionSourceGps: return new gpsSource_t(id, config);
    case positionSourceRangeBearing: return new rangeBearingSource_t(id, config);
    case positionSourceUsbl: return new usblSource_t(id, config);
    case positionSourceLbl: return new lblSource_t(id, config);
    default: return nullptr;
    }
}
}
