/*
 * Declares the settings profiles page: a rovanUiNoConfigPage_t whose constructor takes only the
 * receiver device.
 */
#pragma once

#include <vorn-gui-rovan2/rovanUiNoConfigPage.h>

namespace vorn_common_qt_gui {

// The receiver's "Settings Profiles" page.
class rovanUiSettingsProfiles_t : public rovanUiNoConfigPage_t {
    Q_OBJECT
public:
    explicit rovanUiSettingsProfiles_t(vorn_common_qt::remoteRovanDevice_t* device);
    ~rovanUiSettingsProfiles_t() override;
};

}
