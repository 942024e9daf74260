/*
 * A Solution Control page showing only the shared no-configuration notice, with its own title and
 * name.
 */
#include <vorn-gui-rovan2/rovanUiSolutionControl.h>

namespace vorn_common_qt_gui {

rovanUiSolutionControl_t::rovanUiSolutionControl_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Solution Control"))
{
    setObjectName(QStringLiteral("rovanUiSolutionControl"));
}

rovanUiSolutionControl_t::~rovanUiSolutionControl_t() = default;

}
