/*
 * A Differential Configuration page that shows only the shared no-configuration notice under its
 * own title and object name.
 */
#include <vorn-gui-rovan2/rovanUiDifferentialConfiguration.h>

namespace vorn_common_qt_gui {

rovanUiDifferentialConfiguration_t::rovanUiDifferentialConfiguration_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Differential Configuration"))
{
    setObjectName(QStringLiteral("rovanUiDifferentialConfiguration"));
}

rovanUiDifferentialConfiguration_t::~rovanUiDifferentialConfiguration_t() = default;

}
