/*
 * Declares the restart page: a rovanUiNoConfigPage_t whose constructor takes only the receiver
 * device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Restart" page.
class rovanUiRestart_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiRestart_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiRestart_t() override;
};

}
