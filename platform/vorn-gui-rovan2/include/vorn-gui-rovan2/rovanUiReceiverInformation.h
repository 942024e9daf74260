/*
 * Declares a page built on rovanUiNavInfoPage_t, so it shows live navigation values; its
 * constructor takes only the receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNavInfoPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Receiver Information" page.
class rovanUiReceiverInformation_t : public rovanUiNavInfoPage_t {
    Q_OBJECT
public:
    explicit rovanUiReceiverInformation_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiReceiverInformation_t() override;
};

}
