#pragma once
// headingBlender_t: the mirror list of the heading sources and the heading
// blend over them: a circular mean weighted by the sources' nominal accuracy,
// with no outlier test.
//
// Requests (addSource, removeSource) only send messages 24 and 21 through
// messageGenerated, which also carries the sources' own requests and lives
// for the emission; the list changes when the device model applies the
// engine's answers (createSource, removeSource by id, clearSources). The
// sources are QObject children of the blender. Radians. GUI thread only.

#include <vorn-message-blended1/blendedHeadingSource.h>
#include <vorn-message-blended1/blendedSourceList.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <QObject>

#include <cstdint>

namespace vorn_common_qt {

class blendedInputForbid_t;
class msg_t;
class remoteBlendedDevice_t;

class headingBlender_t : public QObject {
    Q_OBJECT
public:
    explicit headingBlender_t(QObject* parent = nullptr);
    ~headingBlender_t() override;

    void addSource(const blendedHeadingSourceConfig_t& config);
    void removeSource(blendedHeadingSource_t* source);

    unsigned sourceCount() const;
    blendedHeadingSource_t* sourceAt(unsigned index) const;
    blendedHeadingSource_t* sourceForPort(uint8_t port) const;
    blendedHeadingSource_t* sourceForId(uint32_t id) const;
    int sourceIndex(const blendedHeadingSource_t* source) const;

    // The heading blend at data time now. Readings older than 3 s, never
    // received or not finite are No data; a nominal accuracy that is not a
    // finite number above 0 rejects its source.
    blendedSolutionState_t generateHeading(double now, const blendedInputForbid_t& forbid) const;

signals:
    void sourceAdded(vorn_common_qt::blendedHeadingSource_t* source_);
    void sourceRemoved(uint32_t srcId_);
    void messageGenerated(vorn_common_qt::msg_t* msg_);

protected:
    // The engine's answers.
    void createSource(uint32_t id, const blendedHeadingSourceConfig_t& config);
    void removeSource(uint32_t id);
    void clearSources();

private:
    friend class remoteBlendedDevice_t;
    blendedSourceList_t<blendedHeadingSource_t> sources_;
};

}
