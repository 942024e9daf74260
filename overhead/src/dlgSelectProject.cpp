/*
 * Shows the project manager's projects in a combo box and makes the chosen one current. The list
 * is rebuilt from the manager at construction and on each projectListChanged signal. The selection
 * follows the manager's current project after each rebuild and on newProject. OK checks the
 * password before asking the manager to switch, and warns if the switch fails. Only the OK
 * button's clicked signal is connected, not accepted, so nothing here closes the dialog on
 * success.
 */
#include <hestrel-overhead1/dlgSelectProject.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

struct dlgSelectProject_t::private_t {
    QComboBox* project = nullptr;
};

dlgSelectProject_t::dlgSelectProject_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Select Project"));
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    d->project = new QComboBox(group);
    d->project->setObjectName(QStringLiteral("project"));
    form->addRow(tr("Select Project:"), d->project);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttonGroup);
    projectManager_t& manager = projectManager_t::instance();
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &dlgSelectProject_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(&manager, &projectManager_t::newProject, this, &dlgSelectProject_t::updateProject);
    connect(&manager, &projectManager_t::projectListChanged, this, &dlgSelectProject_t::getProjectsList);
    getProjectsList();
    adjustSize();
}

dlgSelectProject_t::~dlgSelectProject_t() { delete d; }

// Clearing drops the selection, so updateProject runs afterwards to reselect the current project
// in the new list.
void dlgSelectProject_t::getProjectsList() {
    d->project->clear();
    d->project->addItems(projectManager_t::instance().projectsList());
    updateProject();
}

void dlgSelectProject_t::updateProject() {
    // The match is exact and case sensitive. If the current project is not in the list, findText
    // gives -1 and the combo is left with no selection.
    d->project->setCurrentIndex(
        d->project->findText(projectManager_t::instance().currentProject(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void dlgSelectProject_t::submit() {
    if (!checkPassword())
        return;
    // With no selection this is an empty string, and it is still passed to setCurrentProject.
    const QString name = d->project->currentText();
    if (!projectManager_t::instance().setCurrentProject(name))
        operatorPrompts_t::current().warning(
            tr("Error"), tr("There was an error selecting the project %1.  Please try again").arg(name));
}

}
