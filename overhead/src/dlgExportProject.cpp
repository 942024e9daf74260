/*
 * Exports a chosen project into a destination directory on a worker thread while a modal busy
 * dialog is shown. The project combo is filled from the project manager and refilled whenever its
 * list changes. The Export button is enabled only while the destination text names an existing
 * absolute path. exportProject validates the destination, can create it, loads the worker's fields
 * and starts the thread. When the thread finishes, exportThreadFinished closes the busy dialog and
 * reports the worker's status. The destructor waits for the thread before the dialog goes away.
 */
#include <hestrel-overhead1/dlgExportProject.h>

#include <hestrel-overhead1/exportThread.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <hestrel1/context.h>
#include <hestrel1/dlgBusy.h>
#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt-gui1/dragNDropLineEdit.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace hestrel::overhead {

// Holds the widgets the dialog's slots read and change. The widgets have Qt parents, so the
// destructor deletes only this struct.
struct dlgExportProject_t::private_t {
    QComboBox* project = nullptr;
    vorn_common_qt_gui::dragNDropLineEdit_t* destination = nullptr;
    QLabel* status = nullptr;
    QPushButton* exportButton = nullptr;
    exportThread_t* worker = nullptr;
    hestrel::dlgBusy_t* busy = nullptr;
};

dlgExportProject_t::dlgExportProject_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Export Project"));
    auto* group = new QGroupBox(tr("Export Project"), this);
    auto* grid = new QGridLayout(group);
    d->project = new QComboBox(group);
    d->project->setObjectName(QStringLiteral("project"));
    d->destination = new vorn_common_qt_gui::dragNDropLineEdit_t(group);
    d->destination->setObjectName(QStringLiteral("destination"));
    // Keeps long paths readable; the grid gives the edit column 1 and the Browse button column 2.
    d->destination->setMinimumWidth(200);
    auto* browseButton = new QPushButton(tr("Browse"), group);
    d->status = new QLabel(QStringLiteral("--"), group);
    d->status->setObjectName(QStringLiteral("status"));
    QFont font = d->status->font();
    font.setBold(true);
    font.setItalic(true);
    d->status->setFont(font);
    d->exportButton = new QPushButton(tr("Export"), group);
    d->exportButton->setObjectName(QStringLiteral("export"));
    grid->addWidget(new QLabel(tr("Project to Export:"), group), 0, 0);
    grid->addWidget(d->project, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Destination:"), group), 1, 0);
    grid->addWidget(d->destination, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(new QLabel(tr("Status:"), group), 2, 0);
    grid->addWidget(d->status, 2, 1, 1, 2);
    grid->addWidget(d->exportButton, 3, 2);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttonGroup);

    // One worker is created here and reused for every export; exportProject loads its fields
    // before each start().
    d->worker = new exportThread_t(this);
    d->busy = new hestrel::dlgBusy_t(this);
    // While the busy dialog is shown, its modality blocks input to the dialog beneath, so a second
    // export can't be started mid-run.
    d->busy->setModal(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(browseButton, &QPushButton::clicked, this, &dlgExportProject_t::browse);
    connect(d->exportButton, &QPushButton::clicked, this, &dlgExportProject_t::exportProject);
    // Fires on every edit, including the setText done by browse, so the button always matches the
    // current text.
    connect(d->destination, &QLineEdit::textChanged, this, &dlgExportProject_t::checkExportAvailable);
    connect(&projectManager_t::instance(), &projectManager_t::projectListChanged, this,
            &dlgExportProject_t::getProjectsList);
    // The finished signal is the only path by which the result reaches the status label.
    connect(d->worker, &QThread::finished, this, &dlgExportProject_t::exportThreadFinished);
    // Fills the combo and disables Export at once, since the destination starts empty.
    getProjectsList();
    checkExportAvailable();
    adjustSize();
}

dlgExportProject_t::~dlgExportProject_t() {
    // Blocks until a running export ends, so the thread is never destroyed while it runs; an
    // unstarted thread returns at once.
    d->worker->wait();
    delete d;
}

exportThread_t* dlgExportProject_t::exportThread() const { return d->worker; }

void dlgExportProject_t::getProjectsList() {
    d->project->clear();
    d->project->addItems(projectManager_t::instance().projectsList());
}

void dlgExportProject_t::checkExportAvailable() {
    const QString text = d->destination->text();
    // Uses the same three tests as exportProject. For example, "exports/today" (relative) or an
    // absolute path not yet on disk leaves Export disabled.
    d->exportButton->setEnabled(!text.isEmpty() && QDir::isAbsolutePath(text) && QFileInfo::exists(text));
}

void dlgExportProject_t::browse() {
    // An empty result means the operator cancelled, so the current destination is kept.
    const QString dir = operatorPrompts_t::current().chooseDirectory(tr("Select Path to Export Project"));
    if (dir.isEmpty())
        return;
    d->destination->setText(vorn_common_qt::normalizePath(dir));
    // Changes the working directory of the whole process, not just this dialog.
    QDir::setCurrent(dir);
}

void dlgExportProject_t::exportProject() {
    d->status->clear();
    const QString name = d->project->currentText();
    const QString destination = d->destination->text();
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    // The checks are repeated here because this slot can run without the button's enabled state
    // being current.
    if (destination.isEmpty()) {
        prompts.warning(tr("Invalid Destination"), tr("The destination path cannot be empty."));
        return;
    }
    if (!QDir::isAbsolutePath(destination)) {
        prompts.warning(tr("Invalid Destination"), tr("The destination path must be an absolute path."));
        return;
    }
    // Creating the path needs the operator's consent; declining ends the export without changing
    // the status.
    if (!QFileInfo::exists(destination)) {
        if (!prompts.question(tr("Destination Does Not Exist"),
                              tr("The destination path does not exist.  Would you like %1 to create this path?")
                                  .arg(context()->appName())))
            return;
        // mkpath creates every missing parent; on failure the thread is not started and the
        // create-failed status text is shown.
        if (!QDir().mkpath(destination)) {
            qDebug("Error creating export path");
            d->status->setText(dirCopyStatusTypeString(dirCopyCreateFailed));
            return;
        }
    }
    // The project becomes a directory of the destination, whether or not the
    // destination text ends with a separator.
    const QString target = vorn_common_qt::normalizePath(destination) + name;
    d->busy->showWithText(tr("Exporting project %1...").arg(name));
    // Both fields are set before start(), so the run sees this export's name and target path.
    d->worker->projectName = name;
    d->worker->destination = target;
    d->worker->start(QThread::InheritPriority);
}

void dlgExportProject_t::exportThreadFinished() {
    d->busy->close();
    // Success gets a fixed message; every other status code is shown through
    // dirCopyStatusTypeString.
    d->status->setText(d->worker->status == dirCopySuccess ? tr("Project successfully exported")
                                                           : dirCopyStatusTypeString(d->worker->status));
}

}
