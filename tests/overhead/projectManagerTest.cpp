// The project manager over temporary directories: layout, list, watcher,
// current project, main settings, and every directory copy.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/projectManager.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace hestrel::overhead;

namespace {
// Returns a marker rather than an empty array, so a missing file never equals expected content,
// even content that is empty.
QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent directories first. ASSERT_TRUE in a void helper returns only from the helper,
// so the calling test goes on and fails later on content.
void write(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Relative paths of every file and directory below dir, sorted.
QStringList tree(const QString& dir) {
    // Recurses into each subdirectory and prefixes its entries with the directory name. Without
    // QDir::Hidden, hidden files are not listed.
    QStringList entries;
    const QDir root(dir);
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The trailing "/" marks directories, so an empty "data/" directory still shows up in the
        // list.
        entries << root.relativeFilePath(info.filePath()) + (info.isDir() ? "/" : "");
        if (info.isDir())
            for (const QString& sub : tree(info.filePath()))
                entries << info.fileName() + "/" + sub;
    }
    // The default sort is case-sensitive, so "ProjectInfo.ini" comes before "data/" and
    // "points.ini" in every expected list.
    entries.sort();
    return entries;
}
}

class ProjectManager : public ::testing::Test {
protected:
    // The manager is a process-wide singleton, so each test points it at fresh directories under
    // its own temporary root. Setting the projects directory creates StdProj, and the warnings are
    // cleared because that setup may itself warn.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/";
        manager().setDataDir(root + "data");
        manager().setProjectsDir(root + "projects");
        prompts.warnings.clear();
    }
    // The same instance serves every test in the process, so state left by one test carries into
    // the next.
    static projectManager_t& manager() { return projectManager_t::instance(); }
    // Ends in a separator because the manager reports its directories with a trailing "/".
    QString project(const QString& name) { return root + "projects/" + name + "/"; }
    // A project holding settings, a drawing, a note and logs.
    void makeFullProject(const QString& name) {
        write(project(name) + "ProjectInfo.ini", "project_client_name=C\n");
        write(project(name) + "points.ini", "point_0_name=P\n");
        write(project(name) + "site.dxf", "0\nEOF\n");
        write(project(name) + "notes.txt", "not project data\n");
        write(project(name) + "data/2026-12-17.rpt", "report\n");
        write(project(name) + "data/2026-12-17.msgs", "alerts\n");
    }
    QTemporaryDir tmp;
    QString root;
    scriptedPrompts_t prompts;
};

TEST_F(ProjectManager, StandardProjectHasOneLineFeed) {
    // StdProj was created during SetUp and holds a single line feed. The MMS directory is reported
    // but not created.
    EXPECT_EQ(bytes(project("StdProj") + "ProjectInfo.ini"), QByteArray("\n"));
    EXPECT_TRUE(QFileInfo(root + "data/backup").isDir());
    EXPECT_EQ(manager().projectsDir(), root + "projects/");
    EXPECT_EQ(manager().mmsDir(), root + "data/MMS/");
    EXPECT_FALSE(QFileInfo::exists(root + "data/MMS"));
}

TEST_F(ProjectManager, ListsProjectsByNameIgnoringCaseAndSkipsOtherDirectories) {
    write(project("b") + "ProjectInfo.ini", "\n");
    write(project("A") + "ProjectInfo.ini", "\n");
    QDir().mkpath(project("c"));
    write(project("c") + "points.ini", "\n");
    // Switching away and back makes the manager rebuild its list after the files were written
    // behind its back.
    manager().setProjectsDir(root + "other");
    manager().setProjectsDir(root + "projects");
    // Case-insensitive order puts "A" before "b". "c" has no ProjectInfo.ini, so it is not listed.
    EXPECT_EQ(manager().projectsList(), QStringList({"A", "b", "StdProj"}));
    EXPECT_FALSE(manager().isDirectoryProject(project("c")));
}

TEST_F(ProjectManager, WatcherNoticesANewProject) {
    write(root + "incoming/New/ProjectInfo.ini", "\n");
    QSignalSpy listChanged(&manager(), &projectManager_t::projectListChanged);
    // A rename makes the project appear at once with its ProjectInfo.ini already inside, so the
    // watcher never sees a half-written directory. The wait allows up to 5 s for the notification.
    ASSERT_TRUE(QDir().rename(root + "incoming/New", project("New")));
    ASSERT_TRUE(listChanged.wait(5000));
    EXPECT_TRUE(manager().projectsList().contains("New"));
}

