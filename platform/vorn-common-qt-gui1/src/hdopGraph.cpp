/*
 * Plots a device's HDOP on a fixed 0 to 10 range; readValue gives a sample only when the HDOP
 * reading is recent within gapAge and finite.
 */
#include <vorn-common-qt-gui1/hdopGraph.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <cmath>

namespace vorn_common_qt_gui {

hdopGraph_t::hdopGraph_t(QWidget* parent) : deviceGraph_t(tr("HDOP"), QString(), 1.0, parent)
{
    setObjectName(QStringLiteral("hdopGraph"));
    setFixedRange(0.0, 10.0);
}

hdopGraph_t::~hdopGraph_t() = default;

bool hdopGraph_t::readValue(const vorn_common_qt::remoteDevice_t* device, double now, double& value) const
{
    const auto& item = device->hdop();
    if (!item.isRecent(now, gapAge))
        return false;
    value = double(item.value);
    return std::isfinite(value);
}

}
