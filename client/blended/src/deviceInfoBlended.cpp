/*
 * Describes the blended device kind (names, alarm list, serial settings and capability flags),
 * built once and shared through instance(). registerKind ties remoteBlendedDevice_t to that
 * description.
 */
#include <vorn-message-blended1/deviceInfoBlended.h>

#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {

deviceInfoBlended_t::deviceInfoBlended_t()
{
    typeName = deviceNameBlended;
    deviceName = deviceNameBlended;
    displayName = QStringLiteral("Blended Solution");
    // Alarms are registered in list order, each with false as the first argument.
    for (const char* text : {"No solution for roll", "No solution for pitch", "No solution for heave",
                             "No solution for heading", "No solution for speed", "No solution for position",
                             "No solution for height", "One or more sources has no device configured"})
        addAlarm(false, QString::fromLatin1(text));
    kindFlag = true;
    kindNumber = 4;
    capabilities = 0x6382;
    setStandardSerial(57600);
}

void deviceInfoBlended_t::registerKind()
{
    remoteController_t::registerDeviceKind<remoteBlendedDevice_t>(instance());
}

const deviceInfoBlended_t& deviceInfoBlended_t::instance()
{
    // Allocated on the first call and never deleted, so the returned reference stays valid for the
    // program's lifetime; C++ runs this initialisation only once, even across threads.
    static const deviceInfoBlended_t* info = new deviceInfoBlended_t;
    return *info;
}

}
