#pragma once
// The four kinds of position source and the factory that makes them from a
// record: GPS (its receiver's own items), range/bearing (per target), USBL
// (per target) and LBL (its one transponder).

#include "positionSource.h"

namespace vorn::blended {

class gpsSource_t : public positionSource_t {
public:
    using positionSource_t::positionSource_t;
    using positionSource_t::generates;
    bool setConfig(const positionSourceConfig_t& config) override { return replaceConfig<gpsSourceConfig_t>(config); }
    bool generates(const data_cog_t& item) const override { return generatesData(item); }
    bool generates(const data_sog_t& item) const override { return generatesData(item); }
    bool generates(const data_pos_t& item) const override { return generatesData(item); }
    bool generates(const data_h_dop_t& item) const override { return generatesData(item); }
    bool generates(const data_fix_mode_t& item) const override { return generatesData(item); }
    bool generates(const data_height_t& item) const override { return generatesData(item); }
    bool isDeviceValid(uint8_t port) const override;
    void saveSnapshot(std::ostream& os, size_t index) const override;
};

class rangeBearingSource_t : public positionSource_t {
public:
    using positionSource_t::positionSource_t;
    using positionSource_t::generates;
    bool setConfig(const positionSourceConfig_t& config) override
    {
        return replaceConfig<rangeBearingSourceConfig_t>(config);
    }
    bool generates(const data_range_bearing_t& item) const override { return generatesTargetData(item, item.target); }
    bool isDeviceValid(uint8_t port) const override;
};

class acousticSource_t : public positionSource_t {
public:
    using positionSource_t::positionSource_t;
    using positionSource_t::generates;
    const acousticSourceConfig_t& acousticConfig() const
    {
        return static_cast<const acousticSourceConfig_t&>(config());
    }
    bool generates(const data_range_bearing_t& item) const override { return generatesTargetData(item, item.target); }
    bool generates(const data_pos_offset_vessel_t& item) const override { return generatesTargetData(item, item.target); }
    bool generates(const data_pos_offset_cardinal_t& item) const override
    {
        return generatesTargetData(item, item.target);
    }
    bool generates(const data_pos_target_accuracy_t& item) const override
    {
        return generatesTargetData(item, item.target);
    }
    bool generates(const data_pos_target_depth_t& item) const override { return generatesTargetData(item, item.target); }
    void saveSnapshot(std::ostream& os, size_t index) const override;
};

class usblSource_t : public acousticSource_t {
public:
    using acousticSource_t::acousticSource_t;
    bool setConfig(const positionSourceConfig_t& config) override { return replaceConfig<usblSourceConfig_t>(config); }
    bool isDeviceValid(uint8_t port) const override;
};

class lblSource_t : public acousticSource_t {
public:
    using acousticSource_t::acousticSource_t;
    bool setConfig(const positionSourceConfig_t& config) override { return replaceConfig<lblSourceConfig_t>(config); }
    bool isDeviceValid(uint8_t port) const override;
    void saveSnapshot(std::ostream& os, size_t index) const override;
    // An LBL source measures only its own transponder.
    bool generatesTargetData(const data_item_t& item, const std::string& target) const override;
    // The transponder is an input of its own, so a forbidden transponder
    // survives the check after a settings load.
    bool isValidInput(const inputId_t& input) const override;

private:
    const lblSourceConfig_t& lblConfig() const { return static_cast<const lblSourceConfig_t&>(config()); }
};

class positionSourceFactory_t {
public:
    static positionSourceFactory_t& instance();
    // A new source of the record's type holding a copy of it; null for a
    // type outside 0 to 3.
    positionSource_t* createSource(uint32_t id, const positionSourceConfig_t& config) const;

private:
    positionSourceFactory_t() = default;
};
}
