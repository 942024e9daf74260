/*
 * Builds a fixed table of widget style sheets when the program starts and hands them out by
 * alertStyleSheet_t index. The table holds a plain sheet and bright and dim gradient pairs.
 * applyStyleSheet skips the update when a widget already has the sheet.
 */
#include <hestrel-overhead1/alertStyleSheet.h>

#include <QWidget>

namespace hestrel::overhead {

namespace {
const QString plain = QStringLiteral(
    "QLineEdit { background: transparent; } QDockWidget QLabel { font-weight: bold; font-size: 15px; color: #000000; } "
    "QDockWidget QGroupBox, QGroupBox[groupBoxType=resizeWidget] {  border-radius: 5px; } ");

// Bright sheets reach resizeWidget group boxes too; dim ones only docks and lines.
QString gradient(bool bright, const char* top, const char* bottom, bool whiteText) {
    // Each gradient sheet begins with the plain rules; the rules appended after it override them
    // for the selectors they share.
    QString sheet = plain;
    sheet += bright ? QStringLiteral("QDockWidget QGroupBox, QGroupBox[groupBoxType=resizeWidget], QLineEdit {  ")
                    : QStringLiteral("QDockWidget QGroupBox, QLineEdit { ");
    sheet += QStringLiteral("background-color: qlineargradient(  x1: 0, y1: 0, x2: 0, y2: 10, stop: 0 %1, stop: 1 %2);")
                 .arg(QLatin1String(top), QLatin1String(bottom));
    // With white text, group boxes, line edits and dock labels are drawn in white; otherwise the
    // block is only closed.
    sheet += whiteText ? QStringLiteral("  color: #ffffff; }  QDockWidget QLabel { color: #ffffff; } ")
                       : QStringLiteral(" } ");
    return sheet;
}

const QString sheets[] = {
    plain,
    gradient(true, "#ffffff", "#555555", false),
    gradient(false, "#c8c8c8", "#555555", false),
    gradient(true, "#ffff00", "#000000", false),
    gradient(false, "#9b9b00", "#000000", false),
    gradient(true, "#ff0000", "#000000", false),
    gradient(false, "#950000", "#000000", false),
    gradient(true, "#0000ff", "#000000", true),
    gradient(false, "#000095", "#000000", true),
};
}

const QString& getAlertStyleSheet(alertStyleSheet_t sheet) {
    // Values past alertStyleBlueDim fall back to plain. The array order must match the enum order.
    return sheets[sheet <= alertStyleBlueDim ? sheet : alertStylePlain];
}

void applyStyleSheet(QWidget* widget, const QString& sheet) {
    // Comparing first avoids restyling a widget when the sheet is the same.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

}
