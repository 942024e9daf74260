#pragma once

#include <QObject>
#include <QtPlugin>

namespace vorn_common_qt_gui {

class hestrelDeviceGui_t;

// The interface a device-GUI plug-in's root object offers: one GUI object per
// device of the kinds the plug-in's metadata lists under "deviceTypes".
class hestrelDeviceGuiFactory_t {
public:
    virtual ~hestrelDeviceGuiFactory_t() = default;
    // A new GUI on that parent; the caller owns it (or the parent does).
    virtual hestrelDeviceGui_t* createGui(QObject* parent) = 0;
};

}

#define hestrelDeviceGuiFactory_iid "com.pendrix.vorn.hestrelDeviceGuiFactory/1.0"
Q_DECLARE_INTERFACE(vorn_common_qt_gui::hestrelDeviceGuiFactory_t, hestrelDeviceGuiFactory_iid)
