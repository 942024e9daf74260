#pragma once
// blendedSource_t: the console's mirror of one source of the blended device.
//
// The engine owns the sources and assigns their ids; a mirror is created,
// reconfigured and deleted only on the engine's reports, through its blender.
// It knows its engine id (fixed) and the port of the device that feeds it
// (changed only by a reported configuration, which then forgets every cached
// reading). GUI thread only.

#include <vorn-message-blended1/blendedSourceConfig.h>

#include <QObject>

#include <cstdint>

namespace vorn_common_qt {

class remoteBlendedDevice_t;

class blendedSource_t : public QObject {
    Q_OBJECT
public:
    blendedSource_t(unsigned sourceId, const blendedSourceConfig_t& config, QObject* parent = nullptr);
    ~blendedSource_t() override;

    unsigned sourceId() const { return sourceId_; }
    unsigned portId() const { return portId_; }
    // Forgets every cached reading.
    virtual void clearCache() = 0;

protected:
    // A different port is stored and clears the cache; an equal one changes nothing.
    void updateConfig(const blendedSourceConfig_t& config);

private:
    uint32_t sourceId_;
    uint8_t portId_;
};

}
