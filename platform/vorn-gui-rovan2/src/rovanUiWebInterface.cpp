/*
 * A Web Interface Settings page showing only the shared no-configuration notice, with its own
 * title and name.
 */
#include <vorn-gui-rovan2/rovanUiWebInterface.h>

namespace vorn_common_qt_gui {

rovanUiWebInterface_t::rovanUiWebInterface_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Web Interface Settings"))
{
    setObjectName(QStringLiteral("rovanUiWebInterface"));
}

rovanUiWebInterface_t::~rovanUiWebInterface_t() = default;

}