TEST_F(ProjectManager, CurrentProjectRules) {
    // Selecting the current project again, or an empty name, returns true without emitting
    // newProject.
    ASSERT_TRUE(manager().setCurrentProject("StdProj"));
    QSignalSpy changed(&manager(), &projectManager_t::newProject);
    EXPECT_TRUE(manager().setCurrentProject("StdProj"));
    EXPECT_TRUE(manager().setCurrentProject(QString()));
    EXPECT_EQ(changed.count(), 0);
    for (const char* name : {"Nothing", "../projects/StdProj", "..", "a/b"}) {
        // Cleared for each name, so every rejected name must give exactly one "Invalid Project"
        // warning.
        prompts.warnings.clear();
        EXPECT_FALSE(manager().setCurrentProject(name)) << name;
        EXPECT_EQ(prompts.warningTitles(), QStringList({"Invalid Project"})) << name;
    }
    EXPECT_EQ(manager().currentProject(), "StdProj");
    // Selection accepts a directory without ProjectInfo.ini, even though the project list skips
    // such directories.
    QDir().mkpath(project("Plain"));   // no ProjectInfo.ini: still selectable
    EXPECT_TRUE(manager().setCurrentProject("Plain"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager().currentProjectInfoFile(), project("Plain") + "ProjectInfo.ini");
    // The backup path mirrors the project name under data/backup and ends in a separator.
    EXPECT_EQ(manager().currentProjectBackupPath(), root + "data/backup/Plain/");
}

TEST_F(ProjectManager, PathsNeverLeaveTheirDirectory) {
    // Every name here would leave the projects directory, name a drive, or hold a character the
    // manager rejects. The empty name is refused too, and each of them yields an empty path
    // instead of one built from it.
    for (const char* name : {"..", ".", "a/b", "a\\b", "x:y", "q?", "", "tab\tname"}) {
        EXPECT_FALSE(projectManager_t::isValidProjectName(name)) << name;
        EXPECT_TRUE(manager().projectPath(name).isEmpty()) << name;
    }
    EXPECT_TRUE(manager().projectBackupPath("..").isEmpty());
    EXPECT_EQ(manager().projectPath("Ærø 2"), root + "projects/Ærø 2/");
    // Operations given such a name return dirCopyUnknownError and create nothing, as the two
    // checks that follow confirm.
    EXPECT_EQ(manager().createNewProject("../escaped", "StdProj"), dirCopyUnknownError);
    EXPECT_EQ(manager().exportProject("..", root + "out"), dirCopyUnknownError);
    EXPECT_FALSE(QFileInfo::exists(root + "escaped"));
    EXPECT_FALSE(QFileInfo::exists(root + "out"));
}

TEST_F(ProjectManager, MainSettings) {
    // One startup case: a config with or without current_project, the warning titles expected and
    // the project that ends up current.
    struct loadCase {
        const char* name;
        const char* currentProject;   // null: key missing
        QStringList warnings;
        const char* current;
    };
    write(project("Alpha") + "ProjectInfo.ini", "\n");
    const loadCase cases[] = {
        {"stored project", "Alpha", {}, "Alpha"},
        {"no key", nullptr, {"Missing Startup Project"}, "StdProj"},
        {"empty", "", {"Missing Startup Project"}, "StdProj"},
        {"other case", "alpha", {"Project Does Not Exist"}, "StdProj"},
    };
    for (const auto& c : cases) {
        // Reset before each case, so loadSettings has to apply the stored projects_directory
        // itself.
        manager().setProjectsDir(root + "elsewhere");
        lxconfig::config_t cfg;
        cfg.setValue("projects_directory", root + "projects");
        if (c.currentProject)
            cfg.setValue("current_project", c.currentProject);
        prompts.warnings.clear();
        manager().loadSettings(cfg);
        EXPECT_EQ(prompts.warningTitles(), c.warnings) << c.name;
        EXPECT_EQ(manager().currentProject(), c.current) << c.name;
    }
    lxconfig::config_t saved;
    manager().saveSettings(saved);
    // The saved text lists current_project before projects_directory, and the directory gets a
    // trailing separator.
    EXPECT_EQ(saved.toText(), "current_project=StdProj\nprojects_directory=" + (root + "projects/").toStdString() + "\n");

    // No stored directory: asked until a writable one is chosen.
    manager().setProjectsDir(root + "elsewhere");
    prompts.warnings.clear();
    // Scripted answers, used in order: an empty choice, a directory that does not exist, then one
    // created just below. The expected warnings count the rejected answers before "chosen" is
    // accepted, followed by the missing startup project.
    prompts.directories = {QString(), root + "missing", root + "chosen"};
    QDir().mkpath(root + "chosen");
    lxconfig::config_t none;
    manager().loadSettings(none);
    EXPECT_EQ(prompts.warningTitles(),
              QStringList({"No Projects Directory", "No Projects Directory", "No Write Permissions", "Missing Startup Project"}));
    EXPECT_EQ(manager().projectsDir(), root + "chosen/");
    EXPECT_EQ(manager().currentProject(), "StdProj");
}

TEST_F(ProjectManager, ReselectingInADirectoryWithoutTheProjectLeavesNoneCurrent) {
    write(project("Alpha") + "ProjectInfo.ini", "\n");
    ASSERT_TRUE(manager().setCurrentProject("Alpha"));
    // The new directory has no Alpha, so reselecting it fails with "Invalid Project" and leaves no
    // project current.
    manager().setProjectsDir(root + "empty");
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Invalid Project"}));
    EXPECT_TRUE(manager().currentProject().isEmpty());
    EXPECT_TRUE(manager().currentProjectInfoFile().isEmpty());
    // With nothing current, both backup operations report that the source is missing.
    EXPECT_EQ(manager().makeBackup(), dirCopySourceMissing);
    EXPECT_EQ(manager().restoreBackup(), dirCopySourceMissing);
    lxconfig::config_t saved;
    manager().saveSettings(saved);
    // With no current project, the key is left out instead of being written empty.
    EXPECT_FALSE(saved.hasKey("current_project"));
}

TEST_F(ProjectManager, BackupLeavesLogsAndNotesOutAndRestoreKeepsNewFiles) {
    makeFullProject("Full");
    // Selecting a project makes its backup straight away. The backup leaves out notes.txt and the
    // log files but keeps the empty data/ directory.
    ASSERT_TRUE(manager().setCurrentProject("Full"));   // backs up at once
    const QString backup = root + "data/backup/Full/";
    EXPECT_EQ(tree(backup), QStringList({"ProjectInfo.ini", "data/", "points.ini", "site.dxf"}));

    write(project("Full") + "layers.ini", "layer\n");
    write(project("Full") + "points.ini", "changed\n");
    QSignalSpy reloaded(&manager(), &projectManager_t::newProject);
    // The restore puts points.ini back to its backed-up bytes, keeps layers.ini because the backup
    // does not hold it, and emits newProject once so the project reloads.
    EXPECT_EQ(manager().restoreBackup(), dirCopySuccess);
    EXPECT_EQ(reloaded.count(), 1);
    EXPECT_EQ(bytes(project("Full") + "points.ini"), QByteArray("point_0_name=P\n"));
    EXPECT_EQ(bytes(project("Full") + "layers.ini"), QByteArray("layer\n"));
    // Joining the paths lets one contains() check search every file name for leftover temporary
    // copies.
    EXPECT_FALSE(tree(project("Full")).join(' ').contains(".copy-"));
}

// The overhead window lets events run while a new project loads; a project
// chosen meanwhile does not take the backup of the change before it.
TEST_F(ProjectManager, EachChangeBacksUpTheProjectItSelected) {
    makeFullProject("First");
    write(project("Second") + "ProjectInfo.ini", "project_client_name=S\n");
    bool chosen = false;
    // The handler selects Second from inside First's newProject, as a window processing events
    // during a load could. The flag limits it to a single reentry.
    const auto connection = QObject::connect(&manager(), &projectManager_t::newProject, [&](const QString& name) {
        if (name == "First" && !chosen) {
            chosen = true;
            manager().setCurrentProject("Second");
        }
    });
    ASSERT_TRUE(manager().setCurrentProject("First"));
    // Disconnected at once because the lambda captures locals by reference, while the singleton
    // that holds the connection outlives this test.
    QObject::disconnect(connection);
    EXPECT_EQ(manager().currentProject(), "Second");
    // Each backup holds its own project's files, so Second's selection did not redirect or skip
    // First's backup.
    EXPECT_EQ(tree(root + "data/backup/First"), QStringList({"ProjectInfo.ini", "data/", "points.ini", "site.dxf"}));
    EXPECT_EQ(bytes(root + "data/backup/First/ProjectInfo.ini"), QByteArray("project_client_name=C\n"));
    EXPECT_EQ(bytes(root + "data/backup/Second/ProjectInfo.ini"), QByteArray("project_client_name=S\n"));
}

TEST_F(ProjectManager, ExportCarriesLogsIntoADirectoryOfItsOwn) {
    makeFullProject("Full");
    QDir().mkpath(root + "usb");
    EXPECT_EQ(manager().exportProject("Full", root + "usb/Full"), dirCopySuccess);
    // Unlike a backup, an export keeps the data/ logs. notes.txt is still left out.
    EXPECT_EQ(tree(root + "usb/Full"), QStringList({"ProjectInfo.ini", "data/", "data/2026-12-17.msgs",
                                                    "data/2026-12-17.rpt", "points.ini", "site.dxf"}));
    // Into itself would never end.
    EXPECT_EQ(manager().exportProject("Full", project("Full") + "data/again"), dirCopyUnknownError);
    EXPECT_FALSE(QFileInfo::exists(project("Full") + "data/again"));
}

TEST_F(ProjectManager, ImportRules) {
    write(root + "stick/Survey/ProjectInfo.ini", "\n");
    write(root + "stick/Survey/objects.ini", "o\n");
    // The project name is the last path component, and a trailing separator on the source is
    // accepted.
    EXPECT_EQ(manager().importProject(root + "stick/Survey/"), dirCopySuccess);
    EXPECT_EQ(bytes(project("Survey") + "objects.ini"), QByteArray("o\n"));

    // Rebuilds the list so the new Survey counts as existing for the next import.
    manager().setProjectsDir(root + "x");
    manager().setProjectsDir(root + "projects");
    prompts.warnings.clear();
    EXPECT_EQ(manager().importProject(root + "stick/Survey"), dirCopyUnknownError);
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Project Exists"}));

    write(root + "stick/Taken/ProjectInfo.ini", "\n");
    QDir().mkpath(project("Taken"));   // a directory that is no project
    // An existing directory that is not a project gives dirCopyDestinationExists instead of
    // "Project Exists", and nothing is written into it.
    EXPECT_EQ(manager().importProject(root + "stick/Taken"), dirCopyDestinationExists);
    EXPECT_FALSE(QFileInfo::exists(project("Taken") + "ProjectInfo.ini"));

    QDir().mkpath(root + "stick/Loose");
    // A source without ProjectInfo.ini makes the manager ask one question. Declining it gives
    // dirCopyUnknownError and creates nothing.
    prompts.answer = false;
    EXPECT_EQ(manager().importProject(root + "stick/Loose"), dirCopyUnknownError);
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(project("Loose")));
}

