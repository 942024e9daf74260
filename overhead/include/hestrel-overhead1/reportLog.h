#pragma once
// One report record: the primary vessel's state at the moment of a report,
// copied by value (the report logging manager hands it to the map). Angles in
// radians, distances in metres, speed in metres per second; the positions are
// unset (the largest double) until set.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QDateTime>
#include <QString>

namespace hestrel::overhead {

class reportLog_t {
public:
    reportLog_t();

    int number = 0;
    QDateTime time;
    QString primaryOffset;
    double height = 0;
    double heading = 0;
    double pitch = 0;
    double roll = 0;
    double heave = 0;
    double speedOverGround = 0;
    double courseOverGround = 0;
    double distanceTravelled = 0;
    QString currentPoint;
    double range = 0;
    double bearing = 0;
    QString alertStatus;

    // The primary offset in the display datum; also projects it in the display
    // coordinate system (unset when a conversion fails).
    void setPosition(const lxgeodesy::coordLL_t& display);
    const lxgeodesy::coordLL_t& displayPosition() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;

private:
    lxgeodesy::coordLL_t displayPosition_;
    lxgeodesy::coordXY_t projectedPosition_;
};

}
