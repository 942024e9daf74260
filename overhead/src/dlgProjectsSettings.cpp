/*
 * Edits the projects directory held by the project manager singleton. The line edit takes a typed,
 * dropped or browsed path. Apply checks the password, normalizes the path and asks the manager
 * whether the path can be used before setting it. Reset and the manager's projectDirectoryChanged
 * signal both reload the field from the manager's current directory. Browsing only fills the field
 * and changes the working directory; nothing is stored until Apply, and the constructor leaves the
 * field empty.
 */
#include <hestrel-overhead1/dlgProjectsSettings.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt-gui1/dragNDropLineEdit.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

// Holds the one widget the slots still need after construction.
struct dlgProjectsSettings_t::private_t {
    vorn_common_qt_gui::dragNDropLineEdit_t* directory = nullptr;
};

dlgProjectsSettings_t::dlgProjectsSettings_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Projects Settings"));
    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    d->directory = new vorn_common_qt_gui::dragNDropLineEdit_t(group);
    d->directory->setObjectName(QStringLiteral("directory"));
    d->directory->setMinimumWidth(200);
    auto* browseButton = new QPushButton(tr("Browse"), group);
    row->addWidget(new QLabel(tr("Projects Directory:"), group));
    row->addWidget(d->directory);
    row->addWidget(browseButton);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttonGroup);
    // Apply and Reset do not emit accepted or rejected, so they are wired to their buttons
    // directly.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgProjectsSettings_t::submit);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &dlgProjectsSettings_t::updateProjectsDir);
    // The rejected signal comes from Cancel.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(browseButton, &QPushButton::clicked, this, &dlgProjectsSettings_t::browse);
    // Keeps the field in step when the directory changes anywhere, including through this dialog's
    // own submit.
    connect(&projectManager_t::instance(), &projectManager_t::projectDirectoryChanged, this,
            &dlgProjectsSettings_t::updateProjectsDir);
    adjustSize();
}

dlgProjectsSettings_t::~dlgProjectsSettings_t() { delete d; }

void dlgProjectsSettings_t::updateProjectsDir() { d->directory->setText(projectManager_t::instance().projectsDir()); }

// An empty result from the chooser is taken as a cancel and leaves the field and the working
// directory untouched.
void dlgProjectsSettings_t::browse() {
    const QString dir = operatorPrompts_t::current().chooseDirectory(tr("Select Path to Projects Directory"));
    if (dir.isEmpty())
        return;
    d->directory->setText(dir);
    // Changes the process-wide working directory, so every relative path resolved afterwards
    // starts from the chosen folder.
    QDir::setCurrent(dir);
}

void dlgProjectsSettings_t::submit() {
    if (!checkPassword())
        return;
    projectManager_t& manager = projectManager_t::instance();
    // The typed text is normalized first, so the check and the set both see the same path.
    const QString dir = vorn_common_qt::normalizePath(d->directory->text());
    const dirCopyStatusType_t status = manager.canSetProjectsDir(dir);
    // Any status other than success blocks the change; only an unwritable destination gets its own
    // message.
    if (status != dirCopySuccess) {
        operatorPrompts_t::current().warning(tr("Error"), status == dirCopyDestinationNotWritable
                                                              ? tr("Cannot write to the selected directory.")
                                                              : tr("Cannot set the Projects directory to the selected directory."));
        return;
    }
    manager.setProjectsDir(dir);
}

}
