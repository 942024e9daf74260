/*
 * A Navigation Modes page showing only the shared no-configuration notice, with its own title and
 * name.
 */
#include <vorn-gui-rovan2/rovanUiNavigationMode.h>

namespace vorn_common_qt_gui {

rovanUiNavigationMode_t::rovanUiNavigationMode_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Navigation Modes"))
{
    setObjectName(QStringLiteral("rovanUiNavigationMode"));
}

rovanUiNavigationMode_t::~rovanUiNavigationMode_t() = default;

}
