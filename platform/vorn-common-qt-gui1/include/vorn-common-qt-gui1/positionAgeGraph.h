#pragma once

#include <vorn-common-qt-gui1/deviceGraph.h>

namespace vorn_common_qt_gui {

// Seconds since the device's latest valid position, on a fixed range of 0 to
// 30 s; a gap while the device has none. Unlike the value graphs an old
// position is not a gap: its age is what the graph shows.
class positionAgeGraph_t : public deviceGraph_t {
    Q_OBJECT
public:
    explicit positionAgeGraph_t(QWidget* parent = nullptr);
    ~positionAgeGraph_t() override;

protected:
    bool readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const override;
};

}
