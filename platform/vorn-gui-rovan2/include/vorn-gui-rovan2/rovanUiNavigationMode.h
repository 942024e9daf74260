/*
 * Declares the navigation modes page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Navigation Modes" page.
class rovanUiNavigationMode_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiNavigationMode_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiNavigationMode_t() override;
};

}
