/*
 * Holds the process-wide HDOP warning and bad limits and turns HDOP, position age and fix mode
 * into the good, warn or bad grade strings of widgetQuality_t. Only the HDOP limits can change.
 * setHdopLimits checks them and emits changed only when a value really differs, so listeners
 * re-read the limits only then. The age limits are fixed constants, and grading and naming the fix
 * mode are static.
 */
#include <vorn-common-qt-gui1/qcGrades.h>

#include <vorn-common-qt-gui1/widgetQuality.h>
#include <vorn-common-qt1/displayStrings.h>

#include <cmath>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

qcGrades_t& qcGrades_t::instance()
{
    static qcGrades_t* grades = new qcGrades_t;   // lives as long as the process
    return *grades;
}

qcGrades_t::qcGrades_t() = default;

double qcGrades_t::hdopWarn() const { return hdopWarn_; }
double qcGrades_t::hdopBad() const { return hdopBad_; }

bool qcGrades_t::setHdopLimits(double warn, double bad)
{
    // Rejects NaN, infinities, zero or negative values and a warn limit above the bad one; equal
    // limits pass and leave no warn band.
    if (!std::isfinite(warn) || !std::isfinite(bad) || warn <= 0 || bad <= 0 || warn > bad)
        return false;
    if (warn != hdopWarn_ || bad != hdopBad_) {
        hdopWarn_ = warn;
        hdopBad_ = bad;
        emit changed();
    }
    return true;
}

void qcGrades_t::useDefaults() { setHdopLimits(defaultHdopWarn, defaultHdopBad); }

QString qcGrades_t::gradeHdop(double hdop) const
{
    // Both limits are exclusive: with warn 2 and bad 5, an HDOP of 2 is good, 3 and 5 are warn,
    // and 5.1 or NaN are bad.
    if (!std::isfinite(hdop) || hdop > hdopBad_)
        return widgetQuality_t::badString;
    return hdop > hdopWarn_ ? widgetQuality_t::warnString : widgetQuality_t::goodString;
}

QString qcGrades_t::gradeAge(double seconds)
{
    if (!std::isfinite(seconds) || seconds > ageBad)
        return widgetQuality_t::badString;
    return seconds > ageWarn ? widgetQuality_t::warnString : widgetQuality_t::goodString;
}

QString qcGrades_t::gradeFixMode(fixMode_t mode)
{
    switch (mode) {
    case fixModeDifferential:
    case fixModePrecise:
    case fixModeRtkFixed: return widgetQuality_t::goodString;
    case fixModeAutonomous:
    case fixModeRtkFloat: return widgetQuality_t::warnString;
    // No fix, estimated, manual, simulated and any unlisted code all grade bad.
    default: return widgetQuality_t::badString;
    }
}

QString qcGrades_t::fixModeText(fixMode_t mode)
{
    switch (mode) {
    case fixModeNoFix: return QStringLiteral("No Fix");
    case fixModeAutonomous: return QStringLiteral("Autonomous");
    case fixModeDifferential: return QStringLiteral("Differential");
    case fixModePrecise: return QStringLiteral("Precise");
    case fixModeRtkFixed: return QStringLiteral("RTK Fixed");
    case fixModeRtkFloat: return QStringLiteral("RTK Float");
    case fixModeEstimated: return QStringLiteral("Estimated");
    case fixModeManual: return QStringLiteral("Manual");
    case fixModeSimulated: return QStringLiteral("Simulated");
    }
    return UnknownString;
}

}
