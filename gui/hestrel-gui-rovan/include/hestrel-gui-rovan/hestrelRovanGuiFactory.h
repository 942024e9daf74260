#pragma once

#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>

#include <QObject>

namespace vorn_common_qt_gui {

// The plug-in's root object: one receiver GUI per call.
class hestrelRovanGuiFactory_t : public QObject, public hestrelDeviceGuiFactory_t {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID hestrelDeviceGuiFactory_iid FILE "../../hestrelRovanGui.json")
    Q_INTERFACES(vorn_common_qt_gui::hestrelDeviceGuiFactory_t)
public:
    hestrelDeviceGui_t* createGui(QObject* parent) override;
};

}
