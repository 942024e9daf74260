#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "NTRIP (WDX VRQ) Settings" page.
class rovanUiNtripSettings_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiNtripSettings_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiNtripSettings_t() override;
};

}
