#pragma once
// Display texts of AIS ship types and navigation states, each ending in its
// code in parentheses ("Cargo, hazardous A (71)", "Moored (5)"); a code
// without a text gives "Unknown (<code>)".

#include <lxais0/positionReportA.h>
#include <lxais0/shipVoyageData.h>

#include <QString>

namespace vorn_common_qt {

QString toString(lxais::shipType_t type);
QString toString(lxais::positionReportA_t::navigationStatusCode_t status);

}
