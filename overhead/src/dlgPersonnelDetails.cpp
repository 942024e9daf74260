/*
 * A tool dialog that edits one personnel entry of the project details: its title, its name and
 * whether a signature is required. A caller loads an entry with setPersonnel, which fills the
 * fields and records whether the entry is new. Ok runs submit, which warns and stays open on an
 * empty title or name, and otherwise rebuilds the stored entry from the fields before accepting.
 * Cancel closes without touching the stored entry. personnel() and newPersonnel() read back the
 * stored entry and the flag.
 */
#include <hestrel-overhead1/dlgPersonnelDetails.h>

#include <hestrel-overhead1/operatorPrompts.h>

#include <vorn-common-qt-gui1/errorText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hestrel::overhead {

struct dlgPersonnelDetails_t::private_t {
    QLineEdit* titleEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QComboBox* signatureCombo = nullptr;
    projectDetails_t::personnel_t personnel;
    // Stays true until setPersonnel gives another value; submit never changes it.
    bool newPersonnel = true;
};

dlgPersonnelDetails_t::dlgPersonnelDetails_t(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), d(new private_t) {
    setWindowTitle(tr("Personnel Details"));
    resize(375, 200);
    auto* group = new QGroupBox(tr("Personnel Details"), this);
    auto* form = new QFormLayout(group);
    d->titleEdit = new QLineEdit(this);
    d->titleEdit->setObjectName(QStringLiteral("titleLineEdit"));
    d->titleEdit->setMinimumWidth(150);
    d->nameEdit = new QLineEdit(this);
    d->nameEdit->setObjectName(QStringLiteral("nameLineEdit"));
    d->nameEdit->setMinimumWidth(150);
    d->signatureCombo = new QComboBox(this);
    d->signatureCombo->setObjectName(QStringLiteral("signatureCombo"));
    // Index 0 means No and 1 means Yes; setPersonnel and submit both rely on this order.
    d->signatureCombo->addItems({tr("No"), tr("Yes")});
    form->addRow(tr("Title:"), d->titleEdit);
    form->addRow(tr("Name:"), d->nameEdit);
    form->addRow(tr("Signature Required:"), d->signatureCombo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgPersonnelDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

dlgPersonnelDetails_t::~dlgPersonnelDetails_t() { delete d; }

void dlgPersonnelDetails_t::setPersonnel(const projectDetails_t::personnel_t& personnel, bool newPersonnel) {
    // This copy is what personnel() returns until submit replaces it, so after Cancel it still
    // holds the entry given here.
    d->personnel = personnel;
    d->newPersonnel = newPersonnel;
    d->titleEdit->setText(personnel.title);
    d->nameEdit->setText(personnel.name);
    d->signatureCombo->setCurrentIndex(personnel.signature ? 1 : 0);
}

projectDetails_t::personnel_t dlgPersonnelDetails_t::personnel() const { return d->personnel; }

bool dlgPersonnelDetails_t::newPersonnel() const { return d->newPersonnel; }

void dlgPersonnelDetails_t::submit() {
    // Both fields are checked before anything is stored, so a rejected submit leaves the earlier
    // entry in place.
    if (d->titleEdit->text().isEmpty() || d->nameEdit->text().isEmpty()) {
        vorn_common_qt_gui::errorText_t error;
        error << tr("Title and Name must both be entered to add a personnel.") << "\n";
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    // The values go in the order title, name, signature, matching how setPersonnel reads them;
    // signature is true only for index 1.
    d->personnel = {d->titleEdit->text(), d->nameEdit->text(), d->signatureCombo->currentIndex() == 1};
    accept();
}

}
