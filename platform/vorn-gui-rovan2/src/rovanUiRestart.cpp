/*
 * A Restart page showing only the shared no-configuration notice, with its own title and name.
 */
#include <vorn-gui-rovan2/rovanUiRestart.h>

namespace vorn_common_qt_gui {

rovanUiRestart_t::rovanUiRestart_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Restart"))
{
    setObjectName(QStringLiteral("rovanUiRestart"));
}

rovanUiRestart_t::~rovanUiRestart_t() = default;

}
