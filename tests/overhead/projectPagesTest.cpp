// The project pages through their widgets and the project manager: export,
// backup and restore, new project names, project selection, projects directory.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/dlgBackupProject.h>
#include <hestrel-overhead1/dlgExportProject.h>
#include <hestrel-overhead1/dlgNewProject.h>
#include <hestrel-overhead1/dlgProjectsSettings.h>
#include <hestrel-overhead1/dlgSelectProject.h>
#include <hestrel-overhead1/exportThread.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>

#include <hestrel1/context.h>
#include <vorn-common-qt1/displayStrings.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace hestrel::overhead;

namespace {
// Creates the parent directories, and the ASSERT inside returns only from this helper.
void write(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}
}

class ProjectPages : public ::testing::Test {
protected:
    // The context is created before the pages because each page takes it. Survey is written
    // directly, then the directory is switched away and back so the manager lists it before it is
    // selected.
    void SetUp() override {
        root = tmp.path() + "/";
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        manager().setDataDir(root + "data");
        manager().setProjectsDir(root + "projects");
        write(root + "projects/Survey/ProjectInfo.ini", "\n");
        write(root + "projects/Survey/data/day.rpt", "report\n");
        manager().setProjectsDir(root + "none");   // rebuild the list with Survey in it
        manager().setProjectsDir(root + "projects");
        ASSERT_TRUE(manager().setCurrentProject("Survey"));
        overheadSettings_t::instance().useDefaults();
        // The global overhead settings are reset so that a password setting from another test
        // cannot change the flow of these pages.
        prompts.warnings.clear();
    }
    // The context is a raw pointer owned by the fixture and deleted after each test.
    void TearDown() override { delete context; }
    static projectManager_t& manager() { return projectManager_t::instance(); }
    // Looks a widget up by object name. A missing name returns null, and the test then crashes on
    // the dereference instead of passing.
    template <typename T> static T* child(QObject* page, const char* name) {
        return page->findChild<T*>(QLatin1String(name));
    }
    QTemporaryDir tmp;
    QString root;
    hestrel::context_t* context = nullptr;
    scriptedPrompts_t prompts;
};

TEST_F(ProjectPages, ExportNeedsAnExistingAbsoluteDestinationAndJoinsTheName) {
    dlgExportProject_t page(context, nullptr);
    auto* destination = child<QLineEdit>(&page, "destination");
    auto* exportButton = child<QPushButton>(&page, "export");
    auto* project = child<QComboBox>(&page, "project");
    QDir().mkpath(root + "usb");
    const std::pair<QString, bool> cases[] = {
        {"", false}, {"usb", false}, {root + "absent", false}, {root + "usb", true}};
    for (const auto& [text, enabled] : cases) {
        destination->setText(text);
        EXPECT_EQ(exportButton->isEnabled(), enabled) << text.toStdString();
    }
    project->setCurrentText("Survey");
    destination->setText(root + "usb");   // no trailing separator
    // The spy is attached before the export starts so the finished signal cannot be missed.
    // Exporting runs on the page's own thread.
    QSignalSpy finished(page.exportThread(), &QThread::finished);
    page.exportProject();
    ASSERT_TRUE(finished.wait(10000));
    // Delivers the notifications queued from the thread before the status label is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(child<QLabel>(&page, "status")->text(), "Project successfully exported");
    EXPECT_TRUE(QFileInfo(root + "usb/Survey/data/day.rpt").isFile());
    // The project name is joined as its own path component, even though the destination has no
    // trailing separator.
    EXPECT_FALSE(QFileInfo::exists(root + "usbSurvey"));
}

TEST_F(ProjectPages, ExportAsksBeforeCreatingTheDestination) {
    dlgExportProject_t page(context, nullptr);
    child<QLineEdit>(&page, "destination")->setText(root + "new/place");
    // Declining the question about creating the missing destination must leave the filesystem
    // untouched.
    prompts.answer = false;
    page.exportProject();
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(root + "new"));
    // A destination that cannot be created is reported on the page.
    write(root + "plainFile", "x");
    // plainFile is a file, so no directory can be created beneath it. The failure text goes to the
    // status label and no export thread starts.
    child<QLineEdit>(&page, "destination")->setText(root + "plainFile/sub");
    prompts.answer = true;
    page.exportProject();
    EXPECT_EQ(child<QLabel>(&page, "status")->text(),
              "Failed to create destination directory.  Please check permissions and try again");
    EXPECT_FALSE(page.exportThread()->isRunning());
    child<QLineEdit>(&page, "destination")->setText("relative/place");
    page.exportProject();
    // Warnings are recorded as "title|text", and a relative destination warns instead of asking.
    EXPECT_EQ(prompts.warnings, QStringList({"Invalid Destination|The destination path must be an absolute path."}));
}

