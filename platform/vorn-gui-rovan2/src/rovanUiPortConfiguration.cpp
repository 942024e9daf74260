/*
 * A Port Configuration page showing only the shared no-configuration notice, with its own title
 * and name.
 */
#include <vorn-gui-rovan2/rovanUiPortConfiguration.h>

namespace vorn_common_qt_gui {

rovanUiPortConfiguration_t::rovanUiPortConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Port Configuration"))
{
    setObjectName(QStringLiteral("rovanUiPortConfiguration"));
}

rovanUiPortConfiguration_t::~rovanUiPortConfiguration_t() = default;

}
