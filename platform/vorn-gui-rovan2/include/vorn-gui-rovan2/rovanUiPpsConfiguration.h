/*
 * Declares the 1PPS configuration page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "1PPS Configuration" page.
class rovanUiPpsConfiguration_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiPpsConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiPpsConfiguration_t() override;
};

}
