/*
 * Declares a page built on rovanUiNavInfoPage_t that shows live navigation values, with a
 * constructor taking only the device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNavInfoPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Extended Nav Info" page.
class rovanUiExtendedNavInfo_t : public rovanUiNavInfoPage_t {
    Q_OBJECT
public:
    explicit rovanUiExtendedNavInfo_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiExtendedNavInfo_t() override;
};

}
