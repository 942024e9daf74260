/*
 * An NTRIP (WDX VRQ) Settings page showing only the shared no-configuration notice under its own
 * name.
 */
#include <vorn-gui-rovan2/rovanUiNtripSettings.h>

namespace vorn_common_qt_gui {

rovanUiNtripSettings_t::rovanUiNtripSettings_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("NTRIP (WDX VRQ) Settings"))
{
    setObjectName(QStringLiteral("rovanUiNtripSettings"));
}

rovanUiNtripSettings_t::~rovanUiNtripSettings_t() = default;

}
