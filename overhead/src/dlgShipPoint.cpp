/*
 * Edits one point in ship coordinates, in metres. setPoint loads both the stored point and the two
 * distance editors. OK accepts the dialog only when both coordinates are within plus or minus 999
 * m, and stores the point first. So newPoint gives the submitted value after acceptance; otherwise
 * it gives the point last passed to setPoint, or (0,0) if none was.
 */
#include <hestrel-overhead1/dlgShipPoint.h>

#include <hestrel-overhead1/vesselDialog.h>

#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::overhead {

struct dlgShipPoint_t::private_t {
    QPointF point;
    vorn_common_qt_gui::distanceEdit_t *x = nullptr, *y = nullptr;
};

dlgShipPoint_t::dlgShipPoint_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("dlgShipPoint"));
    setWindowTitle(tr("Ship Point Details"));
    auto* group = new QGroupBox(tr("Point Details"), this);
    auto* form = new QFormLayout(group);
    // Each tuple holds the address of a member pointer, so the assignment through edit fills d->x
    // and d->y themselves.
    for (auto [edit, name, label] : {std::tuple{&d->x, "xEdit", "X Value (m):"},
                                     std::tuple{&d->y, "yEdit", "Y Value (m):"}}) {
        *edit = new vorn_common_qt_gui::distanceEdit_t(group);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setMinimumSize(250, 25);
        (*edit)->allowNegative(true);   // points to port and astern are negative
        form->addRow(tr(label), *edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(386, 172);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgShipPoint_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

dlgShipPoint_t::~dlgShipPoint_t() { delete d; }

QPointF dlgShipPoint_t::newPoint() const { return d->point; }

void dlgShipPoint_t::setPoint(const QPointF& point) {
    d->point = point;
    // The unit is given explicitly, and submit reads back with meters(), so the stored point stays
    // in metres whatever unit the editor shows.
    d->x->setDistance(point.x(), vorn_common_qt::distanceMetres);
    d->y->setDistance(point.y(), vorn_common_qt::distanceMetres);
}

void dlgShipPoint_t::submit() {
    const double x = d->x->meters();
    const double y = d->y->meters();
    vorn_common_qt_gui::errorText_t errors;
    // The negated form also rejects NaN. For example, -999 passes and -999.5 fails.
    if (!(std::fabs(x) <= 999.0))
        errors << tr("X value must be between -999 and 999.") << "\n";
    if (!(std::fabs(y) <= 999.0))
        errors << tr("Y value must be between -999 and 999.") << "\n";
    // When validation fails the stored point is left as it was and the dialog stays open.
    if (!reportValidation(errors))
        return;
    d->point = QPointF(x, y);
    accept();
}

}
