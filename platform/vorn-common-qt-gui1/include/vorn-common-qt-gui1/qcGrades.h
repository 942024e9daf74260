#pragma once
// qcGrades_t: how a GNSS receiver's data is graded for quality control, one
// set for the console. HDOP: good up to the warning limit, a warning up to
// the bad limit, bad above it (defaults 2.0 and 4.0). Age of the position:
// good up to 3 s, a warning up to 10 s, bad beyond. Fix mode: differential,
// precise and RTK fixed are good; autonomous and RTK float a warning; no fix,
// estimated, manual, simulated and unknown modes bad. Grades are the
// widgetQuality_t texts. GUI thread only.

#include <vorn-common-qt1/fixMode.h>

#include <QObject>
#include <QString>

namespace vorn_common_qt_gui {

class qcGrades_t : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultHdopWarn = 2.0;
    static constexpr double defaultHdopBad = 4.0;
    static constexpr double ageWarn = 3.0;
    static constexpr double ageBad = 10.0;

    static qcGrades_t& instance();

    double hdopWarn() const;
    double hdopBad() const;
    // False (nothing changed) unless both are finite, positive and warn <= bad.
    bool setHdopLimits(double warn, double bad);
    void useDefaults();

    QString gradeHdop(double hdop) const;
    static QString gradeAge(double seconds);
    static QString gradeFixMode(vorn_common_qt::fixMode_t mode);
    // "No Fix", "Autonomous", ..., "RTK Fixed"; UnknownString for codes above 8.
    static QString fixModeText(vorn_common_qt::fixMode_t mode);

signals:
    void changed();

private:
    qcGrades_t();
    double hdopWarn_ = defaultHdopWarn;
    double hdopBad_ = defaultHdopBad;
};

}
