/*
 * An Ethernet Settings page holding only the shared no-configuration notice, with its own title
 * and object name.
 */
#include <vorn-gui-rovan2/rovanUiEthernetConfiguration.h>

namespace vorn_common_qt_gui {

rovanUiEthernetConfiguration_t::rovanUiEthernetConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Ethernet Settings"))
{
    setObjectName(QStringLiteral("rovanUiEthernetConfiguration"));
}

rovanUiEthernetConfiguration_t::~rovanUiEthernetConfiguration_t() = default;

}
