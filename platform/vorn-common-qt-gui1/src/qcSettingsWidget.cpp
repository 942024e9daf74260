/*
 * Form for editing the process-wide HDOP warning and bad limits kept in qcGrades_t. The edits
 * track the current limits: reset copies them in at construction, on Reset, and whenever
 * qcGrades_t emits changed. Apply runs submit, which parses both edits, gathers every problem in
 * errorText_t and writes the limits only when none was found.
 */
#include <vorn-common-qt-gui1/qcSettingsWidget.h>

#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/qcGrades.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vorn_common_qt_gui {

struct qcSettingsWidget_t::private_t {
    QLineEdit* warn = nullptr;
    QLineEdit* bad = nullptr;
};

namespace {
QLineEdit* limitEdit(QWidget* parent, const char* name, const QString& prompt)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty("keypadType", QStringLiteral("numeric"));
    edit->setProperty("keypadPrompt", prompt);
    return edit;
}

// The edit's number, or NaN when it holds none.
double number(const QLineEdit* edit)
{
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    // NaN fails every positive check in submit, so blank text is reported instead of being read as
    // 0.
    return ok ? v : NAN;
}
}

qcSettingsWidget_t::qcSettingsWidget_t(QWidget* parent) : qcConfigWidgetBase_t(parent), d(new private_t)
{
    setObjectName(QStringLiteral("qcSettingsWidget"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    d->warn = limitEdit(this, "hdopWarnEdit", tr("HDOP Warning Limit"));
    d->bad = limitEdit(this, "hdopBadEdit", tr("HDOP Bad Limit"));
    form->addRow(tr("HDOP Warning Limit:"), d->warn);
    form->addRow(tr("HDOP Bad Limit:"), d->bad);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    layout->addStretch(1);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &qcSettingsWidget_t::submit);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &qcSettingsWidget_t::reset);
    connect(&qcGrades_t::instance(), &qcGrades_t::changed, this, &qcSettingsWidget_t::reset);
    reset();
}

qcSettingsWidget_t::~qcSettingsWidget_t() { delete d; }

bool qcSettingsWidget_t::submit()
{
    errorText_t errors;
    const double warn = number(d->warn), bad = number(d->bad);
    // Written as !(warn > 0) so that NaN fails; isfinite also rejects infinity.
    if (!(warn > 0) || !std::isfinite(warn))
        errors << tr("The HDOP warning limit must be a positive number") << "\n";
    // The order check runs only when bad is valid. If warn is NaN, warn > bad is false, so only
    // the warn message appears. Warn 3 with bad 2 gives the order message.
    if (!(bad > 0) || !std::isfinite(bad))
        errors << tr("The HDOP bad limit must be a positive number") << "\n";
    else if (warn > bad)
        errors << tr("The HDOP warning limit must not exceed the bad limit") << "\n";
    if (errors.report(this))
        return false;
    // setHdopLimits checks the values again; a real change emits changed, which refills both edits
    // through reset.
    return qcGrades_t::instance().setHdopLimits(warn, bad);
}

void qcSettingsWidget_t::reset()
{
    // Shown to one decimal place, so a limit with more decimals appears rounded, and Apply writes
    // back the rounded text.
    d->warn->setText(QString::number(qcGrades_t::instance().hdopWarn(), 'f', 1));
    d->bad->setText(QString::number(qcGrades_t::instance().hdopBad(), 'f', 1));
}

}
