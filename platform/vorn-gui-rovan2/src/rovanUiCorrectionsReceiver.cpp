/*
 * Gives the corrections receiver page its translated title and a fixed object name, and leaves the
 * rest to the shared no-config base page.
 */
#include <vorn-gui-rovan2/rovanUiCorrectionsReceiver.h>

namespace vorn_common_qt_gui {

rovanUiCorrectionsReceiver_t::rovanUiCorrectionsReceiver_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Corrections Receiver"))
{
    setObjectName(QStringLiteral("rovanUiCorrectionsReceiver"));
}

rovanUiCorrectionsReceiver_t::~rovanUiCorrectionsReceiver_t() = default;

}
