#include <hestrel-overhead1/reportLog.h>

#include <hestrel-geodetics1/geodeticSettings.h>

namespace hestrel::overhead {

reportLog_t::reportLog_t() = default;

void reportLog_t::setPosition(const lxgeodesy::coordLL_t& display) {
    displayPosition_ = display;
    projectedPosition_ = lxgeodesy::coordXY_t();
    hestrel::geodetics::geodeticSettings_t::instance().displayLL2XY(display, projectedPosition_);
}

const lxgeodesy::coordLL_t& reportLog_t::displayPosition() const { return displayPosition_; }
const lxgeodesy::coordXY_t& reportLog_t::projectedPosition() const { return projectedPosition_; }

}
