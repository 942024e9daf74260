#pragma once
// The style sheets that colour alert displays: bright and dim pairs of white,
// yellow, red and blue on top of the plain sheet. The bright sheets also
// colour group boxes of the "resizeWidget" kind; built once, returned by
// reference.

#include <QString>

class QWidget;

namespace hestrel::overhead {

enum alertStyleSheet_t : unsigned {
    alertStylePlain = 0,
    alertStyleWhite = 1,
    alertStyleWhiteDim = 2,
    alertStyleYellow = 3,
    alertStyleYellowDim = 4,
    alertStyleRed = 5,
    alertStyleRedDim = 6,
    alertStyleBlue = 7,
    alertStyleBlueDim = 8
};

// The sheet of the value; the plain sheet for any value not listed.
const QString& getAlertStyleSheet(alertStyleSheet_t sheet);

// Gives the widget the sheet unless it has it already: Qt re-polishes the
// widget on every call, which the alert displays, cleared on every clock
// tick, cannot afford.
void applyStyleSheet(QWidget* widget, const QString& sheet);

}
