#pragma once
// The causes of the navigation alert, the level of the message each raises,
// and the text that shows the ghost-ship coverage behind a Coverage alert.

#include <QString>

namespace hestrel::overhead {

enum navAlertType_t : unsigned { navNoPosition = 0, navNoHeading = 1, navCoverage = 2 };

// "No Position", "No Heading", "Coverage"; the common unknown text otherwise.
const QString& navAlertTypeString(const navAlertType_t& type);
// 10, 8 and 8; 1 for any other value.
unsigned navAlertTypeLevel(const navAlertType_t& type);
// The second line of a Coverage alert, "\n(45% < 60%)": the coverage rounded
// down and the minimum, both fractions 0 to 1 shown as whole percentages.
QString coverageSuffix(double coverage, double minimumCoverage);

}
