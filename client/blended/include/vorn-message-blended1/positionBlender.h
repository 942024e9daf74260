#pragma once
// positionBlender_t: the mirror list of the position sources and the
// position, course, speed and height blends over them.
//
// The position blend weights the sources' inputs (the reference point in the
// plane of the console's coordinate converter) by their accuracies and
// reports how far each lies from the blend in grid and vessel axes; an input
// whose accuracy is 0, negative, 200 m or more or not a number is rejected.
// Requests (addSource, removeSource) only send messages 26 and 21 through
// messageGenerated, which also carries the sources' and targets' requests
// and lives for the emission; the list changes when the device model applies
// the engine's answers. Sources are QObject children of the blender. Metres
// and radians. GUI thread only.

#include <vorn-message-blended1/blendedPositionSource.h>
#include <vorn-message-blended1/blendedSourceList.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <QObject>

#include <cstdint>
#include <vector>

namespace vorn_common_qt {

class blendedInputForbid_t;
class coordConverter_t;
class msg_t;
class remoteBlendedDevice_t;

class positionBlender_t : public QObject {
    Q_OBJECT
public:
    explicit positionBlender_t(remoteBlendedDevice_t* device);
    ~positionBlender_t() override;

    void addSource(const blendedPositionSourceConfig_t& config);
    void addSource(const blendedPositionSourceConfig_t& config, const std::vector<blendedPositionTargetConfig_t>& targets);
    void removeSource(blendedPositionSource_t* source);

    unsigned sourceCount() const;
    blendedPositionSource_t* sourceAt(unsigned index) const;
    blendedPositionSource_t* sourceForPort(uint8_t port) const;
    blendedPositionSource_t* sourceForId(uint32_t id) const;
    int sourceIndex(const blendedPositionSource_t* source) const;

    // The attitude (radians) the next position blend turns the lever arms with.
    void setAttitude(double roll, double pitch, double heading);
    blendedSolutionState_t generatePosition(double now, const coordConverter_t* converter,
                                            const blendedInputForbid_t& forbid);
    blendedSolutionState_t generateCourse(double now, const blendedInputForbid_t& forbid) const;
    blendedSolutionState_t generateSpeed(double now, const blendedInputForbid_t& forbid) const;
    blendedSolutionState_t generateHeight(double now, const blendedInputForbid_t& forbid) const;

signals:
    void sourceAdded(vorn_common_qt::blendedPositionSource_t* source_);
    void sourceRemoved(uint32_t srcId_);
    void messageGenerated(vorn_common_qt::msg_t* msg_);

private:
    friend class remoteBlendedDevice_t;
    // The engine's answers.
    blendedPositionSource_t* createSource(uint32_t id, const blendedPositionSourceConfig_t& config);
    bool removeSource(uint32_t id);
    void clearSources();

    remoteBlendedDevice_t* device_;
    blendedSourceList_t<blendedPositionSource_t> sources_;
    double roll_ = 0.0, pitch_ = 0.0, heading_ = 0.0;
};

}
