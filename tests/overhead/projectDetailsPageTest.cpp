// The project details page and its personnel dialog through their widgets,
// the project manager and scripted prompts.
#include "scriptedPrompts.h"

#include <hestrel-overhead1/dlgPersonnelDetails.h>
#include <hestrel-overhead1/dlgProjectDetails.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>

#include <hestrel1/context.h>
#include <lxcommon-qt-gui0/colorPicker.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace hestrel::overhead;
using personnel_t = projectDetails_t::personnel_t;

// Each test gets a temporary directory holding one project "Survey" whose ProjectInfo.ini starts
// as a single newline. It also gets default overhead settings with the password off, and a page
// built after the manager already holds client "Acme", location "Gulf" and two personnel: Ann, who
// signs, and Bob, who does not.
class ProjectDetailsPage : public ::testing::Test {
protected:
    void SetUp() override {
        // root ends with a slash, so every path below is built by plain concatenation.
        root = tmp.path() + "/";
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        manager().setDataDir(root + "data");
        QDir().mkpath(root + "projects/Survey");
        QFile info(root + "projects/Survey/ProjectInfo.ini");
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        // The project is the directory under projects holding ProjectInfo.ini, and it has to exist
        // before setCurrentProject("Survey") is asked for it.
        info.write("\n");
        info.close();
        // The projects directory is first set to a path that does not exist and then to the real
        // one, so the second call is a change of the setting, not a repeat of an equal value.
        manager().setProjectsDir(root + "none");
        manager().setProjectsDir(root + "projects");
        ASSERT_TRUE(manager().setCurrentProject("Survey"));
        // The settings object is a shared instance that outlives each test, so it is reset here.
        // With the password off, Apply and Generate do not prompt unless a test turns it back on.
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setPasswordEnabled(false);
        projectDetails_t details;
        details.setClientName("Acme");
        details.setLocation("Gulf");
        details.setPersonnel({{"Chief", "Ann", true}, {"Surveyor", "Bob", false}});
        // The details are stored before the page is constructed, so the page's fields and
        // personnel tree start from these two entries.
        manager().setProjectDetails(details);
        page = new dlgProjectDetails_t(context, nullptr);
        // Anything reported while the page was being built is dropped, so each test's expectations
        // on warnings see only its own actions.
        prompts.warnings.clear();
        // What the overhead window does on projectConfigurationModified.
        QObject::connect(page, &overheadDialog_t::projectConfigurationModified, [this] {
            // Each emission writes a fresh config holding the manager's and the page's settings to
            // the current info file and counts it in writes. The tests expect writes to be 1 after
            // a valid Apply and 0 when Apply is refused or cancelled.
            lxconfig::config_t cfg;
            manager().saveProjectSettings(cfg);
            page->saveProjectSettings(cfg);
            ++writes;
            ASSERT_TRUE(cfg.write(manager().currentProjectInfoFile()));
        });
    }
    void TearDown() override {
        // The page has no parent, so the fixture owns it; it is deleted before the context it was
        // built with.
        delete page;
        delete context;
    }
    static projectManager_t& manager() { return projectManager_t::instance(); }
    // Widgets are found by object name among the page's descendants; a name that matches nothing
    // gives a null pointer.
    template <typename T> T* child(const char* name) { return page->findChild<T*>(QLatin1String(name)); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    void apply() { child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Apply)->click(); }
    QTreeWidget* tree() { return child<QTreeWidget>("personnelTree"); }
    // The personnel dialog is found by type alone, as a child of the page, once New or Edit has
    // opened it.
    dlgPersonnelDetails_t* personnelDialog() { return page->findChild<dlgPersonnelDetails_t*>(); }
    void acceptPersonnel(const QString& title, const QString& name) {
        personnelDialog()->findChild<QLineEdit*>("titleLineEdit")->setText(title);
        personnelDialog()->findChild<QLineEdit*>("nameLineEdit")->setText(name);
        // OK is clicked with the texts just set; whether the dialog then closes is up to the
        // page's checks, as the blank-name case shows.
        personnelDialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }
    // Returns the raw bytes of the info file, or an empty array if it cannot be opened, so a test
    // can compare the file before and after an action.
    QByteArray infoFile() {
        QFile f(manager().currentProjectInfoFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    QString root;
    hestrel::context_t* context = nullptr;
    dlgProjectDetails_t* page = nullptr;
    scriptedPrompts_t prompts;
    int writes = 0;
};

// One valid Apply writes the file once. The picked title colour is stored, while the untouched
// header and subheader colours come out as "#71c6f8". Reading the file back gives the same client
// and personnel as the manager.
TEST_F(ProjectDetailsPage, ApplyWritesTheSettingsFileOnce) {
    child<QLineEdit>("clientLineEdit")->setText("Acme <Marine>");
    child<rizerudi_ra_vod::colorPicker_t>("titleColorButton")->setSelectedColor(QColor("#102030"));
    apply();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(manager().projectDetails().clientName(), "Acme <Marine>");
    lxconfig::config_t cfg;
    ASSERT_TRUE(cfg.read(manager().currentProjectInfoFile()));
    QString value;
    ASSERT_TRUE(cfg.getValue("report_title_color", value));
    EXPECT_EQ(value, "#102030");
    ASSERT_TRUE(cfg.getValue("report_header_color", value));
    EXPECT_EQ(value, "#71c6f8");
    ASSERT_TRUE(cfg.getValue("report_subheader_color", value));
    EXPECT_EQ(value, "#71c6f8");
    projectDetails_t readBack;
    readBack.loadProjectSettings(cfg);
    EXPECT_EQ(readBack.clientName(), "Acme <Marine>");
    EXPECT_EQ(readBack.personnel(), manager().projectDetails().personnel());
    // The label beside the title button shows the name of the picked colour.
    EXPECT_EQ(child<QLabel>("titleColorLabel")->text(), "#102030");
}

// A blank client is refused with a warning: the stored client stays "Acme" and nothing is written.
// The header colour picked before Apply is still taken by the page.
TEST_F(ProjectDetailsPage, BlankClientIsReportedAndTheRecordKept) {
    child<QLineEdit>("clientLineEdit")->clear();
    child<rizerudi_ra_vod::colorPicker_t>("headerColorButton")->setSelectedColor(QColor("#00ff00"));
    apply();
    EXPECT_EQ(prompts.warnings, QStringList{"Error|Client Name cannot be blank."});
    EXPECT_EQ(manager().projectDetails().clientName(), "Acme");
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(page->headerColor(), QColor("#00ff00"));   // the colours are taken all the same
}

// With the password on, cancelling its prompt leaves the client, the title colour (still
// "#0299f2") and the info file's bytes as they were.
TEST_F(ProjectDetailsPage, CancelledPasswordChangesNothing) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    const QByteArray before = infoFile();
    child<QLineEdit>("clientLineEdit")->setText("Other");
    child<rizerudi_ra_vod::colorPicker_t>("titleColorButton")->setSelectedColor(QColor("#123456"));
    // Each entry answers one password prompt in turn; nullopt answers it as cancelled.
    prompts.passwords = {std::nullopt};
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(manager().projectDetails().clientName(), "Acme");
    EXPECT_EQ(page->titleColor(), QColor("#0299f2"));
    EXPECT_EQ(infoFile(), before);
    EXPECT_EQ(writes, 0);
}

// Delete asks first and then only hides the selected item; Reset brings both entries back. Delete
// All followed by Apply empties the stored personnel and the tree.
TEST_F(ProjectDetailsPage, DeleteThenResetOrApply) {
    tree()->setCurrentItem(tree()->topLevelItem(0));
    click("deleteButton");
    EXPECT_EQ(prompts.questions, QStringList{"Delete Personnel|Do you really want to delete this personnel?"});
    EXPECT_TRUE(tree()->topLevelItem(0)->isHidden());
    child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Reset)->click();
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    EXPECT_FALSE(tree()->topLevelItem(0)->isHidden());

