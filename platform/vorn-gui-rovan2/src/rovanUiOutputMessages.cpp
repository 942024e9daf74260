/*
 * An Output Configuration page showing only the shared no-configuration notice, with its own title
 * and name.
 */
#include <vorn-gui-rovan2/rovanUiOutputMessages.h>

namespace vorn_common_qt_gui {

rovanUiOutputMessages_t::rovanUiOutputMessages_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Output Configuration"))
{
    setObjectName(QStringLiteral("rovanUiOutputMessages"));
}

rovanUiOutputMessages_t::~rovanUiOutputMessages_t() = default;

}
