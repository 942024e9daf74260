#pragma once
// The kinds of survey point: the number a point's type holds and the CSV files
// carry, the name the points file carries, and the colour a point takes.

#include <QColor>
#include <QString>

namespace hestrel::overhead {

enum pointType_t : unsigned {
    pointAnchor = 0,
    pointDebris = 1,
    pointNoGo = 2,
    pointPlatform = 3,
    pointRbsTarget = 4,
    pointSiteCenter = 5,
    pointTemplate = 6,
    pointWellhead = 7,
    pointImport = 8,
    pointUnknown = 9   // and every value above
};

// The first name equal to the text (exact, case-sensitive); pointUnknown for none.
pointType_t pointTypeFromString(const QString& text);
// The name of a known type, the common unknown text otherwise.
const QString& pointTypeString(const pointType_t& type);
// The colour of a known type, an invalid colour otherwise.
const QColor& pointTypeColor(const pointType_t& type);

}
