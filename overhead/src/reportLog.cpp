/*
 * Holds one logged report and writes it as one CSV line. setPosition stores the display position
 * and its projection under the current geodetic settings. write converts distances and speed to
 * the units in the GUI settings at the moment it is called, and angles from radians to degrees.
 * The same record can therefore come out differently after a unit change.
 */
#include <hestrel-overhead1/reportLog.h>

#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/reportLoggingMode.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/units.h>

#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace hestrel::overhead {

namespace {
QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }
// Radians to degrees with two decimals: 1.5708 prints as 90.00.
QString degrees(double radians) { return fixed(radians * 180.0 / M_PI, 2); }

// A name as one CSV field: quoted, with its quotes doubled, only when it holds
// a separator, a quote or a line break, so that the names of older logs read
// the same as before.
QString csvField(const QString& text) {
    // For example, A,"B holds a comma and a quote, so it is written as "A,""B"".
    static const QString special = QStringLiteral(",\"\r\n");
    for (QChar c : text)
        if (special.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return text;
}
}

reportLog_t::reportLog_t() = default;

void reportLog_t::setPosition(const lxgeodesy::coordLL_t& display) {
    // An invalid position is ignored and both stored positions stay unchanged.
    if (!corePoint_t::isValidPosition(display))
        return;
    displayPosition_ = display;
    lxgeodesy::coordXY_t xy;
    // A failed projection stores a default-constructed coordXY_t rather than whatever the call
    // left in xy.
    if (!hestrel::geodetics::geodeticSettings_t::instance().displayLL2XY(display, xy))
        xy = lxgeodesy::coordXY_t();
    projectedPosition_ = xy;
}

const lxgeodesy::coordLL_t& reportLog_t::displayPosition() const { return displayPosition_; }
const lxgeodesy::coordXY_t& reportLog_t::projectedPosition() const { return projectedPosition_; }

void reportLog_t::write(QTextStream& out) const {
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const vorn_common_qt::distanceUnit_t unit = gui.distanceUnit();
    auto distance = [unit](double metres, int decimals) {
        return fixed(vorn_common_qt::convertDistance(metres, vorn_common_qt::distanceMetres, unit), decimals);
    };
    // Easting and northing are written empty unless both projected coordinates are set, so the
    // field count stays the same.
    const bool projected =
        projectedPosition_.x != lxgeodesy::unsetValue && projectedPosition_.y != lxgeodesy::unsetValue;
    // This order is the column order of the line; writeHeader takes its names from
    // reportLoggingField_t in index order, so the two must stay aligned.
    const QStringList fields = {
        time.toUTC().toString(QStringLiteral("HH:mm:ss")),
        projected ? distance(projectedPosition_.x, 3) : QString(),
        projected ? distance(projectedPosition_.y, 3) : QString(),
        distance(height, 3),
        degrees(heading),
        degrees(pitch),
        degrees(roll),
        distance(heave, 2),
        fixed(vorn_common_qt::convertSpeed(speedOverGround, vorn_common_qt::speedMetresPerSecond, gui.speedUnit()), 2),
        degrees(courseOverGround),
        distance(distanceTravelled, 2),
        csvField(primaryOffset),
        csvField(currentPoint),
        distance(range, 3),
        degrees(bearing),
        csvField(alertStatus),
    };
    out << fields.join(QLatin1Char(',')) << '\n';
}

void reportLog_t::writeHeader(QTextStream& out) {
    QStringList names;
    // Writes the name of every field index from 0 up to reportFieldCount, in order, as the header
    // line.
    for (unsigned f = 0; f < reportFieldCount; ++f)
        names << reportLoggingFieldString(reportLoggingField_t(f));
    out << names.join(QLatin1Char(',')) << '\n';
}

}
