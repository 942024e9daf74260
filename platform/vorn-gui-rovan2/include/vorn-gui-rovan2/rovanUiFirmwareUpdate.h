/*
 * Declares the firmware update page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Firmware Update" page.
class rovanUiFirmwareUpdate_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiFirmwareUpdate_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiFirmwareUpdate_t() override;
};

}
