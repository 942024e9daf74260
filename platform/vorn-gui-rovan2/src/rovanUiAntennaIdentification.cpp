/*
 * Gives the antenna page its translated title and a fixed object name, and leaves the rest to the
 * shared no-config base page.
 */
#include <vorn-gui-rovan2/rovanUiAntennaIdentification.h>

namespace vorn_common_qt_gui {

rovanUiAntennaIdentification_t::rovanUiAntennaIdentification_t(vorn_common_qt::remoteRovanDevice_t* device) : rovanUiNoConfigPage_t(device, tr("Antenna Information"))
{
    setObjectName(QStringLiteral("rovanUiAntennaIdentification"));
}

rovanUiAntennaIdentification_t::~rovanUiAntennaIdentification_t() = default;

}