TEST_F(ProjectManager, CopyStopsWhereAFileCannotBeReplaced) {
    makeFullProject("Full");
    // A directory stands where points.ini must go, so replacing it fails.
    write(root + "usb/Full/points.ini/blocker", "a directory stands where the file goes\n");
    write(root + "usb/Full/ProjectInfo.ini", "old\n");
    // Entries are copied in case-insensitive name order: data/, points.ini, ProjectInfo.ini,
    // site.dxf. The copy stops at points.ini, so data/ is written, ProjectInfo.ini keeps "old" and
    // site.dxf never arrives.
    EXPECT_EQ(manager().exportProject("Full", root + "usb/Full"), dirCopyDeleteFailed);
    // By name ignoring case: data/ was copied before points.ini failed; the
    // entries after it were not touched.
    EXPECT_EQ(bytes(root + "usb/Full/data/2026-12-17.rpt"), QByteArray("report\n"));
    EXPECT_EQ(bytes(root + "usb/Full/ProjectInfo.ini"), QByteArray("old\n"));
    EXPECT_FALSE(QFileInfo::exists(root + "usb/Full/site.dxf"));
}

TEST_F(ProjectManager, CopiesNeverFollowALink) {
    makeFullProject("Linked");
    write(root + "outside/secret.ini", "not part of the project\n");
    // One link pointing upward into the tree being copied, one out of it.
    ASSERT_TRUE(QFile::link("..", project("Linked") + "data/up"));
    ASSERT_TRUE(QFile::link(root + "outside/secret.ini", project("Linked") + "secret.ini"));
    QDir().mkpath(root + "usb");
    EXPECT_EQ(manager().exportProject("Linked", root + "usb/Linked"), dirCopySuccess);
    EXPECT_EQ(tree(root + "usb/Linked"), QStringList({"ProjectInfo.ini", "data/", "data/2026-12-17.msgs",
                                                      "data/2026-12-17.rpt", "points.ini", "site.dxf"}));
    ASSERT_TRUE(manager().setCurrentProject("Linked"));   // the backup copy
    EXPECT_EQ(tree(root + "data/backup/Linked"), QStringList({"ProjectInfo.ini", "data/", "points.ini", "site.dxf"}));
    write(root + "stick/Loop/ProjectInfo.ini", "\n");
    // The link "../.." points back above the stick directory, so following it would copy without
    // end.
    ASSERT_TRUE(QFile::link("../..", root + "stick/Loop/again"));
    EXPECT_EQ(manager().importProject(root + "stick/Loop"), dirCopySuccess);
    EXPECT_EQ(tree(project("Loop")), QStringList({"ProjectInfo.ini"}));
}

