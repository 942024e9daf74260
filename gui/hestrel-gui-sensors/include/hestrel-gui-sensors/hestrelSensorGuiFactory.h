#pragma once

#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>

#include <QObject>

namespace vorn_common_qt_gui {

// The plug-in's root object: one sensor device GUI per call.
class hestrelSensorGuiFactory_t : public QObject, public hestrelDeviceGuiFactory_t {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID hestrelDeviceGuiFactory_iid FILE "../../hestrelSensorGui.json")
    Q_INTERFACES(vorn_common_qt_gui::hestrelDeviceGuiFactory_t)
public:
    hestrelDeviceGui_t* createGui(QObject* parent) override;
};

}
