/*
 * Declares the port configuration page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Port Configuration" page.
class rovanUiPortConfiguration_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiPortConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiPortConfiguration_t() override;
};

}
