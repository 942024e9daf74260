/*
 * Declares the corrections receiver page, whose constructor takes only the device and whose
 * behaviour comes from rovanUiNoConfigPage_t.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Corrections Receiver" page.
class rovanUiCorrectionsReceiver_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiCorrectionsReceiver_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiCorrectionsReceiver_t() override;
};

}
