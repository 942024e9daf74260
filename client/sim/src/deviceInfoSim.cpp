/*
 * Holds the single description of the simulator device kind and registers remoteSimDevice_t as its
 * model with the controller.
 */
#include <vorn-message-sim1/deviceInfoSim.h>

#include <vorn-message-sim1/remoteSimDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
// Built during static initialization; instance() and registerKind() both hand out this object.
const deviceInfoSim_t theInstance;
}

void deviceInfoSim_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteSimDevice_t>(instance());
}

const deviceInfoSim_t& deviceInfoSim_t::instance() { return theInstance; }

deviceInfoSim_t::deviceInfoSim_t()
{
    typeName = deviceNameSim;
    deviceName = deviceNameSim;
    displayName = QStringLiteral("Simulator");
    // The quality names are listed in index order, so inserting one shifts every later name.
    qualityNames = {QStringLiteral("--"), QStringLiteral("None"), QStringLiteral("DGPS"), QStringLiteral("SBAS"),
                    QStringLiteral("Service HP"), QStringLiteral("Service XP"), QStringLiteral("RTK-F"),
                    QStringLiteral("RTK-I")};
    addAlarm(true, QStringLiteral("Simulator mode"));
    kindFlag = true;
    kindNumber = 15;
    capabilities = 0x6AFE;
    setStandardSerial(57600);
}

}
