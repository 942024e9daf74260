#pragma once
// hestrelSensorGui_t: the GUI of one AIS, LBL or TSS device, chosen by the
// class of the model it is bound to. Each gets "Configuration..." and
// "Status..." pages over the device's widgets; a TSS device also gets its
// roll, pitch and heave graphs. Bound to a model of another class it builds
// nothing and makes no graphs. It keeps no settings. GUI thread only.

#include <vorn-common-qt-gui1/hestrelDeviceGui.h>

namespace vorn_common_qt_gui {

class hestrelSensorGui_t : public hestrelDeviceGui_t {
    Q_OBJECT
public:
    explicit hestrelSensorGui_t(QObject* parent = nullptr);
    ~hestrelSensorGui_t() override;

    deviceGraphSet_t* createGraphSet() override;
    // A second call replaces the first's pages.
    void buildPages() override;
};

}
