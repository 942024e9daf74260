/*
 * Graphs the device's pitch in degrees; readValue gives a sample only for a reading recent within
 * gapAge, and otherwise returns false.
 */
#include <vorn-common-qt-gui1/pitchGraph.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <cmath>

namespace vorn_common_qt_gui {

pitchGraph_t::pitchGraph_t(QWidget* parent) : deviceGraph_t(tr("Pitch"), QStringLiteral("°"), 1.0, parent) {
    setObjectName(QStringLiteral("pitchGraph"));
}

pitchGraph_t::~pitchGraph_t() = default;

bool pitchGraph_t::readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const {
    const auto& item = device->pitch();
    if (!item.isRecent(now, gapAge))
        return false;
    value = double(item.value) * 180.0 / M_PI;
    // A result that is not finite after converting from radians is refused too.
    return std::isfinite(value);
}

}
