/*
 * A Settings Profiles page showing only the shared no-configuration notice, with its own title and
 * name.
 */
#include <vorn-gui-rovan2/rovanUiSettingsProfiles.h>

namespace vorn_common_qt_gui {

rovanUiSettingsProfiles_t::rovanUiSettingsProfiles_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Settings Profiles"))
{
    setObjectName(QStringLiteral("rovanUiSettingsProfiles"));
}

rovanUiSettingsProfiles_t::~rovanUiSettingsProfiles_t() = default;

}
