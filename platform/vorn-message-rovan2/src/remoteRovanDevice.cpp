/*
 * Stores the receiver model's two display settings. Each setter emits its change signal only when
 * the stored state actually changes.
 */
#include <vorn-message-rovan2/remoteRovanDevice.h>

#include <vorn-message-rovan2/deviceInfoRovan.h>

namespace vorn_common_qt {

remoteRovanDevice_t::remoteRovanDevice_t(remotePort_t* port, QObject* parent)
    : remoteDevice_t(deviceInfoRovan_t::instance(), port, parent)
{
}

remoteRovanDevice_t::~remoteRovanDevice_t() = default;

bool remoteRovanDevice_t::monitorRateValid() const { return rateValid_; }
unsigned remoteRovanDevice_t::monitorRate() const { return rate_; }
bool remoteRovanDevice_t::showDtmWarning() const { return showDtmWarning_; }

void remoteRovanDevice_t::setMonitorRate(unsigned rate)
{
    // A rate counts as unchanged only once it is valid. On a new device, setMonitorRate(0) marks
    // the rate valid and signals; a second setMonitorRate(0) returns here.
    if (rateValid_ && rate == rate_)
        return;
    rateValid_ = true;
    rate_ = rate;
    emit monitorRateChanged();
}

void remoteRovanDevice_t::setShowDtmWarning(bool show)
{
    if (show == showDtmWarning_)
        return;
    showDtmWarning_ = show;
    emit showDtmWarningChanged();
}

}
