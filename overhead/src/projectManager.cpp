/*
 * Manages the projects directory, whose project folders are those holding ProjectInfo.ini. It also
 * tracks the current project and its backup under the data directory, and copies project trees for
 * backup, restore, import, export and new projects. setDataDir must run before a project is
 * selected, because backup paths derive from the data directory. loadSettings first settles the
 * projects directory, then the current project. A file-system watcher refreshes the project list
 * whenever the projects directory changes. The file also assembles the project report from the
 * primary vessel, the display coordinate system, GUI settings, the current point and active
 * alerts.
 */
#include <hestrel-overhead1/projectManager.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertType.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/replaceFile.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectReport.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordSystem.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxconfig4/config.h>
#include <lxgeodesy1/geodesyStore.h>
#include <vorn-common-qt1/paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QtDebug>

namespace hestrel::overhead {

using vorn_common_qt::normalizePath;

// The directory names end in '/' so they can be appended straight to a base path.
const QString projectManager_t::STD_PROJ_NAME = QStringLiteral("StdProj");
const QString projectManager_t::PROJECT_INFO_FILE = QStringLiteral("ProjectInfo.ini");
const QString projectManager_t::BACKUP_DIR = QStringLiteral("backup/");
const QString projectManager_t::MMS_DIR = QStringLiteral("MMS/");
const QString projectManager_t::GEODETICS_DIR = QStringLiteral("Geodetics/");

namespace {
const char* const currentProjectKey = "current_project";
const char* const projectsDirectoryKey = "projects_directory";

QString absoluteNormalized(const QString& dir) { return normalizePath(QFileInfo(dir).absoluteFilePath()); }

// The path as it is on disk where it exists, else cleaned; ends with '/'.
QString resolvedDir(const QString& dir) {
    const QFileInfo info(dir);
    const QString canonical = info.canonicalFilePath();
    return normalizePath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

// A copy into the source itself or below it would never end.
bool isInside(const QString& destination, const QString& source) {
    // Prefix test on resolved paths, each ending in '/'. Source /p/A with destination /p/A/backup/
    // is inside. /p/AB/ does not start with /p/A/, so a sibling is not inside.
    return resolvedDir(destination).startsWith(resolvedDir(source));
}
}

struct projectManager_t::private_t {
    QString currentProject;
    QString currentProjectPath;
    QString currentProjectBackupPath;
    QString geodeticsDir;
    QString dataDir;
    QString projectsDir;
    QString mmsDir;
    QStringList projectsList;
    // A child of this object, replaced on every change of the projects directory.
    QFileSystemWatcher* watcher = nullptr;
    projectDetails_t details;
};

projectManager_t& projectManager_t::instance() {
    // Created on first use and never deleted, so it lives until the process ends.
    static projectManager_t* manager = new projectManager_t;
    return *manager;
}

projectManager_t::projectManager_t() : d(new private_t) {}
projectManager_t::~projectManager_t() { delete d; }

// Rejects empty names, "." and "..", control characters, and characters forbidden in Windows file
// names. A valid name therefore holds no path separator, and projectPath stays one level below the
// projects directory.
bool projectManager_t::isValidProjectName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    return true;
}

void projectManager_t::setDataDir(const QString& dir) {
    d->dataDir = absoluteNormalized(dir);
    d->mmsDir = normalizePath(d->dataDir + MMS_DIR);
    // An empty name gives the backup root, the data directory plus "backup/".
    const QString backup = projectBackupPath(QString());
    if (!QDir().exists(backup) && !QDir().mkpath(backup))
        qWarning("Could not create backup directory");
}

// Ensures StdProj exists with a one-line ProjectInfo.ini, so isDirectoryProject accepts it and
// loadSettings can always fall back to it.
void projectManager_t::createRequiredDirectories() {
    const QString path = normalizePath(projectPath(STD_PROJ_NAME));
    if (!QDir().exists(path) && !QDir().mkpath(path)) {
        qWarning("Could not create %s directory", qPrintable(STD_PROJ_NAME));
        return;
    }
    QFile info(path + PROJECT_INFO_FILE);
    if (info.exists())
        return;
    // ReadWrite creates the missing file, and the one written byte confirms it can be written.
    if (!info.open(QIODevice::ReadWrite) || info.write("\n", 1) != 1)
        qWarning("Could not create %s default ini file", qPrintable(STD_PROJ_NAME));
}

void projectManager_t::setProjectsDir(const QString& dir) {
    // Compared before normalizing, so the same directory given with a different spelling is set up
    // again.
    if (dir == d->projectsDir)
        return;
    d->projectsDir = absoluteNormalized(dir);
    createRequiredDirectories();
    if (d->watcher) {
        // Disconnected before deletion so the old watcher can no longer trigger a list refresh.
        d->watcher->disconnect(this);
        delete d->watcher;
    }
    d->watcher = new QFileSystemWatcher(this);
    d->watcher->addPath(d->projectsDir);
    connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, &projectManager_t::getProjectsList);
    emit projectDirectoryChanged(d->projectsDir);
    getProjectsList();
    // Re-selected by name in the new directory. Until that succeeds no project
    // is current, and no path of the old directory stays behind for a backup or
    // restore to act on.
    const QString current = d->currentProject;
    // Clearing the name also defeats setCurrentProject's early return for an unchanged name, so
    // the same name is looked up, loaded and backed up in the new directory.
    d->currentProject.clear();
    d->currentProjectPath.clear();
    d->currentProjectBackupPath.clear();
    d->geodeticsDir.clear();
    setCurrentProject(current);
}

