// The points and objects pages with their editors, driven through their
// widgets: Apply by identity, editors bound to the rows they were opened on,
// validation, the object editor's lists and preview, and the vertex editor's
// range and bearing.
#include "columnFit.h"
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/dlgObjectDetails.h>
#include <hestrel-overhead1/dlgObjectPointDetails.h>
#include <hestrel-overhead1/dlgObjects.h>
#include <hestrel-overhead1/dlgPointDetails.h>
#include <hestrel-overhead1/dlgPoints.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/context.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <memory>

using namespace hestrel::overhead;
using namespace surveyDataTest;
using lxgeodesy::coordLL_t;

namespace {

// One name with the latitude stored for it, the unit the managers, the saved file and the expected
// tables are all compared in, so a single comparison serves all three.
struct stored_t {
    std::string name;
    double latitude;   // raw, radians
};

// The items a manager holds, with their latitudes.
template <typename item_t> std::vector<stored_t> storedOf(const std::vector<item_t*>& items) {
    // Keeps the manager's own order, so a test also checks that renames and additions leave the
    // items where the manager put them.
    std::vector<stored_t> out;
    for (const item_t* i : items)
        out.push_back({i->name().toStdString(), i->position().latitude});
    return out;
}

// The names and latitudes a saved project file lists, in its order.
std::vector<stored_t> storedInFile(const QString& path, const char* prefix) {
    // Entries come out in the order their name lines appear in the file.
    std::vector<stored_t> out;
    // A file that cannot be opened reads as "<unreadable>", which matches no name line, so the
    // result is empty and expectStored fails on the size.
    const QStringList lines = QString::fromUtf8(readFile(path)).split('\n');
    // Captures the index and the name: with prefix "point_" the line "point_3_name=O'Brien" gives
    // "3" and "O'Brien".
    const QRegularExpression name(QStringLiteral("^%1(\\d+)_name=(.*)$").arg(QLatin1String(prefix)));
    for (const QString& line : lines) {
        const auto m = name.match(line);
        // Only name lines start an entry; the other keys of a record are found through the index
        // below.
        if (!m.hasMatch())
            continue;
        // The key ends in "=", so for index 3 the line "point_31_lat=..." does not match
        // "point_3_lat=".
        const QString lat = QStringLiteral("%1%2_lat=").arg(QLatin1String(prefix), m.captured(1));
        // Stays NaN when the record has no latitude line, and EXPECT_NEAR then fails for that
        // entry.
        double latitude = NAN;
        // Scans every line again for each name; if a key appeared twice, the last line would win.
        for (const QString& l : lines)
            if (l.startsWith(lat))
                latitude = l.mid(lat.size()).toDouble();
        out.push_back({m.captured(2).toStdString(), latitude});
    }
    return out;
}

// The ASSERT on the size returns from this helper only, so the indexing below never runs past
// either vector; the calling test goes on with its later checks.
void expectStored(const std::vector<stored_t>& got, const std::vector<stored_t>& want, const char* where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << where << " #" << i;
        // The editors carry positions as 8-decimal degrees: well below a millimetre.
        EXPECT_NEAR(got[i].latitude, want[i].latitude, 1e-9) << where << " #" << i;
    }
}

// The current-point marks among the items: at most one, and the one the settings hold.
template <typename item_t> std::string currentOf(const std::vector<item_t*>& items) {
    // Holds the name of the last marked item, or stays empty when no item is marked.
    std::string current;
    int marks = 0;
    for (const item_t* i : items)
        if (i->currentPoint()) {
            ++marks;
            current = i->name().toStdString();
        }
    // Two or more marks fail here, even though the name returned is the last one seen.
    EXPECT_LE(marks, 1);
    // The settings' own current point must agree with the marks: a null held point and no mark
    // both give the empty string, so "no current point" compares equal on both sides.
    const corePoint_t* held = overheadSettings_t::instance().currentPoint();
    EXPECT_EQ(held ? held->name().toStdString() : std::string(), current);
    return current;
}

// Finds the page's or editor's box by its object name anywhere under the widget, then the standard
// button in it.
QPushButton* dialogButton(QWidget* w, QDialogButtonBox::StandardButton which) {
    return w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which);
}

// Climbs from the test executable's folder to the first folder holding CMakeCache.txt; when none
// holds it, cdUp fails at the root and the screenshots go there.
QString screenshotPath(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    // The loop body is empty: the condition both tests and climbs.
    while (!dir.exists(QStringLiteral("CMakeCache.txt")) && dir.cdUp()) {
    }
    // Creates the folder on first use; an existing one is left as it is.
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.absoluteFilePath(QStringLiteral("screenshots/") + name);
}

// Radians per degree, so 27.5 * degree is 27.5 degrees in the radians the coordinates and edits
// take.
const double degree = M_PI / 180.0;

}

// The project directory, the managers on it and the operator's answers.
class surveyPages : public ::testing::Test {
protected:
    // A new empty folder for each test, so saved files never carry over from one test to the next.
    QTemporaryDir dir;
    // Created in SetUp and deleted last in TearDown.
    hestrel::context_t* context = nullptr;
    // Records each warning, question and password prompt the pages raise and gives the queued
    // answers; the tests read its lists and counts.
    scriptedPrompts_t prompts;
    // Both managers are process-wide instances, so each test starts by loading its own empty
    // folder and ends by clearing them.
    pointManager_t& points = pointManager_t::instance();
    objectManager_t& objects = objectManager_t::instance();

    // Settings are reset before the managers load, so rows built later use defaults, no current
    // point and metres, which the expected texts such as "12.50 m" assume.
    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        // Loading runs on the manager's worker thread; waiting before the next step keeps the two
        // loads from overlapping the test's own actions.
        points.loadProject(dir.path());
        ASSERT_TRUE(waitIdle(points));
        objects.loadProject(dir.path());
        ASSERT_TRUE(waitIdle(objects));
    }
    // The current point is dropped first, then any pending save is waited for, so no write is
    // still running when the managers are cleared and the context deleted.
    void TearDown() override {
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        waitIdle(points);
        waitIdle(objects);
        points.clearPoints();
        objects.clearObjects();
        overheadSettings_t::instance().useDefaults();
        delete context;
    }
    // The names the managers save under in the test's folder.
    QString pointsFile() const { return dir.filePath(QStringLiteral("points.ini")); }
    QString objectsFile() const { return dir.filePath(QStringLiteral("objects.ini")); }
};

// Another project is chosen while imports of this one run; its points and
// objects load only once the imports have ended. Apply on the Points and the
// Objects page meanwhile says "Points Busy" and "Objects Busy", as during any
// import, and writes no file of either project.
TEST_F(surveyPages, ApplyWhileAnotherProjectWaitsForAnImportIsRefused) {
    // Each import gets a one-line file of its own in this project's folder.
    writeFile(dir.filePath(QStringLiteral("points.csv")), "D,28,-91,7,1,0,0,0,0\n");
    writeFile(dir.filePath(QStringLiteral("objects.csv")), "D,1,1,1,0,1.00,-1,#00ffff,1,28,-91\n");
    // False here, where the clear-first imports below pass true.
    points.importPoints(dir.filePath(QStringLiteral("points.csv")), false);
    objects.importObjects(dir.filePath(QStringLiteral("objects.csv")), false);
    // A second empty project; per the test's comment, its load is held back while this project's
    // imports run.
    QTemporaryDir other;
    points.loadProject(other.path());
    objects.loadProject(other.path());
    // Both workers must still be busy, or Apply would not meet the case the test is about.
    ASSERT_TRUE(points.isThreadRunning() && objects.isThreadRunning());
    dlgPoints_t pointsPage(context, nullptr);
    dlgObjects_t objectsPage(context, nullptr);
    // Apply is pressed on both pages while the imports still run.
    for (QWidget* page : std::initializer_list<QWidget*>{&pointsPage, &objectsPage})
        dialogButton(page, QDialogButtonBox::Apply)->click();
    // One warning per page, in the order the buttons were clicked.
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Points Busy", "Objects Busy"}));
    ASSERT_TRUE(waitIdle(points));
    ASSERT_TRUE(waitIdle(objects));
    // After both workers end, the managers hold the other, empty project: the imported rows are
    // not kept.
    EXPECT_TRUE(points.isEmpty() && objects.isEmpty());
    // Neither project gets a file from the refused Apply.
    for (const QString& file : {QStringLiteral("points.ini"), QStringLiteral("objects.ini")}) {
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(file))) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(other.filePath(file))) << file.toStdString();
    }
}

