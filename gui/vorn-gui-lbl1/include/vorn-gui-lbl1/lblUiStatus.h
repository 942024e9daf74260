#pragma once
// lblUiStatus_t: an LBL device's reception lamps (ATS ASCII, PSIMLBP, other
// NMEA, by the device's raw message kinds 0, 1, 2) and its target position
// and status summaries, refreshed every 1000 ms at the current data time.
//
// The device is not owned and held by a guarded pointer: when it goes away
// the summaries empty and the lamps go out. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteLblDevice_t; }

namespace vorn_common_qt_gui {

class messageLights_t;

class lblUiStatus_t : public QWidget {
    Q_OBJECT
public:
    explicit lblUiStatus_t(vorn_common_qt::remoteLblDevice_t* device);
    ~lblUiStatus_t() override;

    messageLights_t* lights() const;

private slots:
    void update();

private:
    void buildForm();

    struct private_t;
    private_t* d;
};

}
