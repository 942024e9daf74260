/*
 * Plots a device's heave in metres; readValue gives a sample only when the heave reading is recent
 * within gapAge and finite, and otherwise yields none.
 */
#include <vorn-common-qt-gui1/heaveGraph.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <cmath>

namespace vorn_common_qt_gui {

heaveGraph_t::heaveGraph_t(QWidget* parent) : deviceGraph_t(tr("Heave"), QStringLiteral("m"), 0.5, parent) {
    setObjectName(QStringLiteral("heaveGraph"));
}

heaveGraph_t::~heaveGraph_t() = default;

bool heaveGraph_t::readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const {
    const auto& item = device->heave();
    if (!item.isRecent(now, gapAge))
        return false;
    value = double(item.value);
    return std::isfinite(value);
}

}