// A missing directory is created only if the operator agrees; declining gives dirCopyUnknownError.
dirCopyStatusType_t projectManager_t::canSetProjectsDir(const QString& dir) {
    if (dir.isEmpty())
        return dirCopyUnknownError;
    if (!QFileInfo(dir).isDir()) {
        if (!operatorPrompts_t::current().question(
                tr("Directory Missing"),
                tr("The selected Projects directory does not exist.  Would you like to create it now?")))
            return dirCopyUnknownError;
        if (!QDir().mkpath(dir))
            return dirCopyDestinationNotWritable;
    }
    return vorn_common_qt::isDirectoryWritable(dir) ? dirCopySuccess : dirCopyDestinationNotWritable;
}

// Keeps asking until the operator picks a writable directory; there is no other way out. An empty
// choice repeats the "not set" warning, and a non-writable one shows the permissions warning on
// the next round.
void projectManager_t::getProjectsDirectory(bool notWritable) {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    for (;;) {
        if (notWritable)
            prompts.warning(tr("No Write Permissions"), tr("Unable to write to the selected Projects directory.  "
                                                           "Please check the permissions or select another directory."));
        else
            prompts.warning(tr("No Projects Directory"), tr("The Projects directory has not been set.  "
                                                            "Please select the directory to store project files."));
        const QString choice = prompts.chooseDirectory(tr("Select Path to Projects Directory"));
        notWritable = !choice.isEmpty();
        if (choice.isEmpty() || !vorn_common_qt::isDirectoryWritable(choice))
            continue;
        // The choice also becomes the process's working directory.
        QDir::setCurrent(choice);
        setProjectsDir(choice);
        return;
    }
}

const QString& projectManager_t::projectsDir() const { return d->projectsDir; }
const QString& projectManager_t::mmsDir() const { return d->mmsDir; }
const QString& projectManager_t::dataDir() const { return d->dataDir; }
const QString& projectManager_t::currentProject() const { return d->currentProject; }
const QString& projectManager_t::currentProjectPath() const { return d->currentProjectPath; }
const QString& projectManager_t::currentProjectBackupPath() const { return d->currentProjectBackupPath; }
QStringList projectManager_t::projectsList() const { return d->projectsList; }

QString projectManager_t::currentProjectInfoFile() const {
    // Empty when no project is current.
    return d->currentProject.isEmpty() ? QString() : d->currentProjectPath + PROJECT_INFO_FILE;
}

QString projectManager_t::projectPath(const QString& name) const {
    // With no projects directory, this gives normalizePath of an empty string rather than an empty
    // result. An invalid name gives an empty string.
    if (d->projectsDir.isEmpty())
        return normalizePath(QString());
    return isValidProjectName(name) ? normalizePath(d->projectsDir + name) : QString();
}

QString projectManager_t::projectBackupPath(const QString& name) const {
    // An empty name is allowed and means the backup root.
    if (!name.isEmpty() && !isValidProjectName(name))
        return QString();
    return normalizePath(d->dataDir + BACKUP_DIR + name);
}

