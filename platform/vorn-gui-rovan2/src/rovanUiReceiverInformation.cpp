/*
 * A Receiver Information page that is the shared navigation readout, shown under its own title and
 * object name.
 */
#include <vorn-gui-rovan2/rovanUiReceiverInformation.h>

namespace vorn_common_qt_gui {

rovanUiReceiverInformation_t::rovanUiReceiverInformation_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNavInfoPage_t(device, tr("Receiver Information"))
{
    setObjectName(QStringLiteral("rovanUiReceiverInformation"));
}

rovanUiReceiverInformation_t::~rovanUiReceiverInformation_t() = default;

}
