/*
 * Declares the web interface page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Web Interface Settings" page.
class rovanUiWebInterface_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiWebInterface_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiWebInterface_t() override;
};

}
