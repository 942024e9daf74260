/*
 * Graphs the device's roll in degrees; readValue gives a sample only for a reading recent within
 * gapAge that stays finite after converting from radians, and otherwise returns false.
 */
#include <vorn-common-qt-gui1/rollGraph.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <cmath>

namespace vorn_common_qt_gui {

rollGraph_t::rollGraph_t(QWidget* parent) : deviceGraph_t(tr("Roll"), QStringLiteral("°"), 1.0, parent) {
    setObjectName(QStringLiteral("rollGraph"));
}

rollGraph_t::~rollGraph_t() = default;

bool rollGraph_t::readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const {
    const auto& item = device->roll();
    if (!item.isRecent(now, gapAge))
        return false;
    value = double(item.value) * 180.0 / M_PI;
    return std::isfinite(value);
}

}
