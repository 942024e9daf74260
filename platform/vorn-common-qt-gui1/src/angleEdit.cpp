/*
 * Shows an angle in degrees while storing it in radians, for example 0.5 rad with 2 decimals gives
 * "28.65". Non-finite input and double max both show as empty text, and unreadable text reads back
 * as double max.
 */
#include <vorn-common-qt-gui1/angleEdit.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace vorn_common_qt_gui {

angleEdit_t::angleEdit_t(QWidget* parent) : QLineEdit(parent) {}
angleEdit_t::~angleEdit_t() = default;

void angleEdit_t::setRadians(double value, int decimals) {
    setText(std::isfinite(value) && value != std::numeric_limits<double>::max()
                ? QString::number(value * 180.0 / std::numbers::pi, 'f', decimals)
                : QString());
}

double angleEdit_t::radians() const {
    bool ok = false;
    const double deg = text().trimmed().toDouble(&ok);
    return ok && std::isfinite(deg) ? deg * std::numbers::pi / 180.0 : std::numeric_limits<double>::max();
}

}
