#pragma once
// remoteRovanDevice_t: the console's model of an engine GNSS receiver. Its
// position, height, fix mode, HDOP, course and speed come as the base's data
// items. It keeps two display settings of its own: the monitor data rate
// (updates per second; unknown until set) and whether a datum (DTM) warning
// is shown (on by default). GUI thread only.

#include <vorn-common-qt1/remoteDevice.h>

namespace vorn_common_qt {

class remoteRovanDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteRovanDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteRovanDevice_t() override;

    bool monitorRateValid() const;
    unsigned monitorRate() const;
    bool showDtmWarning() const;

public slots:
    void setMonitorRate(unsigned rate);
    void setShowDtmWarning(bool show);

signals:
    void monitorRateChanged();
    void showDtmWarningChanged();

private:
    bool rateValid_ = false;
    unsigned rate_ = 0;
    bool showDtmWarning_ = true;
};

}