bool projectManager_t::isDirectoryProject(const QString& path) const {
    return !path.isEmpty() && QFileInfo(normalizePath(path) + PROJECT_INFO_FILE).isFile();
}

void projectManager_t::getProjectsList() {
    d->projectsList.clear();
    if (!d->projectsDir.isEmpty()) {
        // Only immediate subdirectories that hold a ProjectInfo.ini file are listed.
        const QStringList entries = QDir(d->projectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& name : entries)
            if (isDirectoryProject(projectPath(name)))
                d->projectsList.append(name);
    }
    emit projectListChanged();
}

bool projectManager_t::setCurrentProject(const QString& name) {
    // An empty name counts as success and changes nothing.
    if (name == d->currentProject || name.isEmpty())
        return true;
    const QString path = projectPath(name);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        operatorPrompts_t::current().warning(tr("Invalid Project"),
                                             tr("%1 does not exist in the projects directory.").arg(name));
        return false;
    }
    d->currentProject = name;
    d->currentProjectPath = path;
    d->currentProjectBackupPath = projectBackupPath(name);
    d->geodeticsDir = normalizePath(d->currentProjectPath + GEODETICS_DIR);
    // Geodetic definitions load only when the project has a Geodetics folder.
    if (QFileInfo(d->geodeticsDir).isDir())
        lxgeodesy::loadDefinitions(d->geodeticsDir.toStdString());
    // The receivers let events run while the project loads, and the operator
    // may choose yet another project meanwhile: the backup is of this one.
    const QString selected = d->currentProjectPath, backup = d->currentProjectBackupPath;
    emit newProject(d->currentProject);
    backUp(selected, backup);
    return true;
}

void projectManager_t::saveSettings(lxconfig::config_t& cfg) const {
    if (!d->currentProject.isEmpty())
        cfg.setValue(currentProjectKey, d->currentProject);
    if (!d->projectsDir.isEmpty())
        cfg.setValue(projectsDirectoryKey, d->projectsDir);
}

void projectManager_t::loadSettings(lxconfig::config_t& cfg) {
    QString dir;
    // A stored directory is used if it exists, or the operator agrees to create it, and it is
    // writable. Otherwise the operator is asked for another, told whether the problem was
    // permissions.
    if (cfg.getValue(projectsDirectoryKey, dir)) {
        const dirCopyStatusType_t status = canSetProjectsDir(dir);
        if (status == dirCopySuccess)
            setProjectsDir(dir);
        else
            getProjectsDirectory(status == dirCopyDestinationNotWritable);
    } else {
        getProjectsDirectory(false);
    }
    QString name;
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    if (cfg.getValue(currentProjectKey, name) && !name.isEmpty()) {
        // The list was filled by setProjectsDir during the directory step above, so a saved name
        // missing from disk falls back to StdProj.
        if (d->projectsList.contains(name)) {
            setCurrentProject(name);
            return;
        }
        prompts.warning(tr("Project Does Not Exist"),
                        tr("The project %1 does not exist in the projects folder.  Defaulting to %2.")
                            .arg(name, STD_PROJ_NAME));
    } else {
        prompts.warning(tr("Missing Startup Project"), tr("No startup project saved.  Defaulting to %1.").arg(STD_PROJ_NAME));
    }
    // StdProj was created by createRequiredDirectories unless that step failed, in which case
    // setCurrentProject warns and fails.
    setCurrentProject(STD_PROJ_NAME);
}

void projectManager_t::saveProjectSettings(lxconfig::config_t& cfg) const { d->details.saveProjectSettings(cfg); }

void projectManager_t::loadProjectSettings(lxconfig::config_t& cfg) {
    d->details.loadProjectSettings(cfg);
    emit projectDetailsChanged(d->details);
}

const projectDetails_t& projectManager_t::projectDetails() const { return d->details; }

void projectManager_t::setProjectDetails(const projectDetails_t& details) {
    d->details = details;
    emit projectDetailsChanged(d->details);
}

// Copying: a file is copied through the one atomic replacement, so a failed
// copy never loses the file it would have replaced.
dirCopyStatusType_t projectManager_t::copyFile(const QString& source, const QString& destination) {
    const QFileInfo target(destination);
    // A directory in the file's place returns dirCopyDeleteFailed. Adding WriteOwner lets a later
    // copy replace the file.
    if (target.exists() && !target.isFile())
        return dirCopyDeleteFailed;
    QString error;
    if (!replaceFile(source, destination, &error, QFile::permissions(source) | QFileDevice::WriteOwner)) {
        qDebug("Failed to copy file %s to %s: %s", qPrintable(source), qPrintable(destination), qPrintable(error));
        return dirCopyCopyFailed;
    }
    return dirCopySuccess;
}

