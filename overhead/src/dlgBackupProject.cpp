/*
 * Shows when the current project's backup was made and lets the operator make a new backup or
 * restore the existing one, reporting each outcome in a status label. Two file system watchers
 * keep the view current. One watches the backup root and treats any change there like a new
 * project. The other watches the current project's backup directory and refreshes the backup time.
 * handleNewProject, which also runs on projectManager's newProject, makes a backup when none
 * exists and moves the project watcher to the new directory. Restoring requires the password and a
 * confirmation.
 */
#include <hestrel-overhead1/dlgBackupProject.h>

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/projectManager.h>

#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
// Builds a bold value label that shows "--" until it is filled; status labels are also italic.
// Object names are set from the given C string.
QLabel* valueLabel(QWidget* parent, const char* objectName, bool italic) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}
}

struct dlgBackupProject_t::private_t {
    QLabel* backupTime = nullptr;
    QLabel* restoreStatus = nullptr;
    QLabel* backupStatus = nullptr;
    QPushButton* restore = nullptr;
    QPushButton* backup = nullptr;
    QFileSystemWatcher* rootWatcher = nullptr;
    QFileSystemWatcher* projectWatcher = nullptr;
};

dlgBackupProject_t::dlgBackupProject_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("Backup  Project"));
    auto* restoreGroup = new QGroupBox(tr("Restore Backup"), this);
    auto* restoreForm = new QFormLayout(restoreGroup);
    d->backupTime = valueLabel(this, "backupTime", false);
    d->restoreStatus = valueLabel(this, "restoreStatus", true);
    d->restore = new QPushButton(tr("Restore"), this);
    d->restore->setObjectName(QStringLiteral("restore"));
    // Restore stays disabled until getBackupInfo finds an existing backup directory.
    d->restore->setEnabled(false);
    restoreForm->addRow(tr("Backup Was Made:"), d->backupTime);
    restoreForm->addRow(tr("Status:"), d->restoreStatus);
    restoreForm->addRow(d->restore);
    auto* backupGroup = new QGroupBox(tr("Make Backup"), this);
    auto* backupForm = new QFormLayout(backupGroup);
    d->backupStatus = valueLabel(this, "backupStatus", true);
    d->backupStatus->setMinimumWidth(225);
    d->backup = new QPushButton(tr("Backup"), this);
    d->backup->setObjectName(QStringLiteral("backup"));
    backupForm->addRow(tr("Status:"), d->backupStatus);
    backupForm->addRow(d->backup);
    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(restoreGroup);
    layout->addWidget(backupGroup);
    layout->addStretch();
    layout->addWidget(buttonGroup);

    projectManager_t& manager = projectManager_t::instance();
    d->rootWatcher = new QFileSystemWatcher(this);
    d->projectWatcher = new QFileSystemWatcher(this);
    const QString root = manager.projectBackupPath(QString());
    // The root is watched only if it already exists as a directory when the dialog is built;
    // nothing here adds it later.
    if (!root.isEmpty() && QFileInfo(root).isDir())
        d->rootWatcher->addPath(root);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(d->restore, &QPushButton::clicked, this, &dlgBackupProject_t::restoreBackup);
    connect(d->backup, &QPushButton::clicked, this, &dlgBackupProject_t::makeBackup);
    connect(&manager, &projectManager_t::newProject, this, &dlgBackupProject_t::handleNewProject);
    // Any change in the root directory re-runs the whole new-project handling, including watcher
    // replacement.
    connect(d->rootWatcher, &QFileSystemWatcher::directoryChanged, this, &dlgBackupProject_t::handleNewProject);
    connect(d->projectWatcher, &QFileSystemWatcher::directoryChanged, this, &dlgBackupProject_t::getBackupInfo);
    adjustSize();
}

dlgBackupProject_t::~dlgBackupProject_t() { delete d; }

void dlgBackupProject_t::handleNewProject() {
    checkBackupExists();
    // Old paths are removed only when there are some, since QFileSystemWatcher warns when
    // removePaths gets an empty list.
    if (!d->projectWatcher->directories().isEmpty())
        d->projectWatcher->removePaths(d->projectWatcher->directories());
    const QString path = projectManager_t::instance().currentProjectBackupPath();
    if (!path.isEmpty() && QFileInfo(path).isDir())
        d->projectWatcher->addPath(path);
}

// With an existing backup directory this only reads its time. Otherwise a backup is made at once,
// and its status text is then replaced with the no-data string, so an automatic backup reports no
// result.
void dlgBackupProject_t::checkBackupExists() {
    const QString path = projectManager_t::instance().currentProjectBackupPath();
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        getBackupInfo();
        return;
    }
    makeBackup();
    d->backupStatus->setText(vorn_common_qt::NoDataString);
}

void dlgBackupProject_t::getBackupInfo() {
    const QString path = projectManager_t::instance().currentProjectBackupPath();
    const QFileInfo info(path);
    const bool exists = !path.isEmpty() && info.isDir();
    // Restore is available exactly when the backup directory exists; without it the time shows the
    // no-data string.
    d->restore->setEnabled(exists);
    if (!exists) {
        d->backupTime->setText(vorn_common_qt::NoDataString);
        return;
    }
    // The directory's modification time, in UTC, is shifted by the GUI time offset in seconds.
    // Example: 10:00 UTC with an offset of 3600 shows 11:00.
    const QDateTime made = info.lastModified().toUTC().addSecs(vorn_common_qt_gui::guiSettings_t::get().timeOffset());
    d->backupTime->setText(made.toString(vorn_common_qt::TimeFormatString));
}

void dlgBackupProject_t::makeBackup() {
    d->backupStatus->clear();
    const dirCopyStatusType_t status = projectManager_t::instance().makeBackup();
    // Success shows a fixed message, and any other status shows its own text; the backup time is
    // then re-read.
    d->backupStatus->setText(status == dirCopySuccess ? tr("Backup successfully created")
                                                      : dirCopyStatusTypeString(status));
    getBackupInfo();
}

void dlgBackupProject_t::restoreBackup() {
    if (!checkPassword())
        return;
    projectManager_t& manager = projectManager_t::instance();
    if (!operatorPrompts_t::current().question(
            tr("Confirm Restore"), tr("Are you sure you want restore %1 from backup?").arg(manager.currentProject())))
        return;
    // The restore result replaces the no-data text. The backup time is not refreshed, because
    // restoring does not touch the backup directory here.
    d->restoreStatus->setText(vorn_common_qt::NoDataString);
    const dirCopyStatusType_t status = manager.restoreBackup();
    d->restoreStatus->setText(status == dirCopySuccess ? tr("Backup successfully restored")
                                                       : dirCopyStatusTypeString(status));
}

}