// ---------------------------------------------------------------- points page

class pointsPage : public surveyPages {
protected:
    // Owned here and reset in TearDown before the base class clears the managers and deletes the
    // context the page was built with.
    std::unique_ptr<dlgPoints_t> page;
    // Borrowed from the page; found by object name in SetUp and valid while the page lives.
    QTreeWidget* tree = nullptr;
    dlgPointDetails_t* editor = nullptr;

    void SetUp() override {
        surveyPages::SetUp();
        // Latitudes 0.50, 0.51 and 0.52 radians at one longitude; these are the values the
        // expected tables below repeat.
        for (const auto& [name, lat, type] : {std::tuple{"A", 0.50, pointWellhead}, std::tuple{"B", 0.51, pointPlatform},
                                               std::tuple{"C", 0.52, pointAnchor}}) {
            point_t p;
            p.setName(QString::fromLatin1(name));
            p.setType(type);
            // coordLL_t takes longitude first, then latitude.
            p.setPosition(coordLL_t(-1.6, lat));
            p.setWatchCircle(10);
            ASSERT_TRUE(points.addPoint(p));
        }
        // The saved file gives the refused-password test a "before" to compare against.
        points.savePoints();
        ASSERT_TRUE(waitIdle(points));   // the write runs on a worker
        // B carries the current mark, the value most tables below expect after Apply.
        overheadSettings_t::instance().setCurrentPoint(points.pointForName(QStringLiteral("B")));
        page = std::make_unique<dlgPoints_t>(context, nullptr);
        tree = page->findChild<QTreeWidget*>(QStringLiteral("pointsTreeWidget"));
        // The editor belongs to the page; the test opens and reads it through the page's buttons.
        editor = page->detailsDialog();
        ASSERT_TRUE(tree && editor);
        // The page's rows are filled when the manager signals; three rows must be there before any
        // test begins.
        points.triggerSignal();
        ASSERT_EQ(tree->topLevelItemCount(), 3);
    }
    void TearDown() override {
        page.reset();
        surveyPages::TearDown();
    }

    // Skips hidden rows, which the page uses for rows marked deleted, so a deleted row reads as
    // absent here.
    QTreeWidgetItem* row(const QString& name) const {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == name && !tree->topLevelItem(i)->isHidden())
                return tree->topLevelItem(i);
        return nullptr;
    }
    // Clearing first makes the selection exactly the given names; a name with no visible row stops
    // the test.
    void select(const QStringList& names) {
        tree->clearSelection();
        for (const QString& n : names) {
            QTreeWidgetItem* item = row(n);
            ASSERT_TRUE(item) << n.toStdString();
            item->setSelected(true);
        }
    }
    // Null when the editor has no child of that type and name.
    template <typename T> T* field(const char* name) const { return editor->findChild<T*>(QLatin1String(name)); }
    void ok() { dialogButton(editor, QDialogButtonBox::Ok)->click(); }
    // The edit button opens the editor on the selected rows; it must be showing before the fields
    // are touched.
    void openEdit(const QStringList& names) {
        select(names);
        page->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
        ASSERT_TRUE(editor->isVisible());
    }
    // Changes only the page's rows; the manager changes when Apply succeeds.
    void rename(const QString& from, const QString& to) {
        openEdit({from});
        field<QLineEdit>("nameLineEdit")->setText(to);
        ok();
    }
    // Leaves the editor open, so a caller can press OK or check what validation says.
    void openNew(const QString& name, double lat) {
        page->findChild<QPushButton*>(QStringLiteral("newButton"))->click();
        field<QLineEdit>("nameLineEdit")->setText(name);
        field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->setLatitude(lat);
        field<vorn_common_qt_gui::longitudeEdit_t>("longitudeEdit")->setLongitude(-1.6);
    }
    void addNew(const QString& name, double lat) {
        openNew(name, lat);
        ok();
    }
    // Uses the Delete key; the page's confirmation goes through the scripted prompts.
    void remove(const QStringList& names) {
        select(names);
        QTest::keyClick(page.get(), Qt::Key_Delete);
    }
    // Applies and waits for the saves it starts (they write on a worker).
    void apply() {
        // Both managers are waited for, since Apply may start saves in either.
        dialogButton(page.get(), QDialogButtonBox::Apply)->click();
        waitIdle(points);
        waitIdle(objects);
    }
    // Rows marked deleted are hidden and left out of the count.
    int visibleRows() const {
        int n = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            n += !tree->topLevelItem(i)->isHidden();
        return n;
    }
};

// One Apply scenario: the steps run on the page, then the manager and the file must hold stored in
// order, with current as the name of the marked point.
struct pagesCase {
    const char* label;
    std::function<void(pointsPage&)> steps;
    std::vector<stored_t> stored;
    const char* current;
};

// The steps are lambdas outside the class; as a friend of this class, pointsSteps reaches the
// protected helpers through a reference of this type.
class pointsApply : public pointsPage, public ::testing::WithParamInterface<pagesCase> {
    friend struct pointsSteps;
};

// The steps reach the fixture's helpers through this door.
struct pointsSteps {
    // The pointsPage passed in is always the running pointsApply test, so the downcast names the
    // same object.
    static void rename(pointsPage& p, const char* from, const char* to) {
        static_cast<pointsApply&>(p).rename(QString::fromLatin1(from), QString::fromLatin1(to));
    }
    static void addNew(pointsPage& p, const char* name, double lat) {
        static_cast<pointsApply&>(p).addNew(QString::fromLatin1(name), lat);
    }
    static void remove(pointsPage& p, const char* name) {
        static_cast<pointsApply&>(p).remove({QString::fromLatin1(name)});
    }
    // Delete All hides every row; Reset brings the three back, so Apply leaves the manager as it
    // was.
    static void deleteAllThenReset(pointsPage& p) {
        auto& a = static_cast<pointsApply&>(p);
        a.page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->click();
        EXPECT_EQ(a.visibleRows(), 0);
        dialogButton(a.page.get(), QDialogButtonBox::Reset)->click();
        EXPECT_EQ(a.visibleRows(), 3);
    }
};

// The steps only change rows; Apply then turns them into the manager's items and the saved file,
// which must both end as the table says.
TEST_P(pointsApply, EndsAsTheRowsShow) {
    const pagesCase& c = GetParam();
    c.steps(*this);
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 0);   // the lock is open
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join(';').toStdString();
    expectStored(storedOf(points.points()), c.stored, "manager");
    // The saved file must list the same names and latitudes in the same order as the manager.
    expectStored(storedInFile(pointsFile(), "point_"), c.stored, "file");
    EXPECT_EQ(currentOf(points.points()), c.current);
    EXPECT_EQ(tree->topLevelItemCount(), int(c.stored.size()));   // rebuilt from the manager
}