dirCopyStatusType_t projectManager_t::copyDirectory(const QString& sourceDir, const QString& destinationDir,
                                                    bool includeLogs) {
    const QString source = normalizePath(sourceDir);
    const QString destination = normalizePath(destinationDir);
    if (source.isEmpty() || destination.isEmpty())
        return dirCopyUnknownError;
    // Only these extensions are copied; the log types are added only for export.
    QStringList filters = {QStringLiteral("*.ini"), QStringLiteral("*.dxf"), QStringLiteral("*.dwg"),
                           QStringLiteral("*.xml")};
    if (includeLogs)
        filters << QStringLiteral("*.msgs") << QStringLiteral("*.rpt");
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir())
        return dirCopySourceMissing;
    if (!sourceInfo.isReadable())
        return dirCopySourceNotReadable;
    // Checked before mkpath, so nothing is created when the copy would recurse into itself.
    if (isInside(destination, source))
        return dirCopyUnknownError;
    if (!QFileInfo(destination).isDir() && !QDir().mkpath(destination))
        return dirCopyCreateFailed;
    if (!vorn_common_qt::isDirectoryWritable(destination))
        return dirCopyDestinationNotWritable;
    QDir dir(source);
    QFileInfoList entries = dir.entryInfoList(filters, QDir::Files | QDir::NoDotAndDotDot);
    // Subdirectories are not filtered by extension; only their files are.
    entries += dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Files and directories mixed, by name ignoring case, as one listing would give them.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo& entry : entries) {
        // A link is never followed: one pointing upward would copy the tree
        // into itself until the paths grow too long, one pointing outside
        // would carry foreign files in or out.
        if (entry.isSymLink()) {
            qWarning("Skipped the symbolic link %s while copying", qPrintable(entry.filePath()));
            continue;
        }
        const QString target = destination + entry.fileName();
        // Recurses into subdirectories. The first failure stops the whole copy, and files already
        // copied stay in place.
        const dirCopyStatusType_t status = entry.isDir() ? copyDirectory(entry.filePath(), target, includeLogs)
                                                         : copyFile(entry.filePath(), target);
        if (status != dirCopySuccess)
            return status;
    }
    return dirCopySuccess;
}

// Backs up whichever project is current now; with none, both paths are empty and the result is
// dirCopySourceMissing.
dirCopyStatusType_t projectManager_t::makeBackup() { return backUp(d->currentProjectPath, d->currentProjectBackupPath); }

dirCopyStatusType_t projectManager_t::backUp(const QString& project, const QString& backup) {
    if (project.isEmpty() || backup.isEmpty())
        return dirCopySourceMissing;
    return copyDirectory(project, backup, false);
}

dirCopyStatusType_t projectManager_t::restoreBackup() {
    if (d->currentProjectPath.isEmpty() || d->currentProjectBackupPath.isEmpty())
        return dirCopySourceMissing;
    const dirCopyStatusType_t status = copyDirectory(d->currentProjectBackupPath, d->currentProjectPath, false);
    // newProject is emitted only on success, so receivers reload the restored files.
    if (status == dirCopySuccess)
        emit newProject(d->currentProject);
    return status;
}

dirCopyStatusType_t projectManager_t::exportProject(const QString& projectName, const QString& destination) {
    const QString source = projectPath(projectName);
    if (source.isEmpty() || destination.isEmpty())
        return dirCopyUnknownError;
    return copyDirectory(source, normalizePath(destination), true);
}