    click("deleteAllButton");
    // After Delete All the items are only hidden, so the button stays enabled until Apply removes
    // them.
    EXPECT_TRUE(child<QPushButton>("deleteAllButton")->isEnabled());   // hidden items still count
    apply();
    EXPECT_TRUE(manager().projectDetails().personnel().isEmpty());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QPushButton>("deleteAllButton")->isEnabled());
}

// The edit dialog changes the item it was opened on, whatever the tree's selection is when it is
// accepted, and keeps that item's signature flag.
TEST_F(ProjectDetailsPage, PersonnelEditGoesToTheEntryItWasOpenedOn) {
    auto* first = static_cast<dlgProjectDetails_t::item_t*>(tree()->topLevelItem(0));
    const bool signs = first->personnel().signature;
    auto* second = tree()->topLevelItem(1);
    const personnel_t untouched = static_cast<dlgProjectDetails_t::item_t*>(second)->personnel();

    tree()->setCurrentItem(first);
    click("editButton");
    tree()->setCurrentItem(second);   // the selection moves meanwhile
    acceptPersonnel("Lead", "Ann B");
    EXPECT_EQ(first->personnel(), (personnel_t{"Lead", "Ann B", signs}));
    EXPECT_EQ(static_cast<dlgProjectDetails_t::item_t*>(second)->personnel(), untouched);

    tree()->setCurrentItem(first);
    click("editButton");
    tree()->clearSelection();   // and is cleared
    acceptPersonnel("Head", "Ann C");
    EXPECT_EQ(first->personnel().title, "Head");

    // A rebuild removes the entry: nothing changes.
    tree()->setCurrentItem(tree()->topLevelItem(0));
    click("editButton");
    // Reset while the dialog is open rebuilds the tree, so the item the dialog was opened on is
    // gone and accepting it adds or renames nothing.
    child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Reset)->click();
    acceptPersonnel("Ghost", "Nobody");
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        EXPECT_NE(tree()->topLevelItem(i)->text(0), "Ghost");

    // A blank name keeps the dialog open; a new entry is appended.
    click("newButton");
    // The blank name draws a warning and leaves the same dialog open, so the next call fills it
    // again and this time adds a third entry.
    acceptPersonnel("Client Rep", "");
    EXPECT_EQ(prompts.warnings.last(), "Error|Title and Name must both be entered to add a personnel.");
    acceptPersonnel("Client Rep", "Cy");
    EXPECT_EQ(tree()->topLevelItemCount(), 3);
}

