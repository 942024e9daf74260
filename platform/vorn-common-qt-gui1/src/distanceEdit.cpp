#include <vorn-common-qt-gui1/distanceEdit.h>

#include <cmath>
#include <limits>

namespace vorn_common_qt_gui {

distanceEdit_t::distanceEdit_t(QWidget* parent) : QLineEdit(parent) {}
distanceEdit_t::~distanceEdit_t() = default;

void distanceEdit_t::setDistance(double value, vorn_common_qt::distanceUnit_t unit, int decimals) {
    unit_ = unit;
    setText(value == std::numeric_limits<double>::max() ? QString() : QString::number(value, 'f', decimals));
}

vorn_common_qt::distanceUnit_t distanceEdit_t::unit() const { return unit_; }

double distanceEdit_t::meters() const {
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || (v < 0 && !negative_))
        return std::numeric_limits<double>::max();
    return vorn_common_qt::convertDistance(v, unit_, vorn_common_qt::distanceMetres);
}

void distanceEdit_t::allowNegative(bool allow) { negative_ = allow; }
bool distanceEdit_t::negativeAllowed() const { return negative_; }

}
