#pragma once

#include <vorn-common-qt-gui1/deviceGraph.h>

namespace vorn_common_qt_gui {

// The device's pitch in degrees, at least ±1.0 high.
class pitchGraph_t : public deviceGraph_t {
    Q_OBJECT
public:
    explicit pitchGraph_t(QWidget* parent = nullptr);
    ~pitchGraph_t() override;

protected:
    bool readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const override;
};

}
