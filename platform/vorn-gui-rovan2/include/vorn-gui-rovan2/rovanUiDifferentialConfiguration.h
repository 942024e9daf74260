/*
 * Declares the differential configuration page, whose constructor takes only the receiver device
 * and whose behaviour comes from rovanUiNoConfigPage_t.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Differential Configuration" page.
class rovanUiDifferentialConfiguration_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiDifferentialConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiDifferentialConfiguration_t() override;
};

}
