#pragma once
// The status panel of the overhead window's tool bar: the primary vessel's
// position, height, heading, speed and course, the project, ship and offset
// names, the current point and the range and bearing to it.
//
// GUI thread only. Device values are read from the primary vessel's data store
// on each clock tick and shown only while younger than 3 s; anything else shows
// the no-data text. Angles in radians, distances in metres, shown in the GUI's
// units. The range field is coloured by the proximity alerts. Number fields
// are as wide as their widest text in the units in force, so none is cut;
// names longer than their room end in an ellipsis, whole in the tool tip.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QWidget>

class QLabel;
class QLineEdit;

namespace hestrel::overhead {

class statusWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit statusWidget_t(QWidget* parent = nullptr);
    ~statusWidget_t() override;

    // The value shown under a title ("Heading:", "Distance To Point:", ...).
    QString valueText(const QString& title) const;
    QLineEdit* rangeField() const;

public slots:
    void handleClockTimeout();

private slots:
    void updateVesselSettings();
    void updateOffsetName();
    void updateCurrentPoint();
    void updatePointName();
    void updateProjectName();
    void updateSensorPosition(const lxgeodesy::coordLL_t& position);
    void updateSensorProjectedPosition(const lxgeodesy::coordXY_t& position);
    void updateVesselHeading(double heading);
    void updateVesselHeight(double height);
    void updateVesselSpeed(double speed);
    void updateVesselCourse(double course);
    void updateRange(double range);
    void updateBearing(double bearing);
    void handleWhiteAlert();
    void handleYellowAlert();
    void handleRedAlert();
    void handleClearAlerts();
    void noticeCurrentPointDeleted();
    void noticeSensorOffsetDeleted();

private:
    void buildForm();
    void fitValueFields();
    void clearDeviceValues();
    struct private_t;
    private_t* d;
};

}