// With the password prompt cancelled, no file is written and no message appears. With "admin" the
// report is saved to the chosen file and success is reported with its path.
TEST_F(ProjectDetailsPage, GenerateReportAsksThePasswordWhenLocked) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    const QString target = root + "report.html";
    prompts.passwords = {std::nullopt};
    prompts.files = {target};
    prompts.texts = {QString("Day 1")};
    click("generateButton");
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(prompts.informations.isEmpty());

    prompts.passwords = {QString("admin")};
    click("generateButton");
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(prompts.informations, QStringList{"Project Report Successful|The project report was successfully saved to\n" + target});
}

// An empty report title ends generation quietly: no file, no information and no warning.
TEST_F(ProjectDetailsPage, EmptyTitleWritesNothingAndSaysNothing) {
    const QString target = root + "empty.html";
    prompts.files = {target};
    prompts.texts = {QString()};
    click("generateButton");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(prompts.informations.isEmpty());
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(ProjectDetailsPage, ReportThatCannotBeWrittenShowsTheErrorBox) {
    // The chosen target is a directory, so writing the report fails and the error box is shown.
    prompts.files = {root};   // a directory as target
    prompts.texts = {QString("Day 1")};
    click("generateButton");
    EXPECT_EQ(prompts.warnings,
              QStringList{"Report Creation Error|There was an error trying to create the project report.  Please try again."});
}

// The first pick loads a real 4x4 picture. The second pick's file is not an image, so only a "Logo
// Image" warning appears and the good logo stays; Apply then stores that logo scaled to 128x128.
TEST_F(ProjectDetailsPage, UnloadableLogoIsReportedAndTheLogoKept) {
    QFile bad(root + "bad.png");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(root + "good.png"));
    prompts.files = {root + "good.png", root + "bad.png"};
    click("selectLogoButton");
    click("selectLogoButton");
    EXPECT_EQ(prompts.warningTitles(), QStringList{"Logo Image"});
    apply();
    EXPECT_EQ(manager().projectDetails().logo().size(), QSize(128, 128));   // scaled up to fit
}