TEST_F(ProjectManager, CopiesKeepTheSourcePermissionsAndLeaveNoTemporaryFiles) {
    makeFullProject("Modes");
    // The source file is read-only for its owner.
    QFile::setPermissions(project("Modes") + "site.dxf", QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QDir().mkpath(root + "usb");
    EXPECT_EQ(manager().exportProject("Modes", root + "usb/Modes"), dirCopySuccess);
    EXPECT_EQ(bytes(root + "usb/Modes/site.dxf"), QByteArray("0\nEOF\n"));
    // The copy can still be written by its owner, which is what lets the second export below
    // replace it.
    EXPECT_TRUE(QFileInfo(root + "usb/Modes/site.dxf").permissions() & QFileDevice::WriteOwner);
    // A second export replaces the read-only-at-source copy in place.
    EXPECT_EQ(manager().exportProject("Modes", root + "usb/Modes"), dirCopySuccess);
    // QDir::Hidden is included so leftover temporary dot-files would be counted. Three files means
    // ProjectInfo.ini, points.ini and site.dxf, since notes.txt is not exported.
    EXPECT_EQ(QDir(root + "usb/Modes").entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(ProjectManager, NewProjectIsACopyAndBecomesCurrent) {
    makeFullProject("Base");
    // Switching away and back refreshes the list so Base is known as a project.
    manager().setProjectsDir(root + "x");
    manager().setProjectsDir(root + "projects");
    EXPECT_EQ(manager().createNewProject("Next", "Base"), dirCopySuccess);
    EXPECT_EQ(manager().currentProject(), "Next");
    // A new project gets the same file set as a backup, without notes.txt or the logs.
    EXPECT_EQ(tree(project("Next")), QStringList({"ProjectInfo.ini", "data/", "points.ini", "site.dxf"}));
    // A base project that does not exist gives dirCopySourceMissing.
    EXPECT_EQ(manager().createNewProject("Other", "Missing"), dirCopySourceMissing);
}

TEST(DirCopyStatus, Texts) {
    // Values 0 to 8 map to their texts. 9 lies past the last listed value and gets the fallback
    // "Unknown".
    const std::pair<unsigned, const char*> cases[] = {
        {0, "Destination directory successfully created"},
        {1, "Failed to delete one or more existing files in the destination directory"},
        {2, "Error copying file(s) to the destination directory"},
        {3, "Destination directory does not have write permissions"},
        {4, "Source directory does not have read permissions"},
        {5, "Source directory does not exist"},
        {6, "Failed to create destination directory.  Please check permissions and try again"},
        {7, "The destination directory already exists"},
        {8, "Unknown error copying directory"},
        {9, "Unknown"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(dirCopyStatusTypeString(dirCopyStatusType_t(value)), QString(text)) << value;
}
