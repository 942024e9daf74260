/*
 * Line edit for a distance shown in a chosen unit and read back in metres, where the largest
 * double stands for "no value" both ways.
 */
#include <vorn-common-qt-gui1/distanceEdit.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn_common_qt_gui {

distanceEdit_t::distanceEdit_t(QWidget* parent) : QLineEdit(parent) {}
distanceEdit_t::~distanceEdit_t() = default;

void distanceEdit_t::setDistance(double value, vorn_common_qt::distanceUnit_t unit, int decimals) {
    unit_ = unit;
    // The "no value" marker is shown as empty text instead of a huge number.
    setText(value == std::numeric_limits<double>::max() ? QString() : QString::number(value, 'f', decimals));
}

vorn_common_qt::distanceUnit_t distanceEdit_t::unit() const { return unit_; }

void distanceEdit_t::setUnit(vorn_common_qt::distanceUnit_t unit) {
    if (unit == unit_)
        return;
    const QString shown = text().trimmed();
    bool ok = false;
    const double v = shown.toDouble(&ok);
    // Text that does not parse is left as it is, but the unit still changes.
    if (ok && std::isfinite(v)) {
        const qsizetype dot = shown.indexOf(QLatin1Char('.'));
        // Keeps the decimals the user typed, with at least two: "12.5" has its dot at index 2 and
        // size 4, so decimals is 1 and the converted value is shown with 2.
        const int decimals = dot < 0 ? 0 : int(shown.size() - dot - 1);
        setText(QString::number(vorn_common_qt::convertDistance(v, unit_, unit), 'f', std::max(decimals, 2)));
    }
    unit_ = unit;
}

void distanceEdit_t::setKeypadPrompt(const QString& prompt) {
    setProperty("keypadType", QStringLiteral("numeric"));
    setProperty("keypadPrompt", prompt);
}

double distanceEdit_t::meters() const {
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    // Unparsable, infinite, or disallowed negative text all give the "no value" marker instead of
    // a distance.
    if (!ok || !std::isfinite(v) || (v < 0 && !negative_))
        return std::numeric_limits<double>::max();
    return vorn_common_qt::convertDistance(v, unit_, vorn_common_qt::distanceMetres);
}

void distanceEdit_t::allowNegative(bool allow) { negative_ = allow; }
bool distanceEdit_t::negativeAllowed() const { return negative_; }

}
