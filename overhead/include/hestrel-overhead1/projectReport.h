#pragma once
// The HTML project report: one self-contained UTF-8 page documenting the
// project's particulars, the display geodetics, the personnel, the primary
// vessel's live values and offset positions, the current point, the active
// alerts and a signature block. Built from a snapshot of plain values
// (projectReportData_t) so that it depends on nothing but what it is given.
// Every text from the project, the operator or a device is HTML-escaped; only
// the fixed fragments, the style block and the logo's data URI are raw.
// GUI thread. Writing fails (false) on any short write; the file is replaced
// only when the whole report was written.

#include <hestrel-overhead1/projectDetails.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/units.h>
#include <vorn-common-qt1/xyz.h>

#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

class QIODevice;

namespace hestrel::overhead {

class dataStore_t;

// One row of a position table, or the current point (raw offsets unused).
struct projectReportPosition_t {
    QString name;
    lxgeodesy::coordLL_t displayPosition;      // radians; unset shows the no-data text
    lxgeodesy::coordXY_t projectedPosition;    // metres
    vorn_common_qt::xyz_t rawOffsets;          // metres
};

// What the report needs of the primary vessel.
struct projectReportVessel_t {
    QString shipName;
    QString datumName;
    std::optional<QString> sensorOffsetName;   // none: the no-data text
    const dataStore_t* store = nullptr;        // none: every live value shows no data
    std::vector<projectReportPosition_t> offsets;
    std::vector<projectReportPosition_t> inputOffsets;
};

struct projectReportData_t {
    QString title;
    QColor titleColor, headerColor, subheaderColor;
    QString projectName;
    projectDetails_t details;
    QString displayDatumName, ellipsoidName, zoneName;
    double dataTime = 0.0;                     // the current data time, seconds
    int timeOffset = 0;                        // the GUI's offset, seconds
    vorn_common_qt::latLonStringOptions_t latLonOptions;
    vorn_common_qt::distanceUnit_t distanceUnit = vorn_common_qt::distanceMetres;
    vorn_common_qt::speedUnit_t speedUnit = vorn_common_qt::speedKnots;
    projectReportVessel_t vessel;
    std::optional<projectReportPosition_t> currentPoint;
    QStringList activeAlerts;                  // the names, in ascending kind
};

class projectReport_t {
public:
    explicit projectReport_t(const projectReportData_t& data);

    // The whole page as text.
    QString html() const;
    // The page as UTF-8 onto an open device; false when any byte was not written.
    bool write(QIODevice& device) const;
    // Writes beside fileName and replaces it only when everything was written;
    // false (an existing file kept) otherwise, and for an empty title.
    bool writeFile(const QString& fileName) const;

private:
    const projectReportData_t& d;
};

}
