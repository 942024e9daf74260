/*
 * Names, alert levels and a coverage suffix for navigation alert types.
 */
#include <hestrel-overhead1/navAlertType.h>

#include <vorn-common-qt1/displayStrings.h>

#include <cmath>

namespace hestrel::overhead {

namespace {
const QString navAlertTypeNames[] = {QStringLiteral("No Position"), QStringLiteral("No Heading"), QStringLiteral("Coverage")};
}

const QString& navAlertTypeString(const navAlertType_t& type) {
    // Indexes the names array by enum value; any value above navCoverage gets the shared unknown
    // text.
    return type <= navCoverage ? navAlertTypeNames[type] : vorn_common_qt::UnknownString;
}

unsigned navAlertTypeLevel(const navAlertType_t& type) {
    switch (type) {
    case navNoPosition: return 10;
    case navNoHeading:
    case navCoverage: return 8;
    }
    return 1;
}

QString coverageSuffix(double coverage, double minimumCoverage) {
    // Coverage is floored, so 0.949 against a minimum of 0.95 reads 94% < 95%.
    return QStringLiteral("\n(%1% < %2%)")
        .arg(std::floor(coverage * 100.0), 0, 'f', 0)
        .arg(minimumCoverage * 100.0, 0, 'f', 0);
}

}
