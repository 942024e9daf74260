/*
 * Edits a latitude or longitude as an unsigned number of degrees, with a combo box choosing the
 * positive or negative direction. It returns radians, or double max when the text is not a number
 * from 0 up to the limit. For example, with a limit of 90, "45" with the negative direction gives
 * about -0.785.
 */
#include <vorn-common-qt-gui1/coordinateEdit.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <numbers>

namespace vorn_common_qt_gui {

struct coordinateEdit_t::private_t {
    // The limit is inclusive, so exactly 90 is accepted. A typed minus sign is rejected because
    // the combo box carries the sign.
    double limit = 90;
    QLineEdit* degrees = nullptr;
    QComboBox* dir = nullptr;
};

coordinateEdit_t::coordinateEdit_t(double limitDegrees, const QString& positive, const QString& negative,
                                   QWidget* parent)
    : QWidget(parent), d(new private_t) {
    d->limit = limitDegrees;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->degrees = new QLineEdit(this);
    d->dir = new QComboBox(this);
    d->dir->addItems({positive, negative});
    layout->addWidget(d->degrees, 1);
    layout->addWidget(d->dir);
    connect(d->degrees, &QLineEdit::editingFinished, this, &coordinateEdit_t::editingFinished);
    connect(d->dir, &QComboBox::currentIndexChanged, this, &coordinateEdit_t::dirComboIndexChanged);
}

coordinateEdit_t::~coordinateEdit_t() { delete d; }

QLineEdit* coordinateEdit_t::lineEdit() const { return d->degrees; }
QComboBox* coordinateEdit_t::dirCombo() const { return d->dir; }

double coordinateEdit_t::radians() const {
    bool ok = false;
    const double deg = d->degrees->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(deg) || deg < 0 || deg > d->limit)
        return std::numeric_limits<double>::max();
    const double value = deg * std::numbers::pi / 180.0;
    return d->dir->currentIndex() == 1 ? -value : value;
}

void coordinateEdit_t::setRadians(double value) {
    // A non-finite value or the double max sentinel empties only the degrees field and leaves the
    // direction as it was.
    if (!std::isfinite(value) || value == std::numeric_limits<double>::max()) {
        d->degrees->clear();
        return;
    }
    const QSignalBlocker block(d->dir);   // setting a value is no operator's choice
    // Zero counts as the positive direction.
    d->dir->setCurrentIndex(value < 0 ? 1 : 0);
    // Eight decimals of a degree keep a round trip through the text to roughly a millimetre on the
    // ground.
    d->degrees->setText(QString::number(std::fabs(value) * 180.0 / std::numbers::pi, 'f', 8));
}

}
