#pragma once
// attitudeBlender_t: the mirror list of the attitude sources and the roll,
// pitch and heave blends over them.
//
// Requests (addSource, removeSource) only send messages 22 and 21 through
// messageGenerated, which also carries the sources' own requests and lives
// for the emission; the list changes when the device model applies the
// engine's answers (createSource, removeSource by id, clearSources). The
// sources are QObject children of the blender. GUI thread only.

#include <vorn-message-blended1/blendedAttitudeSource.h>
#include <vorn-message-blended1/blendedSourceList.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <QObject>

#include <cstdint>

namespace vorn_common_qt {

class blendedInputForbid_t;
class msg_t;
class remoteBlendedDevice_t;

class attitudeBlender_t : public QObject {
    Q_OBJECT
public:
    explicit attitudeBlender_t(QObject* parent = nullptr);
    ~attitudeBlender_t() override;

    void addSource(const blendedAttitudeSourceConfig_t& config);
    void removeSource(blendedAttitudeSource_t* source);

    unsigned sourceCount() const;
    blendedAttitudeSource_t* sourceAt(unsigned index) const;
    blendedAttitudeSource_t* sourceForPort(uint8_t port) const;
    blendedAttitudeSource_t* sourceForId(uint32_t id) const;
    int sourceIndex(const blendedAttitudeSource_t* source) const;

    // Blends of the sources' corrected readings at data time now: roll and
    // pitch within pi/3 of their centre, heave within 10 m.
    blendedSolutionState_t generateRoll(double now, const blendedInputForbid_t& forbid) const;
    blendedSolutionState_t generatePitch(double now, const blendedInputForbid_t& forbid) const;
    blendedSolutionState_t generateHeave(double now, const blendedInputForbid_t& forbid) const;

signals:
    void sourceAdded(vorn_common_qt::blendedAttitudeSource_t* source_);
    void sourceRemoved(uint32_t srcId_);
    void messageGenerated(vorn_common_qt::msg_t* msg_);

protected:
    // The engine's answers.
    void createSource(uint32_t id, const blendedAttitudeSourceConfig_t& config);
    void removeSource(uint32_t id);
    void clearSources();

private:
    friend class remoteBlendedDevice_t;
    blendedSourceList_t<blendedAttitudeSource_t> sources_;
};

}
