/*
 * An RTK Configuration page showing only the shared no-configuration notice, with its own title
 * and name.
 */
#include <vorn-gui-rovan2/rovanUiRtkConfiguration.h>

namespace vorn_common_qt_gui {

rovanUiRtkConfiguration_t::rovanUiRtkConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("RTK Configuration"))
{
    setObjectName(QStringLiteral("rovanUiRtkConfiguration"));
}

rovanUiRtkConfiguration_t::~rovanUiRtkConfiguration_t() = default;

}
