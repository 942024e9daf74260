/*
 * A Firmware Update page showing only the shared no-configuration notice, with its own title and
 * name.
 */
#include <vorn-gui-rovan2/rovanUiFirmwareUpdate.h>

namespace vorn_common_qt_gui {

rovanUiFirmwareUpdate_t::rovanUiFirmwareUpdate_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Firmware Update"))
{
    setObjectName(QStringLiteral("rovanUiFirmwareUpdate"));
}

rovanUiFirmwareUpdate_t::~rovanUiFirmwareUpdate_t() = default;

}
