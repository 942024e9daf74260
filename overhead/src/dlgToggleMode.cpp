/*
 * Lets the operator switch the global live or sim mode held by overheadSettings_t. The label shows
 * the mode in effect, the combo holds the pending choice, and Apply writes it after the password
 * check. Both follow liveModeChanged, so a change made elsewhere, or by this dialog's own Apply,
 * replaces a pending selection.
 */
#include <hestrel-overhead1/dlgToggleMode.h>

#include <hestrel-overhead1/overheadSettings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// Combo row indices, matching the addItem order in the constructor.
constexpr int simIndex = 0;
constexpr int liveIndex = 1;
}

struct dlgToggleMode_t::private_t {
    QLabel* mode = nullptr;
    QComboBox* combo = nullptr;
};

dlgToggleMode_t::dlgToggleMode_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgToggleMode"));
    resize(485, 175);
    setWindowTitle(tr("Live Mode"));
    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(tr("Current Mode:"), group));
    d->mode = new QLabel(QStringLiteral("--"), group);
    QFont bold = d->mode->font();
    bold.setBold(true);
    d->mode->setFont(bold);
    d->mode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(d->mode);
    d->combo = new QComboBox(group);
    d->combo->addItem(tr("Sim Mode"));
    d->combo->addItem(tr("Live Mode"));
    row->addWidget(d->combo);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel,
                                         buttonGroup);
    (new QHBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttonGroup);
    setTabOrder(buttons, d->combo);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::liveModeChanged, this, &dlgToggleMode_t::updateMode);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgToggleMode_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgToggleMode_t::reset);
    updateMode();
}

dlgToggleMode_t::~dlgToggleMode_t() { delete d; }

QLabel* dlgToggleMode_t::modeLabel() const { return d->mode; }
QComboBox* dlgToggleMode_t::modeCombo() const { return d->combo; }

void dlgToggleMode_t::updateMode() {
    const bool live = overheadSettings_t::instance().liveMode();
    d->mode->setText(live ? tr("Live Mode") : tr("Sim Mode"));
    d->combo->setCurrentIndex(live ? liveIndex : simIndex);
}

void dlgToggleMode_t::reset() {
    // Only the combo is restored; the label already shows the mode in effect.
    d->combo->setCurrentIndex(overheadSettings_t::instance().liveMode() ? liveIndex : simIndex);
}

void dlgToggleMode_t::submit() {
    if (!checkPassword())
        return;
    // Any row other than simIndex counts as live.
    overheadSettings_t::instance().setLiveMode(d->combo->currentIndex() != simIndex);
    emit configurationModified();
}

}
