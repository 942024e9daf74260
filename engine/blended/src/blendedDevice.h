#pragma once
// The engine's blended device. It does no blending: it keeps the operator's
// attitude, heading and position sources (each another engine device, named
// by its port), forwards those devices' data items to the console, and turns
// the solution the console sends back into data items of its own port.
// Runs only inside the engine core's calls, one at a time. Angles in radians.
// Failure rule: a request naming an unknown source or target, or one that
// would change nothing, changes nothing and answers nothing.

#include "inputForbid.h"
#include "positionSources.h"
#include "sourceTable.h"

#include <blended_protocol/messages.h>

#include <vorn/device.h>

namespace vorn::blended {

class blended_device_t : public device_t {
public:
    explicit blended_device_t(dev_controller_t* controller);
    ~blended_device_t() override;

    const deviceInfo_t& deviceInfo() const override;
    void init(msg_list_t& out) override;
    void handle_dev_type(device_t* changed, msg_list_t& out) override;
    void handle_port_delete(uint32_t port, msg_list_t& out) override;
    void query(msg_list_t& out) override;
    void handle_ui_msg(msg_decoder_t& dec, msg_list_t& out) override;
    void decode(double time, uint32_t count, const uint8_t* bytes, msg_list_t& out) override;
    void handle_data_msg(const data_item_t& item, msg_list_t& out) override;
    void settings_reset() override;
    bool require_save() override;
    bool settings_save(LXConfig& cfg) override;
    bool settings_load(LXConfig& cfg, msg_list_t& out) override;
    bool settings_save_general(LXConfig& cfg, const std::string& prefix) override;
    bool settings_load_general(LXConfig& cfg, const std::string& prefix) override;
    void save_snapshot(const std::string& name, const std::string& name2, std::ostream& os, bool flag) override;

    // The next source or target id; ids are never reused until a reset.
    uint32_t nextId() { return idCounter++; }
    // A source may not take the blended results as its input: they would
    // feed back into the blend that made them.
    bool isOwnPort(uint8_t port) const { return port != 255 && port == get_port_id(); }

    void resetSources();
    void checkSourceDevices();
    void updateStatus(const deviceStatus_t& status);
    void reportUpdateRate(msg_list_t& out) const;
    void suppressDevice(uint32_t port, msg_list_t& out);
    void save(LXConfig& cfg, const std::string& prefix) const;
    void load(const LXConfig& cfg, const std::string& prefix);
    void clearRequireSave();

    // Writes a source's subheader and its device row.
    void snapshotSource(std::ostream& os, const sourceConfig_t& config, size_t index) const;

private:
    void handle(const queryMsg_t& msg, msg_list_t& out);
    void handle(const updateRateMsg_t& msg, msg_list_t& out);
    void handle(const resetSourcesMsg_t& msg, msg_list_t& out);
    void handle(const removeSourceMsg_t& msg, msg_list_t& out);
    void handle(const inputForbidMsg_t& msg, msg_list_t& out);

    void handleBlendedRoll(const rollMsg_t& msg, msg_list_t& out);
    void handleBlendedPitch(const pitchMsg_t& msg, msg_list_t& out);
    void handleBlendedHeave(const heaveMsg_t& msg, msg_list_t& out);
    void handleBlendedHeading(const headingMsg_t& msg, msg_list_t& out);
    void handleBlendedCourse(const courseMsg_t& msg, msg_list_t& out);
    void handleBlendedSpeed(const speedMsg_t& msg, msg_list_t& out);
    void handleBlendedPosition(const positionMsg_t& msg, msg_list_t& out);
    void handleBlendedHeight(const heightMsg_t& msg, msg_list_t& out);
    // Caches a copy of a result item of this device's port and hands it on.
    void publish(data_item_t* item, msg_list_t& out);

    bool requireSaveFlag = false;
    uint32_t idCounter = 0;
    double updateRate = 1.0;   // Hz; the console runs the blend timer
    attitudeSources_t attitudeSources;
    headingSources_t headingSources;
    positionSources_t positionSources;
    inputForbid_t inputForbid;
};
}