TEST_F(ProjectPages, BackupPageRemakesAMissingBackupAndRestores) {
    dlgBackupProject_t page(context, nullptr);
    const QString backup = manager().currentProjectBackupPath();
    // Deleting the backup and then reporting a new project makes the page remake it. The restore
    // button is enabled and a backup time is shown.
    ASSERT_TRUE(QDir(backup).removeRecursively());
    page.handleNewProject();
    EXPECT_TRUE(QFileInfo(backup + "ProjectInfo.ini").isFile());
    EXPECT_EQ(child<QLabel>(&page, "backupStatus")->text(), vorn_common_qt::NoDataString);
    EXPECT_TRUE(child<QPushButton>(&page, "restore")->isEnabled());
    EXPECT_NE(child<QLabel>(&page, "backupTime")->text(), vorn_common_qt::NoDataString);

    write(manager().currentProjectPath() + "ProjectInfo.ini", "changed\n");
    overheadSettings_t::instance().setPasswordEnabled(true);
    // nullopt stands for a cancelled password prompt: no confirmation is asked and the file keeps
    // "changed".
    prompts.passwords = {std::nullopt};   // cancelled: nothing restored, nothing asked
    page.restoreBackup();
    EXPECT_TRUE(prompts.questions.isEmpty());
    overheadSettings_t::instance().setPasswordEnabled(false);
    page.restoreBackup();
    // With the password off, the restore asks for confirmation and brings back the single line
    // feed written in SetUp.
    EXPECT_EQ(prompts.questions, QStringList({"Confirm Restore|Are you sure you want restore Survey from backup?"}));
    EXPECT_EQ(child<QLabel>(&page, "restoreStatus")->text(), "Backup successfully restored");
    QFile restored(manager().currentProjectPath() + "ProjectInfo.ini");
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), QByteArray("\n"));
}

TEST(NewProjectNames, Rules) {
    const QStringList projects = {"Alpha", "StdProj"};
    const QString shortLine = "Project name must be atleast two characters.";
    const QString charLine = "Project name cannot contain commas, single quotes, double quotes, dashes, or parentheses.";
    const QString uniqueLine = "Project name must be unique.";
    const QString pathLine = "Project name cannot contain path separators, \"..\", or the characters < > : | ? *.";
    // nameProblems returns every failed rule in a fixed order: "-" is both too short and holds a
    // dash, while "" is only too short. Uniqueness is case-sensitive, so "alpha" passes beside
    // "Alpha".
    const std::pair<QString, QStringList> cases[] = {
        {"-", {shortLine, charLine}},
        {"ab", {}},
        {"alpha", {}},
        {"Alpha", {uniqueLine}},
        {"a,b", {charLine}},
        {"(x)", {charLine}},
        {"it's", {charLine}},
        {"..", {pathLine}},
        {"a/b", {pathLine}},
        {"a\\b", {pathLine}},
        {"c:d", {pathLine}},
        {"", {shortLine}},
    };
    for (const auto& [name, lines] : cases)
        EXPECT_EQ(dlgNewProject_t::nameProblems(name, projects), lines) << name.toStdString();
}

TEST_F(ProjectPages, NewProjectPageCreatesAndRefuses) {
    dlgNewProject_t page(context, nullptr);
    // A name with a path separator and ".." is refused with an "Error" warning before anything is
    // created outside the projects directory.
    child<QLineEdit>(&page, "name")->setText("../Outside");
    page.submit();
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Error"}));
    EXPECT_FALSE(QFileInfo::exists(root + "Outside"));
    child<QLineEdit>(&page, "name")->setText("Next");
    // The new project is based on Survey and becomes current once it is submitted.
    child<QComboBox>(&page, "basedOn")->setCurrentText("Survey");
    page.submit();
    EXPECT_EQ(manager().currentProject(), "Next");
}

TEST_F(ProjectPages, SelectPageFollowsTheCurrentProject) {
    dlgSelectProject_t page(context, nullptr);
    auto* combo = child<QComboBox>(&page, "project");
    EXPECT_EQ(combo->currentText(), "Survey");
    QSignalSpy changed(&manager(), &projectManager_t::newProject);
    // Submitting the project that is already current emits nothing and warns nothing.
    page.submit();   // already current
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(prompts.warnings.isEmpty());
    // The combo follows a change made through the manager, not only changes made on the page.
    ASSERT_TRUE(manager().setCurrentProject("StdProj"));
    EXPECT_EQ(combo->currentText(), "StdProj");
    combo->setCurrentText("Survey");
    QDir(root + "projects/Survey").removeRecursively();
    page.submit();
    // The project directory was removed after it was chosen: the manager warns "Invalid Project",
    // the page adds "Error", and StdProj stays current.
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Invalid Project", "Error"}));
    EXPECT_EQ(manager().currentProject(), "StdProj");
}

TEST_F(ProjectPages, ProjectsDirectoryPageResetsAndApplies) {
    dlgProjectsSettings_t page(context, nullptr);
    auto* line = child<QLineEdit>(&page, "directory");
    page.updateProjectsDir();
    EXPECT_EQ(line->text(), root + "projects/");
    // Unsaved edits in the line are discarded when the page refreshes from the manager.
    line->setText(root + "edited");
    page.updateProjectsDir();
    EXPECT_EQ(line->text(), root + "projects/");
    QSignalSpy moved(&manager(), &projectManager_t::projectDirectoryChanged);
    // Submitting the directory already in use emits no projectDirectoryChanged.
    page.submit();   // the same directory: nothing further
    EXPECT_EQ(moved.count(), 0);
    line->setText(root + "fresh");
    // Declining to create the missing directory leaves the setting unchanged and gives one error
    // warning.
    prompts.answer = false;   // not created
    page.submit();
    EXPECT_EQ(prompts.warnings, QStringList({"Error|Cannot set the Projects directory to the selected directory."}));
    prompts.answer = true;
    page.submit();
    EXPECT_EQ(manager().projectsDir(), root + "fresh/");
    // Once the new directory is accepted, it is created and gets its own StdProj.
    EXPECT_TRUE(QFileInfo(root + "fresh/StdProj/ProjectInfo.ini").isFile());
}