dirCopyStatusType_t projectManager_t::importProject(const QString& sourceDir) {
    QString source = sourceDir;
    // One trailing separator is dropped so fileName yields the last folder. For example,
    // "/x/Survey1/" becomes "/x/Survey1", named "Survey1".
    if (source.endsWith(QDir::separator()) || source.endsWith(QLatin1Char('/')))
        source.chop(1);
    const QString name = QFileInfo(source).fileName();
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    if (!isDirectoryProject(source) &&
        !prompts.question(tr("Invalid Selection"), tr("The selected directory does not appear to be a valid project "
                                                      "folder.  Do you want to import anyway?")))
        return dirCopyUnknownError;
    if (!isValidProjectName(name))
        return dirCopyUnknownError;
    if (d->projectsList.contains(name)) {
        prompts.warning(tr("Project Exists"),
                        tr("The project %1 already exists.  Please select a unique project name").arg(name));
        return dirCopyUnknownError;
    }
    const QString destination = projectPath(name);
    // Any existing entry at the target blocks the import, even a folder that is not a project.
    if (QFileInfo::exists(destination))
        return dirCopyDestinationExists;
    // Copies without log files, into the new project folder.
    return copyDirectory(sourceDir, destination, false);
}

dirCopyStatusType_t projectManager_t::createNewProject(const QString& name, const QString& basedOn) {
    const QString source = projectPath(basedOn);
    const QString destination = projectPath(name);
    if (source.isEmpty() || destination.isEmpty())
        return dirCopyUnknownError;
    // Copies basedOn's tree into the new name's folder. The result is success only if switching to
    // the new project also succeeds.
    const dirCopyStatusType_t status = copyDirectory(source, destination, false);
    if (status != dirCopySuccess)
        return status;
    return setCurrentProject(name) ? dirCopySuccess : dirCopyUnknownError;
}

}

namespace hestrel::overhead {

namespace {

// Offset positions as the report needs them: name, display position, projected position and raw
// offsets.
projectReportPosition_t reportPosition(const offset_t& offset) {
    return projectReportPosition_t{offset.name(), offset.displayPosition(), offset.projectedPosition(),
                                   offset.rawOffsets()};
}

// The primary vessel as the report sees it: its names, live values and offsets.
projectReportVessel_t primaryVesselForReport() {
    projectReportVessel_t report;
    vessel_t* vessel = shipManager_t::instance().primaryVessel();
    // With no primary vessel, the report gets default, empty vessel data.
    if (!vessel)
        return report;
    const vesselSettings_t& settings = vessel->vesselSettings();
    report.shipName = settings.shipName();
    report.datumName = settings.datumName();
    if (const offset_t* sensor = settings.sensorOffset())
        report.sensorOffsetName = sensor->name();
    // Points at the vessel's own store rather than a copy, so it is valid only while the vessel
    // exists.
    report.store = &vessel->dataStore();
    for (const offset_t* offset : vessel->offsetManager().offsets())
        report.offsets.push_back(reportPosition(*offset));
    for (const offset_t* offset : vessel->offsetManager().inputOffsets())
        report.inputOffsets.push_back(reportPosition(*offset));
    return report;
}

}

bool projectManager_t::createProjectReport(const QString& title, const QString& fileName, const QColor& titleColor,
                                           const QColor& headerColor, const QColor& subheaderColor) {
    // An empty title returns false without writing a file.
    if (title.isEmpty())
        return false;
    projectReportData_t data;
    data.title = title;
    data.titleColor = titleColor;
    data.headerColor = headerColor;
    data.subheaderColor = subheaderColor;
    data.projectName = d->currentProject;
    data.details = d->details;
    const lxgeodesy::coordSystem_t cs = hestrel::geodetics::geodeticSettings_t::instance().displayCS();
    // Datum, ellipsoid and zone names are filled in only for a valid display coordinate system;
    // otherwise they stay default.
    if (cs.isValid()) {
        data.displayDatumName = QString::fromStdString(cs.datum().name);
        data.ellipsoidName = QString::fromStdString(lxgeodesy::geodesyStore_t::instance().ellipsoidName(cs.datum().ellipsoidId));
        data.zoneName = QString::fromStdString(cs.zone().name);
    }
    data.dataTime = vorn_common_qt::dataTimestamp();
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    data.timeOffset = gui.timeOffset();
    data.latLonOptions = gui.latLonOptions();
    data.distanceUnit = gui.distanceUnit();
    data.speedUnit = gui.speedUnit();
    data.vessel = primaryVesselForReport();
    // The current point is optional and carries no offsets.
    if (const corePoint_t* point = overheadSettings_t::instance().currentPoint())
        data.currentPoint = projectReportPosition_t{point->name(), point->displayPosition(), point->projectedPosition(), {}};
    for (const alertType_t& type : alertManager_t::instance().activeAlerts())
        data.activeAlerts << alertTypeString(type);
    return projectReport_t(data).writeFile(fileName);
}

}
