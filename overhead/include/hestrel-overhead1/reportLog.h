#pragma once
// One report record: the primary vessel's state at the moment of a report,
// copied by value (the report logging manager hands it to the map) and
// written as one line of the daily report log. Angles in radians, distances
// in metres, speed in metres per second; the positions are unset (the largest
// double) until set.
//
// A line holds 16 comma-separated fields. Numbers are fixed-point with '.' in
// the console's display units; a name holding a comma, a quote or a line break
// is quoted as CSV quotes it, so that it stays one field of one line, while
// every other name is written as it is.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QDateTime>
#include <QMetaType>
#include <QString>

class QTextStream;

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
    // coordinate system (unset when that fails). A position outside the
    // latitude and longitude ranges is refused and changes nothing.
    void setPosition(const lxgeodesy::coordLL_t& display);
    const lxgeodesy::coordLL_t& displayPosition() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;

    // One record line, with its line end.
    void write(QTextStream& out) const;
    // The header line: the 16 column names, with its line end.
    static void writeHeader(QTextStream& out);

private:
    lxgeodesy::coordLL_t displayPosition_;
    lxgeodesy::coordXY_t projectedPosition_;
};

}

Q_DECLARE_METATYPE(hestrel::overhead::reportLog_t)
