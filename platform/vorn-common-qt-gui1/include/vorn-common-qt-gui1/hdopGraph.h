#pragma once

#include <vorn-common-qt-gui1/deviceGraph.h>

namespace vorn_common_qt_gui {

// The device's HDOP, on a fixed range of 0 to 10.
class hdopGraph_t : public deviceGraph_t {
    Q_OBJECT
public:
    explicit hdopGraph_t(QWidget* parent = nullptr);
    ~hdopGraph_t() override;

protected:
    bool readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const override;
};

}
