/*
 * Graphs how old the device's input position is, in seconds, on a fixed 0 to 30 s scale; readValue
 * needs only a valid position, not a recent one.
 */
#include <vorn-common-qt-gui1/positionAgeGraph.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <algorithm>
#include <cmath>

namespace vorn_common_qt_gui {

positionAgeGraph_t::positionAgeGraph_t(QWidget* parent) : deviceGraph_t(tr("Age"), QStringLiteral("s"), 1.0, parent)
{
    setObjectName(QStringLiteral("positionAgeGraph"));
    setFixedRange(0.0, 30.0);
}

positionAgeGraph_t::~positionAgeGraph_t() = default;

bool positionAgeGraph_t::readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const
{
    const auto& item = device->inputPosition();
    if (!item.valid)
        return false;
    // Clamped at zero, so a position stamped at 105 with now at 100 reads 0 s, not -5.
    value = std::max(0.0, now - item.time);
    return std::isfinite(value);
}

}
