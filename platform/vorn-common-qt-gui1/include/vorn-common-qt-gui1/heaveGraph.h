#pragma once

#include <vorn-common-qt-gui1/deviceGraph.h>

namespace vorn_common_qt_gui {

// The device's heave in metres, at least ±0.5 high.
class heaveGraph_t : public deviceGraph_t {
    Q_OBJECT
public:
    explicit heaveGraph_t(QWidget* parent = nullptr);
    ~heaveGraph_t() override;

protected:
    bool readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const override;
};

}
