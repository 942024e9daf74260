/*
 * An Extended Nav Info page that is the shared navigation readout, under its own title and object
 * name.
 */
#include <vorn-gui-rovan2/rovanUiExtendedNavInfo.h>

namespace vorn_common_qt_gui {

rovanUiExtendedNavInfo_t::rovanUiExtendedNavInfo_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNavInfoPage_t(device, tr("Extended Nav Info"))
{
    setObjectName(QStringLiteral("rovanUiExtendedNavInfo"));
}

rovanUiExtendedNavInfo_t::~rovanUiExtendedNavInfo_t() = default;

}
