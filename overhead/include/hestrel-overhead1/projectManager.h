#pragma once
// The console's keeper of projects: the data directory, the projects directory
// (watched), the list of projects, the current project with its directory,
// backup directory and geodetic definitions, and the current project's details.
// It also copies project directories (backup, restore, export, import, new).
//
// Layout: data directory + "backup/<project>/" holds each project's backup,
// data directory + "MMS/" the lease data; a project is a directory of the
// projects directory holding "ProjectInfo.ini". Every directory path held here
// is normalised and ends with '/'. A project name never leaves its directory:
// names with a separator, "..", or a character a directory name cannot hold
// are refused everywhere.

#include <hestrel-overhead1/dirCopyStatusType.h>
#include <hestrel-overhead1/projectDetails.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace lxconfig { class config_t; }

namespace hestrel::overhead {

class projectManager_t : public QObject {
    Q_OBJECT
public:
    static const QString STD_PROJ_NAME;          // "StdProj"
    static const QString PROJECT_INFO_FILE;      // "ProjectInfo.ini"
    static const QString BACKUP_DIR;             // "backup/"
    static const QString MMS_DIR;                // "MMS/"
    static const QString GEODETICS_DIR;          // "Geodetics/"

    static projectManager_t& instance();

    // Whether a name can be a project's directory name inside the projects
    // directory (not empty, no separator, not "." or "..", no character that a
    // directory name cannot hold).
    static bool isValidProjectName(const QString& name);

    void setDataDir(const QString& dir);
    void setProjectsDir(const QString& dir);
    // 0 when the directory can serve (offering to create a missing one), 3 when
    // it cannot be written or created, 8 when refused or empty.
    dirCopyStatusType_t canSetProjectsDir(const QString& dir);
    // Asks the operator until a writable directory is chosen, then sets it.
    void getProjectsDirectory(bool notWritable);

    const QString& projectsDir() const;
    const QString& mmsDir() const;
    const QString& dataDir() const;
    const QString& currentProject() const;
    const QString& currentProjectPath() const;
    const QString& currentProjectBackupPath() const;
    QStringList projectsList() const;
    QString currentProjectInfoFile() const;
    // Empty for a name that is not a valid project name.
    QString projectPath(const QString& name) const;
    QString projectBackupPath(const QString& name) const;
    bool isDirectoryProject(const QString& path) const;

    bool setCurrentProject(const QString& name);

    void saveSettings(lxconfig::config_t& cfg) const;
    void loadSettings(lxconfig::config_t& cfg);
    void saveProjectSettings(lxconfig::config_t& cfg) const;
    void loadProjectSettings(lxconfig::config_t& cfg);

    const projectDetails_t& projectDetails() const;
    void setProjectDetails(const projectDetails_t& details);

    dirCopyStatusType_t makeBackup();
    dirCopyStatusType_t restoreBackup();
    // Copies the project, logs included, into destination/<name>/. Runs on the
    // export worker thread.
    dirCopyStatusType_t exportProject(const QString& projectName, const QString& destination);
    dirCopyStatusType_t importProject(const QString& sourceDir);
    // Copies basedOn to name and makes it current; 8 when the copy worked but
    // the new project could not be selected.
    dirCopyStatusType_t createNewProject(const QString& name, const QString& basedOn);

    // Writes the HTML project report of the current project and the primary
    // vessel; true only when the whole report was written. An empty title
    // writes nothing; on failure an existing file of that name is kept.
    bool createProjectReport(const QString& title, const QString& fileName, const QColor& titleColor,
                             const QColor& headerColor, const QColor& subheaderColor);

signals:
    void projectDirectoryChanged(const QString& projectsDir_);
    void newProject(const QString& projName_);
    void projectListChanged();
    void projectDetailsChanged(const hestrel::overhead::projectDetails_t& details_);

private slots:
    void getProjectsList();

private:
    projectManager_t();
    ~projectManager_t() override;
    void createRequiredDirectories();
    dirCopyStatusType_t copyDirectory(const QString& source, const QString& destination, bool includeLogs);
    dirCopyStatusType_t backUp(const QString& project, const QString& backup);
    dirCopyStatusType_t copyFile(const QString& source, const QString& destination);
    struct private_t;
    private_t* d;
};

}
