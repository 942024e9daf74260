/*
 * A 1PPS Configuration page showing only the shared no-configuration notice, with its own title
 * and name.
 */
#include <vorn-gui-rovan2/rovanUiPpsConfiguration.h>

namespace vorn_common_qt_gui {

rovanUiPpsConfiguration_t::rovanUiPpsConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("1PPS Configuration"))
{
    setObjectName(QStringLiteral("rovanUiPpsConfiguration"));
}

rovanUiPpsConfiguration_t::~rovanUiPpsConfiguration_t() = default;

}