// Each instance is named after its label; the prefix is empty.
INSTANTIATE_TEST_SUITE_P(, pointsApply, ::testing::Values(
    pagesCase{"RenameTwice", [](pointsPage& p) {
        // The row keeps its stored point through both renames, so only Y is stored, at A's
        // latitude 0.50.
        pointsSteps::rename(p, "A", "X");
        pointsSteps::rename(p, "X", "Y");
    }, {{"Y", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"},
    pagesCase{"RenameThenDelete", [](pointsPage& p) {
        // A row renamed and then deleted removes the stored point A; the name X never reaches the
        // manager.
        pointsSteps::rename(p, "A", "X");
        pointsSteps::remove(p, "X");
    }, {{"B", 0.51}, {"C", 0.52}}, "B"},
    pagesCase{"NewRowWithARenamedRowsOldName", [](pointsPage& p) {
        // The old name becomes free at once: the new A is added after the three, at 0.53, while X
        // keeps A's 0.50.
        pointsSteps::rename(p, "A", "X");
        pointsSteps::addNew(p, "A", 0.53);
    }, {{"X", 0.50}, {"B", 0.51}, {"C", 0.52}, {"A", 0.53}}, "B"},
    pagesCase{"NamesTurnedThroughAThirdName", [](pointsPage& p) {
        // The names go round through T, yet each row stays on its stored point: the point at 0.51
        // ends named A and still holds the mark.
        pointsSteps::rename(p, "A", "T");
        pointsSteps::rename(p, "B", "A");
        pointsSteps::rename(p, "C", "B");
        pointsSteps::rename(p, "T", "C");
    }, {{"C", 0.50}, {"A", 0.51}, {"B", 0.52}}, "A"},   // the mark stays on the stored point
    pagesCase{"NewThenDeleted", [](pointsPage& p) {
        // A row added and deleted before Apply never reaches the manager or the file.
        pointsSteps::addNew(p, "N", 0.53);
        pointsSteps::remove(p, "N");
    }, {{"A", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"},
    pagesCase{"DeleteAllThenReset", [](pointsPage& p) { pointsSteps::deleteAllThenReset(p); },
        {{"A", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"}),
    [](const auto& info) { return std::string(info.param.label); });

// With the password on, Apply asks once before changing anything.
TEST_F(pointsPage, RefusedPasswordKeepsRowsMarksAndManager) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    // Read after SetUp's save, so it is the file the refused Apply must leave unchanged.
    const QByteArray before = readFile(pointsFile());
    rename("A", "X");
    remove({"C"});
    // A missing answer stands for a refused password prompt.
    prompts.passwords = {std::nullopt};
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    expectStored(storedOf(points.points()), {{"A", 0.50}, {"B", 0.51}, {"C", 0.52}}, "manager");
    EXPECT_EQ(readFile(pointsFile()), before);
    // X is still shown and C still hidden, so the next Apply can carry the same edits.
    EXPECT_TRUE(row("X") && !row("C") && visibleRows() == 2);   // the marks stay

    // The second Apply gets an answer that is accepted, and the edits kept from before reach the
    // manager.
    prompts.passwords = {QStringLiteral("admin")};
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 2);   // asked once per Apply
    expectStored(storedOf(points.points()), {{"X", 0.50}, {"B", 0.51}}, "manager");
}

// Apply is refused while the manager imports, and the rename stays in the rows only.
TEST_F(pointsPage, ApplyWhileTheManagerImportsIsRefused) {
    rename("A", "X");
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    writeFile(csv, "D,28,-91,7,1,0,0,0,0\n");
    points.importPoints(csv, false);
    // The import must still be running when Apply is pressed.
    ASSERT_TRUE(points.isThreadRunning());
    apply();
    EXPECT_EQ(prompts.warningTitles(), QStringList{"Points Busy"});
    ASSERT_TRUE(waitIdle(points));
    // The manager kept A: the rename was not applied during or after the import.
    EXPECT_TRUE(points.pointForName(QStringLiteral("A")));
    EXPECT_FALSE(points.pointForName(QStringLiteral("X")));
}

// The editor edits the rows it was opened on, whatever the selection is when OK is pressed.
TEST_F(pointsPage, EditGoesToTheRowsTheEditorWasOpenedOn) {
    // The editor is bound to A when it opens; moving the selection to C afterwards does not change
    // what OK edits.
    openEdit({"A"});
    select({"C"});
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("X"));
    ok();
    EXPECT_TRUE(row("X") && row("B") && row("C"));
    EXPECT_FALSE(row("A"));

    // With two rows the editor edits both; clearing the selection still leaves B and C as its
    // rows.
    openEdit({"B", "C"});
    tree->clearSelection();
    field<QComboBox>("typeCombo")->setCurrentIndex(pointDebris);
    ok();
    // Column 3 shows the type's name, so X keeps its own Wellhead type.
    EXPECT_EQ(row("B")->text(3), QStringLiteral("Debris"));
    EXPECT_EQ(row("C")->text(3), QStringLiteral("Debris"));
    EXPECT_EQ(row("X")->text(3), QStringLiteral("Wellhead"));
}

// A "clear first" import rebuilds the rows under an open editor: one stored
// row is followed by name, a multi-edit or a vanished row is not applied.
TEST_F(pointsPage, RebuildUnderAnOpenEditor) {
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    // importCsv waits and checks for exactly one finished signal; the rows are then rebuilt by the
    // manager's signal.
    auto importClearFirst = [&](const QByteArray& lines) {
        importCsv(points, csv, lines, [&](const QString& f) { points.importPoints(f, true); },
                  &pointManager_t::importPointsFinished);
        points.triggerSignal();   // as the overhead window does when an import ends
    };
    // Opened on B, the editor must find the new row named B after the rebuild and apply its type
    // there, with no warning.
    openEdit({"B"});
    importClearFirst("B,28,-91,3,1,0,0,0,0\nE,28.1,-91,3,1,0,0,0,0\n");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(field<QLineEdit>("nameLineEdit")->text(), QStringLiteral("B"));   // follows the new row B
    field<QComboBox>("typeCombo")->setCurrentIndex(pointDebris);
    ok();
    ASSERT_TRUE(row("B"));
    EXPECT_EQ(row("B")->text(3), QStringLiteral("Debris"));
    EXPECT_TRUE(prompts.warnings.isEmpty());

    // Opened on two rows, the editor cannot follow them by name after a rebuild; OK warns and
    // changes nothing.
    openEdit({"B", "E"});
    importClearFirst("F,28,-91,3,1,0,0,0,0\n");
    field<QComboBox>("typeCombo")->setCurrentIndex(pointDebris);
    ok();
    EXPECT_EQ(prompts.warningTitles(), QStringList{"Points Changed"});
    // The imported F keeps its imported type: the editor's Debris was not applied.
    EXPECT_EQ(row("F")->text(3), QStringLiteral("Platform"));

    // No current point survives the clear; the rows' old marks cannot bring one back.
    EXPECT_EQ(overheadSettings_t::instance().currentPoint(), nullptr);
    // Apply with the rebuilt rows must not bring a mark back from the rows before the clear.
    rename("F", "G");
    apply();
    EXPECT_EQ(currentOf(points.points()), "");
}

// For the current point the visibility list is disabled and shows its entry at index 1.
TEST_F(pointsPage, CurrentPointKeepsItsMarkThroughARenameAndItsVisibility) {
    openEdit({"B"});
    EXPECT_FALSE(field<QComboBox>("isVisibleCombo")->isEnabled());
    EXPECT_EQ(field<QComboBox>("isVisibleCombo")->currentIndex(), 1);
    // Renamed, it stays the current point; its old name is free for a new point.
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("B2"));
    ok();
    // The rename already frees B in the rows, so a new point may take the name before Apply.
    addNew(QStringLiteral("B"), 0.53);   // the name B is free again
    apply();
    expectStored(storedOf(points.points()), {{"A", 0.50}, {"B2", 0.51}, {"C", 0.52}, {"B", 0.53}}, "manager");
    // The mark moved with the renamed point, not with the name.
    EXPECT_EQ(currentOf(points.points()), "B2");
}

// One name for the editor: typed into row A's editor or a new point's, with the single error line
// expected, or empty when OK must accept.
struct nameCase {
    const char* label;
    const char* name;
    bool isNew;
    const char* message;   // empty: accepted
};

class pointNames : public pointsPage, public ::testing::WithParamInterface<nameCase> {};

// C is deleted first, so a hidden row must still count as holding its name.
TEST_P(pointNames, AreCheckedAgainstTheRules) {
    const nameCase& c = GetParam();
    remove({"C"});   // a row marked deleted still holds its name
    if (c.isNew)
        openNew(QString::fromLatin1(c.name), 0.53);
    else {
        openEdit({"A"});
        field<QLineEdit>("nameLineEdit")->setText(QString::fromLatin1(c.name));
    }
    // Only the warnings raised by OK are compared.
    prompts.warnings.clear();
    ok();
    // A refusal shows one box with the "Error" title and keeps the editor open.
    if (*c.message) {
        EXPECT_EQ(prompts.warnings, QStringList{QStringLiteral("Error|") + QString::fromLatin1(c.message)});
        EXPECT_TRUE(editor->isVisible());
    } else {
        EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join(';').toStdString();
        EXPECT_FALSE(editor->isVisible());
    }
}

// Semicolons pass while commas and both quotes are refused; A keeping its own name is accepted;
// any other row's name, even a deleted one's, is refused for edits and new points; an empty name
// gives its own message.
INSTANTIATE_TEST_SUITE_P(, pointNames, ::testing::Values(
    nameCase{"Comma", "a,b", false, "Point name cannot contain commas, single quotes, or double quotes."},
    nameCase{"SingleQuote", "a'b", false, "Point name cannot contain commas, single quotes, or double quotes."},
    nameCase{"DoubleQuote", "a\"b", true, "Point name cannot contain commas, single quotes, or double quotes."},
    nameCase{"Semicolon", "a;b", true, ""},
    nameCase{"OwnName", "A", false, ""},
    nameCase{"OtherRow", "B", false, "A Point with the name B already exists.  Please select a new name."},
    nameCase{"NewLikeARow", "A", true, "A Point with the name A already exists.  Please select a new name."},
    nameCase{"NewLikeADeletedRow", "C", true, "A Point with the name C already exists.  Please select a new name."},
    nameCase{"Empty", "", false, "Invalid point name"}),
    [](const auto& info) { return std::string(info.param.label); });

// The import takes a name as it stands; the editor's name rules are for names
// the operator types, so such a point stays editable under its own name.
TEST_F(pointsPage, AnImportedNameWithAQuoteIsKeptThroughAnEdit) {
    // Added after the three set-up points, so the quoted point is saved as record index 3.
    importCsv(points, dir.filePath(QStringLiteral("in.csv")), "O'Brien,0,0,7,1,10,0,0,0\n",
              [&](const QString& f) { points.importPoints(f, false); }, &pointManager_t::importPointsFinished);
    points.triggerSignal();
    openEdit({"O'Brien"});
    // Changing the watch circle is enough for OK to run validation on the record, which still
    // carries the imported name.
    field<QLineEdit>("watchCircleLineEdit")->setText(QStringLiteral("0025.000"));
    ok();
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join(';').toStdString();
    EXPECT_FALSE(editor->isVisible());
    apply();
    // Collects the lines of record 3 only, in file order, for an exact comparison.
    QStringList record;
    for (const QString& line : QString::fromUtf8(readFile(pointsFile())).split('\n'))
        if (line.startsWith(QLatin1String("point_3_")))
            record << line;
    // The watch circle typed as "0025.000" is saved as "25.00"; the name is written as it stands.
    EXPECT_EQ(record.join('\n'), QStringLiteral("point_3_name=O'Brien\npoint_3_lat=0.000000000000\n"
                                                "point_3_lon=0.000000000000\npoint_3_type=Wellhead\n"
                                                "point_3_visible=true\npoint_3_watch_circle=25.00\n"
                                                "point_3_joined_point=false"));

    // Renaming it to another such name is the operator's own name: refused.
    openEdit({"O'Brien"});
    // A name the operator types goes through the rules even when the current name broke them.
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("O'Neil"));
    ok();
    EXPECT_EQ(prompts.warnings, QStringList{QStringLiteral(
                                    "Error|Point name cannot contain commas, single quotes, or double quotes.")});
}

// Selecting the NoGo type shows the NoGo group in place of the point data group.
TEST_F(pointsPage, NoGoDistancesAndMessagesTogether) {
    openEdit({"A"});
    field<QComboBox>("typeCombo")->setCurrentIndex(pointNoGo);
    EXPECT_TRUE(field<QWidget>("noGoGroup")->isVisibleTo(editor));
    EXPECT_FALSE(field<QWidget>("pointDataGroup")->isVisibleTo(editor));
    // A warn distance equal to the alert distance is refused: warn must be strictly greater.
    field<QLineEdit>("noGoWarnLineEdit")->setText(QStringLiteral("0050.000"));
    field<QLineEdit>("noGoAlertLineEdit")->setText(QStringLiteral("0050.000"));
    field<QLineEdit>("nameLineEdit")->setText(QString());
    ok();
    // Both errors come in one box, one per line, name first.
    EXPECT_EQ(prompts.warnings, QStringList{QStringLiteral(
                                    "Error|Invalid point name\nNoGo Warn value must be greater than NoGo Alert value")});
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("A"));
    // Alert 20 against warn 50 passes, and with the name restored OK closes the editor.
    field<QLineEdit>("noGoAlertLineEdit")->setText(QStringLiteral("0020.000"));
    ok();
    ASSERT_FALSE(editor->isVisible());
    // The editor keeps the points it applied; the first is A.
    const point_t& p = editor->points().front();
    EXPECT_EQ(p.type(), unsigned(pointNoGo));
    EXPECT_DOUBLE_EQ(p.noGoWarnDistance(), 50);
    EXPECT_DOUBLE_EQ(p.noGoAlertDistance(), 20);
    // A after OK as a NoGo point: watch circle 0 and joined point off, though SetUp gave A a watch
    // circle of 10.
    EXPECT_DOUBLE_EQ(p.watchCircle(), 0);
    EXPECT_FALSE(p.joinedPoint());
}

// Three points of types 7, 3 and 3: the blank lists keep each point's type and joined flag.
TEST_F(pointsPage, MultiEditKeepsWhatIsLeftBlank) {
    // These two edits make the types and joined flags differ among the three rows before the
    // multi-edit.
    openEdit({"C"});
    field<QComboBox>("typeCombo")->setCurrentIndex(pointPlatform);
    ok();
    openEdit({"B"});
    field<QComboBox>("joinedPointCombo")->setCurrentIndex(1);
    ok();
    // With three rows the name and position fields are locked, and a list whose values differ
    // among the rows shows no entry.
    openEdit({"A", "B", "C"});
    EXPECT_EQ(field<QLineEdit>("nameLineEdit")->text(), QStringLiteral("*Multiple*"));
    EXPECT_FALSE(field<QLineEdit>("nameLineEdit")->isEnabled());
    EXPECT_FALSE(field<QWidget>("latitudeEdit")->isEnabled());
    EXPECT_FALSE(field<QWidget>("northingLineEdit")->isEnabled());
    EXPECT_EQ(field<QComboBox>("typeCombo")->currentIndex(), -1);
    EXPECT_EQ(field<QComboBox>("joinedPointCombo")->currentIndex(), -1);
    // Only the watch circle is typed, so only it changes on all three rows; columns 3, 5 and 6
    // show type, watch circle and joined flag.
    field<QLineEdit>("watchCircleLineEdit")->setText(QStringLiteral("0012.500"));
    ok();
    ASSERT_FALSE(editor->isVisible());
    const struct { const char* name; const char* type; const char* joined; } want[] = {
        {"A", "Wellhead", "No"}, {"B", "Platform", "Yes"}, {"C", "Platform", "No"}};
    for (const auto& w : want) {
        QTreeWidgetItem* r = row(QString::fromLatin1(w.name));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text(3), QString::fromLatin1(w.type)) << w.name;
        EXPECT_EQ(r->text(6), QString::fromLatin1(w.joined)) << w.name;
        EXPECT_EQ(r->text(5), QStringLiteral("12.50 m")) << w.name;
    }
}

TEST_F(pointsPage, MapEditOpensTheNamedRow) {
    // Opening from the map selects the named row and opens the editor on it, as the Edit button
    // would.
    points.editPointForName(QStringLiteral("C"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(field<QLineEdit>("nameLineEdit")->text(), QStringLiteral("C"));
    EXPECT_EQ(tree->currentItem(), row("C"));
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("Z"));
    ok();
    EXPECT_TRUE(row("Z"));
    // The rename stays in the rows; the manager still holds C until Apply.
    EXPECT_EQ(points.pointForName(QStringLiteral("C"))->name(), QStringLiteral("C"));   // rows only
}

TEST_F(pointsPage, SelectionStatesAndNoGoRules) {
    // C becomes a NoGo point, which restricts the selections below.
    openEdit({"C"});
    field<QComboBox>("typeCombo")->setCurrentIndex(pointNoGo);
    field<QLineEdit>("noGoWarnLineEdit")->setText(QStringLiteral("0050.000"));
    field<QLineEdit>("noGoAlertLineEdit")->setText(QStringLiteral("0020.000"));
    ok();
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    auto* del = page->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    auto* center = page->findChild<QPushButton*>(QStringLiteral("centerMapButton"));
    select({"A"});
    // One row enables all three buttons; two rows leave no single point to centre on; a selection
    // that holds a NoGo point enables none.
    EXPECT_TRUE(edit->isEnabled() && del->isEnabled() && center->isEnabled());
    select({"A", "B"});
    EXPECT_TRUE(edit->isEnabled() && del->isEnabled());
    EXPECT_FALSE(center->isEnabled());
    select({"A", "C"});
    EXPECT_FALSE(edit->isEnabled() || del->isEnabled() || center->isEnabled());
    // A double-click with the NoGo row selected only warns and opens nothing.
    emit tree->itemDoubleClicked(row("A"), 0);
    EXPECT_EQ(prompts.warnings, QStringList{"Invalid Selection|NoGo points can only be edited one at a time"});
    // Delete still works by key while the Delete button is disabled.
    QTest::keyClick(page.get(), Qt::Key_Delete);   // the key still asks, for both
    EXPECT_EQ(prompts.questions, QStringList{"Delete Point(s)|Do you really want to delete these points?"});
    // Both selected rows are hidden, leaving B.
    EXPECT_EQ(visibleRows(), 1);
    // A change of the distance unit rebuilds the rows: the marks are gone.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    EXPECT_EQ(visibleRows(), 3);
    // Set back to metres, the unit every other test expects.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
}

// A map position picked for one point moves it; with several points the pick changes nothing.
TEST_F(pointsPage, PickingAPositionOnTheMap) {
    // The map gives display grid coordinates, so the pick is built from a known position:
    // longitude -1.6, latitude 0.505.
    lxgeodesy::coordXY_t picked;
    ASSERT_TRUE(hestrel::geodetics::geodeticSettings_t::instance().displayLL2XY(coordLL_t(-1.6, 0.505), picked));
    // With two rows open, picking is disabled and a delivered pick is ignored: A and B keep 0.50
    // and 0.51.
    openEdit({"A", "B"});
    auto* getPoint = field<QPushButton>("getPointButton");
    EXPECT_FALSE(getPoint->isEnabled());
    page->receiveMapPoint(picked);
    ok();
    apply();
    EXPECT_NEAR(points.pointForName(QStringLiteral("A"))->position().latitude, 0.50, 1e-12);
    EXPECT_NEAR(points.pointForName(QStringLiteral("B"))->position().latitude, 0.51, 1e-12);

    openEdit({"A"});
    // The editor's button reaches the map through the page's request signal.
    QSignalSpy requests(page.get(), &overheadDialog_t::setPointRequest);
    getPoint->click();
    EXPECT_EQ(requests.count(), 1);
    // The pick fills the position fields, ends picking and leaves the editor's opacity at 1.0.
    page->receiveMapPoint(picked);
    EXPECT_FALSE(getPoint->isChecked());
    EXPECT_EQ(editor->windowOpacity(), 1.0);
    EXPECT_NEAR(field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->radians(), 0.505, 1e-9);
    ok();
    apply();
    EXPECT_NEAR(points.pointForName(QStringLiteral("A"))->position().latitude, 0.505, 1e-9);
}

// Position sorts by latitude, and by longitude only between equal latitudes.
TEST_F(pointsPage, SortingByPosition) {
    // D shares B's latitude 0.51 at longitude -1.7.
    point_t d;
    d.setName(QStringLiteral("D"));
    d.setPosition(coordLL_t(-1.7, 0.51));   // B's latitude, further west
    points.addPoint(d);
    points.triggerSignal();
    // Column 1 is the position: A at 0.50, then D and B tied at 0.51 with D's -1.7 ahead of B's
    // -1.6, then C at 0.52.
    tree->sortByColumn(1, Qt::AscendingOrder);
    QStringList order;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        order << tree->topLevelItem(i)->text(0);
    EXPECT_EQ(order, QStringList({"A", "D", "B", "C"}));
}

// Positions and northings show whole: no Part gives the list a width, so
// each column fits its widest value, also after a row is renamed in the page
// and after the list refills for a point added elsewhere. The picture lands
// in the build folder (screenshots/points-list.png).
TEST_F(pointsPage, ColumnsShowTheirValuesWhole) {
    // Shown and laid out first, so the widths read below are the ones on screen.
    page->show();
    QCoreApplication::processEvents();
    // columnsCut lists the columns too narrow for their text; empty means none.
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    const QString northing = row("A")->text(2).section(QLatin1Char('\n'), 0, 0);   // "3170245.123 m"
    // Column 2 must be wider than the text, not just equal to it.
    EXPECT_GT(tree->columnWidth(2), QFontMetrics(tree->font()).horizontalAdvance(northing)) << northing.toStdString();
    // The position cell is two lines, so one line's width sets the column.
    EXPECT_TRUE(row("A")->text(1).contains(QLatin1Char('\n')));
    ASSERT_TRUE(page->grab().save(screenshotPath(QStringLiteral("points-list.png"))));

    // A long name must widen the name column within the page's own rename.
    rename("A", "Wellhead A-17 of the northern drill centre");
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    // Added through the manager, so the list refills from its signal.
    point_t far;
    far.setName(QStringLiteral("Anchor 12 of the accommodation barge, north-east leg"));
    far.setPosition(coordLL_t(-1.6, 0.53));
    ASSERT_TRUE(points.addPoint(far));
    points.triggerSignal();
    QCoreApplication::processEvents();
    ASSERT_TRUE(row(far.name()));
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
}

// ---------------------------------------------------------------- objects page

class objectsPage : public surveyPages {
protected:
    // Same ownership as the points page: the page goes first, then the base TearDown.
    std::unique_ptr<dlgObjects_t> page;
    QTreeWidget* tree = nullptr;
    dlgObjectDetails_t* editor = nullptr;

    // Four vertices on a square 0.001 radians a side, starting at lat; the centre is then at lat +
    // 0.0005, the value the Apply test expects.
    static object_t makeObject(const QString& name, double lat, unsigned type = objectCable) {
        object_t o;
        o.setName(name);
        o.setType(type);
        o.setPoints({coordLL_t(-1.6, lat), coordLL_t(-1.599, lat), coordLL_t(-1.599, lat + 0.001),
                     coordLL_t(-1.6, lat + 0.001)});
        return o;
    }
    void SetUp() override {
        surveyPages::SetUp();
        // The objects mirror the points page's A, B and C, at 0.50, 0.51 and 0.52.
        for (const auto& [name, lat] : {std::pair{"A", 0.50}, std::pair{"B", 0.51}, std::pair{"C", 0.52}})
            ASSERT_TRUE(objects.addObject(makeObject(QString::fromLatin1(name), lat)));
        // The saved file is the "before" of the refused-password test.
        objects.saveObjects();
        ASSERT_TRUE(waitIdle(objects));   // the write runs on a worker
        // Object B holds the current mark, as point B does on the points page.
        overheadSettings_t::instance().setCurrentPoint(objects.objectForName(QStringLiteral("B")));
        page = std::make_unique<dlgObjects_t>(context, nullptr);
        tree = page->findChild<QTreeWidget*>(QStringLiteral("objectsTreeWidget"));
        editor = page->detailsDialog();
        ASSERT_TRUE(tree && editor);
        objects.triggerSignal();
        ASSERT_EQ(tree->topLevelItemCount(), 3);
    }
    void TearDown() override {
        page.reset();
        surveyPages::TearDown();
    }
    // Hidden rows are rows marked deleted and read as absent.
    QTreeWidgetItem* row(const QString& name) const {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == name && !tree->topLevelItem(i)->isHidden())
                return tree->topLevelItem(i);
        return nullptr;
    }
    template <typename T> T* field(const char* name) const { return editor->findChild<T*>(QLatin1String(name)); }
    void ok() { dialogButton(editor, QDialogButtonBox::Ok)->click(); }
    // The editor opens on the single selected row; a missing row stops the test.
    void openEdit(const QString& name) {
        tree->clearSelection();
        ASSERT_TRUE(row(name));
        row(name)->setSelected(true);
        page->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
        ASSERT_TRUE(editor->isVisible());
    }
    // Applies and waits for the saves it starts (they write on a worker).
    void apply() {
        // Both managers are waited for, since Apply may start saves in either.
        dialogButton(page.get(), QDialogButtonBox::Apply)->click();
        waitIdle(points);
        waitIdle(objects);
    }
};

// As pagesCase, but stored gives the first vertex's latitude and the test adds the centre offset
// itself.
struct objectsCase {
    const char* label;
    std::function<void(objectsPage&)> steps;
    std::vector<stored_t> stored;   // the latitude of the first vertex's centre row
    const char* current;
};

// Public statics of the derived class reach the protected helpers; the reference passed in is the
// running test.
class objectsApply : public objectsPage, public ::testing::WithParamInterface<objectsCase> {
public:
    static void rename(objectsPage& p, const char* from, const char* to) {
        auto& a = static_cast<objectsApply&>(p);
        a.openEdit(QString::fromLatin1(from));
        a.field<QLineEdit>("nameLineEdit")->setText(QString::fromLatin1(to));
        a.ok();
    }
    static void addNew(objectsPage& p, const char* name, double lat) {
        auto& a = static_cast<objectsApply&>(p);
        a.page->findChild<QPushButton*>(QStringLiteral("newButton"))->click();
        // The whole object is handed to the editor as new, rather than typed into its fields.
        a.editor->setObject(makeObject(QString::fromLatin1(name), lat), true);
        a.ok();
    }
    static void remove(objectsPage& p, const char* name) {
        auto& a = static_cast<objectsApply&>(p);
        a.tree->clearSelection();
        // The row must exist; a null row here would end the test.
        a.row(QString::fromLatin1(name))->setSelected(true);
        QTest::keyClick(a.page.get(), Qt::Key_Delete);
    }
    // Delete All hides every row yet stays enabled; Reset brings the rows back, so Apply leaves
    // the manager unchanged.
    static void deleteAllThenReset(objectsPage& p) {
        auto& a = static_cast<objectsApply&>(p);
        a.page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->click();
        EXPECT_FALSE(a.row(QStringLiteral("A")));
        EXPECT_TRUE(a.page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->isEnabled());
        dialogButton(a.page.get(), QDialogButtonBox::Reset)->click();
    }
};

TEST_P(objectsApply, EndsAsTheRowsShow) {
    const objectsCase& c = GetParam();
    c.steps(*this);
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 0);
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join(';').toStdString();
    // Object positions are their centres: half a vertex step above the first latitude.
    std::vector<stored_t> centres;
    for (const stored_t& s : c.stored)
        centres.push_back({s.name, s.latitude + 0.0005});
    expectStored(storedOf(objects.objects()), centres, "manager");
    // Latitudes are zeroed on both sides, so only the file's names and their order are compared.
    std::vector<stored_t> inFile;
    for (const stored_t& s : storedInFile(objectsFile(), "object_"))
        inFile.push_back({s.name, 0});
    std::vector<stored_t> names;
    for (const stored_t& s : c.stored)
        names.push_back({s.name, 0});
    expectStored(inFile, names, "file");
    // The same current-mark rule as for points, checked on the objects.
    EXPECT_EQ(currentOf(objects.objects()), c.current);
}

INSTANTIATE_TEST_SUITE_P(, objectsApply, ::testing::Values(
    objectsCase{"RenameTwice", [](objectsPage& p) {
        objectsApply::rename(p, "A", "X");
        objectsApply::rename(p, "X", "Y");
    }, {{"Y", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"},
    objectsCase{"RenameThenDelete", [](objectsPage& p) {
        objectsApply::rename(p, "A", "X");
        objectsApply::remove(p, "X");
    }, {{"B", 0.51}, {"C", 0.52}}, "B"},
    objectsCase{"NewRowWithARenamedRowsOldName", [](objectsPage& p) {
        objectsApply::rename(p, "A", "X");
        objectsApply::addNew(p, "A", 0.53);
    }, {{"X", 0.50}, {"B", 0.51}, {"C", 0.52}, {"A", 0.53}}, "B"},
    objectsCase{"NamesTurnedThroughAThirdName", [](objectsPage& p) {
        // As with points, the names go round and the object at 0.51 ends named A with the mark.
        objectsApply::rename(p, "A", "T");
        objectsApply::rename(p, "B", "A");
        objectsApply::rename(p, "C", "B");
        objectsApply::rename(p, "T", "C");
    }, {{"C", 0.50}, {"A", 0.51}, {"B", 0.52}}, "A"},
    objectsCase{"NewThenDeleted", [](objectsPage& p) {
        objectsApply::addNew(p, "N", 0.53);
        objectsApply::remove(p, "N");
    }, {{"A", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"},
    objectsCase{"DeleteAllThenReset", [](objectsPage& p) { objectsApply::deleteAllThenReset(p); },
        {{"A", 0.50}, {"B", 0.51}, {"C", 0.52}}, "B"}),
    [](const auto& info) { return std::string(info.param.label); });

// A refused password leaves manager, file and rows as they were.
TEST_F(objectsPage, RefusedPasswordKeepsRowsMarksAndManager) {
    overheadSettings_t::instance().setPasswordEnabled(true);
    const QByteArray before = readFile(objectsFile());
    objectsApply::rename(*this, "A", "X");
    objectsApply::remove(*this, "C");
    // The single missing answer refuses the prompt.
    prompts.passwords = {std::nullopt};
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_EQ(namesOf(objects.objects()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(readFile(objectsFile()), before);
    // The rename and the deletion stay in the rows for a later Apply.
    EXPECT_TRUE(row("X") && !row("C"));
}

TEST_F(objectsPage, EditGoesToTheRowItWasOpenedOnAndARebuildFollowsByName) {
    // Opened on A, the editor keeps A though the selection moves to C.
    openEdit(QStringLiteral("A"));
    tree->clearSelection();
    row(QStringLiteral("C"))->setSelected(true);
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("X"));
    ok();
    EXPECT_TRUE(row("X") && row("C") && !row("A"));

    // Rebuilt under the open editor: the row of the same name takes the edit.
    openEdit(QStringLiteral("B"));
    // The rows are rebuilt with the editor open on B; the new row named B takes the edit.
    objects.triggerSignal();
    ASSERT_TRUE(editor->isVisible());
    field<QComboBox>("typeCombo")->setCurrentIndex(objectPipeline);
    ok();
    // Column 4 shows the type's name.
    EXPECT_EQ(row("B")->text(4), objectTypeString(objectPipeline));
    EXPECT_TRUE(prompts.warnings.isEmpty());

    // Cleared first and refilled without it: nothing changes, and the operator hears why.
    openEdit(QStringLiteral("C"));
    // Cleared and refilled directly in the manager; the old C is gone from the rebuilt rows, so OK
    // cannot apply the edit.
    objects.clearObjects();
    objects.addObject(makeObject(QStringLiteral("F"), 0.55));
    objects.triggerSignal();
    field<QLineEdit>("nameLineEdit")->setText(QStringLiteral("G"));
    ok();
    EXPECT_EQ(prompts.warningTitles(), QStringList{"Objects Changed"});
    EXPECT_TRUE(row("F") && !row("G"));
    // Clearing the objects also cleared the current point held in settings.
    EXPECT_EQ(overheadSettings_t::instance().currentPoint(), nullptr);
    apply();
    // Apply does not bring back a mark from the old rows.
    EXPECT_EQ(currentOf(objects.objects()), "");
}

TEST_F(objectsPage, ValidationMessagesTogether) {
    struct validationCase {
        const char* name;
        unsigned type;
        int vertices;
        bool isNew;
        const char* message;
    };
    // Each case keeps the first vertices of a four-vertex object; all the errors of one OK come in
    // one box, one per line.
    const validationCase cases[] = {
        {"a,b", objectCable, 1, false,
         "Object name cannot contain commas, single quotes, or double quotes.\nObject must contain at least two points."},
        {"", objectNoGo, 2, false, "Invalid object name\nA NoGo Object must contain at least three points."},
        {"B", objectCable, 2, true, "An Object with the name B already exists.  Please select a new name."},
        {"A", objectCable, 2, false, ""},
        {"a;b", objectNoGo, 3, true, ""},
    };
    for (const auto& c : cases) {
        // Built as A and then renamed in the field, so not-new cases test a rename from A.
        object_t o = makeObject(QStringLiteral("A"), 0.5, c.type);
        // Keeps only the first c.vertices vertices, e.g. 1 for a cable, which is refused for
        // having fewer than two.
        o.setPoints(std::vector<coordLL_t>(o.points().begin(), o.points().begin() + c.vertices));
        // isNew decides whether B counts as a clash with an existing row and whether A may keep
        // its own name.
        editor->setObject(o, c.isNew);
        field<QLineEdit>("nameLineEdit")->setText(QString::fromLatin1(c.name));
        prompts.warnings.clear();
        // Shown first, so visibility after OK tells whether OK accepted.
        editor->show();
        ok();
        // Only the validation's box counts: the page, which did not open this
        // editor on a row, says so on an accepted OK.
        const QStringList errors = prompts.warnings.filter(QRegularExpression(QStringLiteral("^Error\\|")));
        if (*c.message)
            EXPECT_EQ(errors, QStringList{QStringLiteral("Error|") + QString::fromLatin1(c.message)}) << c.name;
        else
            EXPECT_TRUE(errors.isEmpty()) << c.name;
        // The editor stays open exactly when a message was expected.
        EXPECT_EQ(editor->isVisible(), bool(*c.message)) << c.name;
    }
    // A stored name the rules refuse (taken from lease data, say) is kept through an edit.
    editor->setObject(makeObject(QStringLiteral("Block \"A\" 12"), 0.5), false);
    prompts.warnings.clear();
    editor->show();
    ok();
    EXPECT_TRUE(prompts.warnings.filter(QRegularExpression(QStringLiteral("^Error\\|"))).isEmpty());
    EXPECT_FALSE(editor->isVisible());
    // The name refused if typed is kept when it was already stored and left untouched.
    EXPECT_EQ(editor->object().name(), QStringLiteral("Block \"A\" 12"));
}

TEST_F(objectsPage, EditorTypeRulesScaleAndVertexList) {
    // The editor is driven directly, not through the page.
    QComboBox* type = field<QComboBox>("typeCombo");
    QComboBox* polyline = field<QComboBox>("polylineCombo");
    QSlider* slider = field<QSlider>("warnAreaSlider");
    object_t cable = makeObject(QStringLiteral("Q"), 0.5);
    cable.setIsPolyline(true);
    cable.setName(QStringLiteral("Q1"));
    editor->setObject(cable, true);
    editor->show();
    // The warn area slider is disabled for a cable.
    EXPECT_FALSE(slider->isEnabled());
    // Switching to NoGo forces the polyline list to entry 0 and locks it, and enables the slider.
    type->setCurrentIndex(objectNoGo);
    EXPECT_EQ(polyline->currentIndex(), 0);
    EXPECT_FALSE(polyline->isEnabled());
    EXPECT_TRUE(slider->isEnabled());
    slider->setValue(50);
    // The label shows the slider's value as a percentage.
    EXPECT_EQ(field<QLabel>("warnAreaValueLabel")->text(), QStringLiteral("50%"));
    type->setCurrentIndex(objectCable);
    EXPECT_TRUE(polyline->isEnabled());
    EXPECT_EQ(polyline->currentIndex(), 0);
    ok();
    // Back to cable, the slider's 50 is not kept: the scale is 1.0.
    EXPECT_DOUBLE_EQ(editor->object().warnAreaScale(), 1.0);   // only NoGo objects keep a scale

    editor->setObject(makeObject(QStringLiteral("Q2"), 0.5, objectNoGo), true);
    editor->show();
    slider->setValue(50);
    ok();
    // The same 50 on a NoGo object gives a scale of 1.5.
    EXPECT_DOUBLE_EQ(editor->object().warnAreaScale(), 1.5);

    // Deleting vertex 2 of 4 renumbers the rows and trims the reference list.
    editor->setObject(makeObject(QStringLiteral("Q3"), 0.5), true);
    editor->show();
    auto* vertices = field<QTreeWidget>("pointsTreeWidget");
    QComboBox* ref = field<QComboBox>("refPointCombo");
    // The reference list holds "Center" plus one entry per vertex: 5 for 4 vertices.
    ASSERT_EQ(ref->count(), 5);
    // Row index 1 is vertex 2, at (-1.599, 0.5).
    vertices->topLevelItem(1)->setSelected(true);
    QTest::keyClick(editor, Qt::Key_Delete);
    ASSERT_EQ(vertices->topLevelItemCount(), 3);
    QStringList numbers, refs;
    for (int i = 0; i < 3; ++i)
        numbers << vertices->topLevelItem(i)->text(0);
    for (int i = 0; i < ref->count(); ++i)
        refs << ref->itemText(i);
    EXPECT_EQ(numbers, QStringList({"1", "2", "3"}));
    EXPECT_EQ(refs, QStringList({"Center", "1", "2", "3"}));
    EXPECT_EQ(editor->object().points().size(), 3u);
    // The old third vertex, (-1.599, 0.501), is now second.
    EXPECT_DOUBLE_EQ(editor->object().points()[1].longitude, -1.599);
    EXPECT_DOUBLE_EQ(editor->object().points()[1].latitude, 0.501);
}

// A width of 7 or a type of 9 (from a CSV file) shows no entry and survives an unchanged OK.
TEST_F(objectsPage, ValuesTheListsCannotShowSurviveAnUnchangedOk) {
    // None of these three values is an entry of its list.
    object_t odd = makeObject(QStringLiteral("A"), 0.5);
    odd.setLineWidth(7);
    odd.setType(9);
    odd.setLineStyle(Qt::DashDotDotLine);
    editor->setObject(odd, false);
    editor->show();
    // A value with no entry shows as index -1, not as some other entry.
    EXPECT_EQ(field<QComboBox>("lineWidthCombo")->currentIndex(), -1);
    EXPECT_EQ(field<QComboBox>("typeCombo")->currentIndex(), -1);
    EXPECT_EQ(field<QComboBox>("lineStyleCombo")->currentIndex(), -1);
    // An OK that touched no list keeps the stored values.
    ok();
    ASSERT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->object().lineWidth(), 7);
    EXPECT_EQ(editor->object().type(), 9u);
    EXPECT_EQ(editor->object().lineStyle(), Qt::DashDotDotLine);

    editor->setObject(odd, false);
    // Choosing entry 2 of the width list gives width 3, and objectBlock from the type list
    // replaces type 9.
    field<QComboBox>("lineWidthCombo")->setCurrentIndex(2);
    field<QComboBox>("typeCombo")->setCurrentIndex(objectBlock);
    editor->show();
    ok();
    EXPECT_EQ(editor->object().lineWidth(), 3);
    EXPECT_EQ(editor->object().type(), unsigned(objectBlock));
}

// The vertex editor opened on vertex 2 keeps it when the selection moves,
// and applies nothing once the rows were replaced under it.
TEST_F(objectsPage, VertexEditGoesToItsRowAndNotAfterARebuild) {
    // The vertex editor belongs to the object editor, opened here on object A.
    openEdit(QStringLiteral("A"));
    auto* vertices = field<QTreeWidget>("pointsTreeWidget");
    dlgObjectPointDetails_t* vertexEditor = editor->vertexEditor();
    // Row index 1 is vertex 2; the vertex editor opens on it.
    vertices->topLevelItem(1)->setSelected(true);
    editor->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
    ASSERT_TRUE(vertexEditor->isVisible());
    vertices->clearSelection();
    // Moving the selection to vertex 4 must not move the edit.
    vertices->topLevelItem(3)->setSelected(true);
    vertexEditor->findChild<vorn_common_qt_gui::latitudeEdit_t*>(QStringLiteral("latitudeEdit"))
        ->setLatitude(0.505);
    dialogButton(vertexEditor, QDialogButtonBox::Ok)->click();
    // Vertex 2 got the new latitude; vertex 4 keeps makeObject's 0.501.
    EXPECT_NEAR(editor->object().points()[1].latitude, 0.505, 1e-9);
    EXPECT_DOUBLE_EQ(editor->object().points()[3].latitude, 0.501);

    vertices->clearSelection();
    vertices->topLevelItem(2)->setSelected(true);
    editor->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
    // Opened on vertex 3, then the rows are replaced: the vertex editor's row no longer exists.
    objects.triggerSignal();   // the list is rebuilt and the editor gets A again
    vertexEditor->findChild<vorn_common_qt_gui::latitudeEdit_t*>(QStringLiteral("latitudeEdit"))
        ->setLatitude(0.509);
    dialogButton(vertexEditor, QDialogButtonBox::Ok)->click();
    // OK only warns; no vertex takes the typed 0.509.
    EXPECT_EQ(prompts.warningTitles(), QStringList{"Points Changed"});
    for (const coordLL_t& v : editor->object().points())
        EXPECT_NE(v.latitude, 0.509);
}

TEST_F(objectsPage, ScreenshotOfANoGoPreview) {
    // A red NoGo object with a widened warn area, so the preview draws in a colour easy to count.
    object_t noGo = makeObject(QStringLiteral("Zone"), 0.5, objectNoGo);
    noGo.setColor(Qt::red);
    noGo.setWarnAreaScale(1.5);
    editor->setObject(noGo, false);
    editor->show();
    // Waiting 200 ms leaves room for the preview's zoom, per the note.
    QTest::qWait(200);   // the preview's zoom follows the resize after 100 ms
    QApplication::processEvents();
    const QImage image = editor->grab().toImage();
    // The picture of the whole editor is saved for looking at; only the preview's pixels are
    // checked.
    ASSERT_TRUE(image.save(screenshotPath(QStringLiteral("objectEditorNoGo.png"))));
    const QImage preview = editor->previewView()->grab().toImage();
    // Counts pixels that are exactly pure red.
    int red = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            red += preview.pixelColor(x, y).rgb() == QColor(Qt::red).rgb();
    // More than 50 such pixels means the object was drawn inside the preview.
    EXPECT_GT(red, 50);
}

TEST_F(objectsPage, SelectionStatesAndDeleteAll) {
    auto* edit = page->findChild<QPushButton*>(QStringLiteral("editButton"));
    auto* del = page->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    auto* center = page->findChild<QPushButton*>(QStringLiteral("centerMapButton"));
    auto* all = page->findChild<QPushButton*>(QStringLiteral("deleteAllButton"));
    // One row selected enables Edit, Delete and Centre.
    row("A")->setSelected(true);
    EXPECT_TRUE(edit->isEnabled() && del->isEnabled() && center->isEnabled());
    // The selected row shows in the object's own colour.
    const QString colour = objects.objectForName(QStringLiteral("A"))->color().name();
    EXPECT_TRUE(page->styleSheet().contains(QStringLiteral("background-color: ") + colour))
        << page->styleSheet().toStdString();
    // Two rows leave Delete only, and the selection colour style is removed.
    row("B")->setSelected(true);
    EXPECT_FALSE(edit->isEnabled() || center->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_TRUE(page->styleSheet().isEmpty());
    // A "no" to the question leaves all rows shown.
    prompts.answer = false;
    all->click();
    EXPECT_TRUE(row("A") && row("B") && row("C"));
    // A "yes" hides every row.
    prompts.answer = true;
    all->click();
    EXPECT_FALSE(row("A") || row("B") || row("C"));
    EXPECT_TRUE(all->isEnabled());   // hidden rows still count until the rebuild
}

// The list's columns were given 120 pixels: each keeps that as its least and
// widens for a value that needs more; a value cut by a column the operator
// narrowed shows whole as its tool tip.
TEST_F(objectsPage, ColumnsKeepTheirGivenWidthAsLeastAndCutValuesShowWholeAsToolTip) {
    // Shown so that widths are laid out before they are read.
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->header()->defaultSectionSize(), 120);
    // No column is cut, and none is narrower than 120.
    EXPECT_EQ(dravelTest::columnsCut(tree, 120), "");
    // The colour column holds no text, so it stays at exactly 120.
    EXPECT_EQ(tree->columnWidth(3), 120);   // "Color": no text
    EXPECT_GT(tree->columnWidth(2), 120);   // "Center Northing/Easting"
    // Narrowed to 40, column 2 now cuts its value.
    tree->setColumnWidth(2, 40);
    const QModelIndex cell = tree->model()->index(tree->indexOfTopLevelItem(row("A")), 2);
    // The cut cell's tool tip is the full text of the cell.
    EXPECT_EQ(dravelTest::cellToolTip(tree, cell).toStdString(), row("A")->text(2).toStdString());
    // Hidden so the tool tip does not outlast the test.
    QToolTip::hideText();
}

// ---------------------------------------------------------------- vertex editor

class vertexEditorDialog : public ::testing::Test {
protected:
    // No context or managers: the vertex editor is tested on its own.
    scriptedPrompts_t prompts;
    // Built without a parent and destroyed with the fixture.
    dlgObjectPointDetails_t editor{nullptr};
    template <typename T> T* field(const char* name) const { return editor.findChild<T*>(QLatin1String(name)); }
    // Emits the signal a line edit sends when the operator leaves it, which makes the editor
    // recompute.
    void finish(const char* name) { emit field<QLineEdit>(name)->editingFinished(); }
    void SetUp() override {
        // Geodetic and distance settings are reset, since the range and grid texts below depend on
        // them.
        hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        // Not the first vertex, so range and bearing are taken from the previous vertex at 27.5 N,
        // 91.5 W.
        editor.setIsFirstPoint(false);
        editor.setPreviousPoint(coordLL_t(-91.5 * degree, 27.5 * degree));
        editor.setPoint(coordLL_t(), true);
    }
};

TEST_F(vertexEditorDialog, RangeAndBearingBothWays) {
    // echo "27.5 -91.5 27.51 -91.49" | GeodSolve -i -p 9
    //   -> azi1 41.72022734963598, s12 1484.659830257
    field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->setLatitude(27.51 * degree);
    field<vorn_common_qt_gui::longitudeEdit_t>("longitudeEdit")->setLongitude(-91.49 * degree);
    emit field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->editingFinished();
    // 1484.659830257 m rounds to 1484.660, shown zero-padded as "001484.660".
    EXPECT_EQ(field<QLineEdit>("rangeLineEdit")->text(), QStringLiteral("001484.660"));
    // 41.72022734963598 degrees rounds to "041.72".
    EXPECT_EQ(field<QLineEdit>("bearingLineEdit")->text(), QStringLiteral("041.72"));

    // echo "27.5 -91.5 45 1234.567" | GeodSolve -p 12
    //   -> 27.507877698818223 -91.491164720446932
    field<QLineEdit>("rangeLineEdit")->setText(QStringLiteral("001234.567"));
    field<QLineEdit>("bearingLineEdit")->setText(QStringLiteral("045.00"));
    // Finishing the bearing moves the position by the typed range and bearing from the previous
    // vertex.
    finish("bearingLineEdit");
    const double mm = 0.001 / 6378137.0;   // a millimetre in radians of latitude, about
    EXPECT_NEAR(field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->radians(), 27.507877698818223 * degree, mm);
    EXPECT_NEAR(field<vorn_common_qt_gui::longitudeEdit_t>("longitudeEdit")->radians(),
                -91.491164720446932 * degree, mm / std::cos(27.5 * degree));
    dialogButton(&editor, QDialogButtonBox::Ok)->click();
    // OK stores the computed position as the vertex.
    EXPECT_NEAR(editor.point().latitude, 27.507877698818223 * degree, mm);
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(vertexEditorDialog, SameAsThePreviousVertexShowsZero) {
    // The stale range must be replaced when the position is finished.
    field<QLineEdit>("rangeLineEdit")->setText(QStringLiteral("000777.000"));
    field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->setLatitude(27.5 * degree);
    field<vorn_common_qt_gui::longitudeEdit_t>("longitudeEdit")->setLongitude(-91.5 * degree);
    emit field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->editingFinished();
    // A position equal to the previous vertex gives range 0 and bearing 0.
    EXPECT_EQ(field<QLineEdit>("rangeLineEdit")->text(), QStringLiteral("000000.000"));
    EXPECT_EQ(field<QLineEdit>("bearingLineEdit")->text(), QStringLiteral("000.00"));
}

TEST_F(vertexEditorDialog, AGridFieldWithoutANumberIsRefused) {
    field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->setLatitude(27.51 * degree);
    field<vorn_common_qt_gui::longitudeEdit_t>("longitudeEdit")->setLongitude(-91.49 * degree);
    // A cleared northing holds no number.
    field<QLineEdit>("northingLineEdit")->clear();
    finish("northingLineEdit");
    // Finishing it warns, and the position fields keep what they had.
    EXPECT_EQ(prompts.warnings, QStringList{"Invalid Coordinates|Please enter valid coordinates and try again"});
    EXPECT_NEAR(field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->radians(), 27.51 * degree, 1e-12);
}

TEST_F(vertexEditorDialog, FirstVertexHidesRangeAndPrevious) {
    // As the first vertex there is no previous one to measure from.
    editor.setIsFirstPoint(true);
    editor.show();
    EXPECT_FALSE(field<QWidget>("rangeBearingGroup")->isVisible());
    EXPECT_FALSE(field<QWidget>("previousPointGroup")->isVisible());
    // The default position of SetUp shows as zeros in the grid and latitude fields.
    EXPECT_EQ(field<QLineEdit>("northingLineEdit")->text(), QStringLiteral("00000000.000"));
    EXPECT_EQ(field<vorn_common_qt_gui::latitudeEdit_t>("latitudeEdit")->radians(), 0.0);
}

TEST_F(vertexEditorDialog, EscapeEndsPickingThenHides) {
    editor.show();
    QSignalSpy requests(&editor, &dlgObjectPointDetails_t::setPointRequest);
    QSignalSpy cancels(&editor, &dlgObjectPointDetails_t::cancelPointRequest);
    auto* getPoint = field<QPushButton>("getPointButton");
    // The button asks the map for a point.
    getPoint->click();
    EXPECT_EQ(requests.count(), 1);
    // Puts the editor into picking, as the map would on receiving the request.
    editor.handleSetPointRequest();
    // The first Escape cancels picking only: the cancel signal is sent once, the button is
    // released and the editor stays open.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_FALSE(getPoint->isChecked());
    EXPECT_TRUE(editor.isVisible());
    // With picking ended, Escape closes the editor.
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
}
