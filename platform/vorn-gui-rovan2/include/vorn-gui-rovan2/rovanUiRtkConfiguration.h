/*
 * Declares the RTK configuration page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "RTK Configuration" page.
class rovanUiRtkConfiguration_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiRtkConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiRtkConfiguration_t() override;
};

}
