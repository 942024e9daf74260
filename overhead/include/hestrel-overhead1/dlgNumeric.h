#pragma once
// The "Numeric Display" page: the primary vessel's heading, speed and course
// and the range and bearing from its primary offset to the current point in
// large self-scaling figures, readable from a distance. The range takes the
// colour of the active proximity alert. An ordinary resizable window, unlike
// the other pages. Refreshed on each clock tick from the primary vessel's data
// store; a value older than 3 s shows as no data. GUI thread only; radians,
// metres and metres per second inside, the GUI's units on screen.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgNumeric_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgNumeric_t(hestrel::context_t* context, QWidget* parent);
    ~dlgNumeric_t() override;

public slots:
    void updatePointDetails();
    void updateVesselHeading(double heading);
    void updateVesselSpeed(double speed);
    void updateVesselCourse(double course);
    void updateRange(double range);
    void updateBearing(double bearing);
    void handleWhiteAlert();
    void handleYellowAlert();
    void handleRedAlert();
    void handleClearAlerts();
    void handleClockTimeout() override;

private slots:
    void updateVesselSettings();
    void updateCurrentPoint();
    void noticeCurrentPointDeleted();
    void noticeSensorOffsetDeleted();

private:
    struct private_t;
    private_t* d;
};

}
