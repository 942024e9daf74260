// The "Layers" page and its "Layer Details" editor on small DXF fixtures:
// Apply and layers.ini, what re-imports, paths already listed under another
// spelling, the error box, the Errors column, Apply during a load, and the GUI
// thread's longest stall while a large drawing imports.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/dlgLayerDetails.h>
#include <hestrel-overhead1/dlgLayers.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

using namespace hestrel::overhead;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LayersPage : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path();
        for (const char* name : {"quay.dxf", "oneSpline.dxf", "threeSplines.dxf"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(DRAVEL_TEST_DATA "/overhead/layers/") + name, root + "/" + name));
        hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setPasswordEnabled(false);
        manager().loadProject(root);
        ASSERT_TRUE(surveyDataTest::waitIdle(manager()));
        page = new dlgLayers_t(nullptr, nullptr);
        page->updateLayersList();
        startDir = QDir::currentPath();
    }
    void TearDown() override {
        surveyDataTest::waitIdle(manager());
        delete page;
        manager().setLayers({});
        manager().clearLayers();
        overheadSettings_t::instance().useDefaults();
        QDir::setCurrent(startDir);
    }
    static layerManager_t& manager() { return layerManager_t::instance(); }
    QTreeWidget* tree() { return page->findChild<QTreeWidget*>("layersTree"); }
    dlgLayerDetails_t* editor() { return page->detailsDialog(); }
    QPushButton* button(const QString& text) {
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text() == text && b->parentWidget() == page->findChild<QDialogButtonBox*>())
                return b;
        return nullptr;
    }
    void apply() { page->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click(); }
    // OK in the editor, then the end of its import.
    void editorOk() {
        editor()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        waitImport();
    }
    void waitImport() {
        QElapsedTimer t;
        t.start();
        while (editor()->isImporting() && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    }
    // "New" with the file chooser answering path; the editor shows the new layer.
    void addFile(const QString& path, int visible = 1, int unit = 0) {
        prompts.files = {path};
        button("New")->click();
        if (!editor()->isVisible())
            return;
        editor()->findChild<QComboBox*>("visibleCombo")->setCurrentIndex(visible);
        editor()->findChild<QComboBox*>("unitsCombo")->setCurrentIndex(unit);
        editorOk();
    }
    QStringList column(int c) {
        QStringList texts;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            if (!tree()->topLevelItem(i)->isHidden())
                texts << tree()->topLevelItem(i)->text(c);
        return texts;
    }
    void select(const QString& name) {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            tree()->topLevelItem(i)->setSelected(tree()->topLevelItem(i)->text(0) == name);
    }

    QTemporaryDir tmp;
    QString root, startDir;
    scriptedPrompts_t prompts;
    dlgLayers_t* page = nullptr;
};

}

// Two drawings added (one hidden), applied: layers.ini as written by hand.
TEST_F(LayersPage, ApplyWritesTheLayersFile) {
    addFile(root + "/threeSplines.dxf");
    addFile(root + "/quay.dxf", 0);
    EXPECT_TRUE(manager().layers().empty());   // nothing before Apply
    apply();
    QByteArray expected = readAll(DRAVEL_TEST_DATA "/overhead/layers/layers.ini");
    expected.replace("@DIR@", root.toUtf8());
    EXPECT_EQ(readAll(root + "/layers.ini"), expected);
    ASSERT_EQ(manager().layers().size(), 2u);
    EXPECT_EQ(column(0), QStringList({"quay", "threeSplines"}));
    EXPECT_EQ(column(3), QStringList({"No", "Yes"}));
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();

    // Delete All and Apply: no layer keys, an empty tree.
    prompts.answer = true;
    button("Delete All")->click();
    apply();
    EXPECT_FALSE(readAll(root + "/layers.ini").contains("layer_"));
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

// Visibility alone keeps the drawing; a unit change imports it again.
TEST_F(LayersPage, OnlyAUnitChangeReimports) {
    addFile(root + "/quay.dxf");
    apply();
    ASSERT_EQ(manager().layers().size(), 1u);
    const auto* first = manager().layers()[0].cadDb.get();
    ASSERT_TRUE(first);

    select("quay");
    button("Edit")->click();
    editor()->findChild<QComboBox*>("visibleCombo")->setCurrentIndex(0);
    editorOk();
    apply();
    EXPECT_EQ(manager().layers()[0].cadDb.get(), first);
    EXPECT_FALSE(manager().layers()[0].visible);

    select("quay");
    button("Edit")->click();
    editor()->findChild<QComboBox*>("unitsCombo")->setCurrentIndex(1);
    editorOk();
    apply();
    EXPECT_NE(manager().layers()[0].cadDb.get(), first);
    EXPECT_EQ(manager().layers()[0].distanceUnit, lxcad::distanceUsSurveyFeet);
    EXPECT_FALSE(manager().layers()[0].visible);
}

// The same drawing under other spellings, or deleted but not applied, is refused.
TEST_F(LayersPage, ADrawingListedUnderAnotherSpellingIsRefused) {
    addFile(root + "/quay.dxf");
    ASSERT_TRUE(QDir().mkpath(root + "/sub"));
    ASSERT_EQ(::symlink((root + "/quay.dxf").toLocal8Bit().constData(), (root + "/sub/link.dxf").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::link((root + "/quay.dxf").toLocal8Bit().constData(), (root + "/hard.dxf").toLocal8Bit().constData()), 0);
    const QString spellings[] = {"./quay.dxf", root + "/sub/../quay.dxf", root + "/sub/link.dxf", root + "/hard.dxf"};
    for (const QString& path : spellings) {
        QDir::setCurrent(root);
        prompts.warnings.clear();
        addFile(path);
        EXPECT_EQ(prompts.warningTitles(), QStringList({"Error Adding CAD File"})) << path.toStdString();
        EXPECT_EQ(tree()->topLevelItemCount(), 1) << path.toStdString();
    }
    prompts.answer = true;
    select("quay");
    button("Delete")->click();
    prompts.warnings.clear();
    addFile(root + "/quay.dxf");
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Error Adding CAD File"}));
    EXPECT_EQ(column(0), QStringList());
}

// A DWG does not import: the error box, the editor stays, the list unchanged.
TEST_F(LayersPage, ADrawingThatDoesNotImportGivesTheErrorBox) {
    addFile(DRAVEL_TEST_DATA "/cad/drawing.dwg");
    ASSERT_EQ(prompts.warningTitles(), QStringList({"Error Adding CAD File"}));
    EXPECT_TRUE(prompts.warnings[0].contains("There was an error adding the CAD file."));
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(editor()->layer().cadDb);
}

// The Errors column counts the import's report lines: 0, 1 and 3.
TEST_F(LayersPage, ErrorsColumnCountsTheLines) {
    addFile(root + "/quay.dxf");
    addFile(root + "/oneSpline.dxf");
    addFile(root + "/threeSplines.dxf");
    EXPECT_EQ(column(0), QStringList({"oneSpline", "quay", "threeSplines"}));
    EXPECT_EQ(column(4), QStringList({"1", "0", "3"}));
}

// Apply refused by the lock or during a load of the layers changes nothing.
TEST_F(LayersPage, RefusedApplyChangesNothing) {
    addFile(root + "/quay.dxf");
    overheadSettings_t::instance().setPasswordEnabled(true);
    prompts.passwords = {std::nullopt};
    apply();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_TRUE(manager().layers().empty());
    EXPECT_FALSE(QFile::exists(root + "/layers.ini"));

    overheadSettings_t::instance().setPasswordEnabled(false);
    QFile ini(root + "/layers.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("layer_0_path=" + root + "/threeSplines.dxf\n").toUtf8());
    ini.close();
    manager().loadProject(root);
    if (manager().isThreadRunning()) {   // a load this small may end before Apply on a fast machine
        apply();
        EXPECT_EQ(prompts.warningTitles(), QStringList({"Layers Loading"}));
        ASSERT_TRUE(surveyDataTest::waitIdle(manager()));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(column(0), QStringList({"threeSplines"}));   // the loaded list, nothing of the refused Apply
}

// One line as a DXF drawing; its reference point is the line's middle.
void writeLine(const QString& path, const char* layer, double x1, double y1, double x2, double y2) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n%1\n 10\n%2\n 20\n%3\n 11\n%4\n 21\n%5\n"
                           "  0\nENDSEC\n  0\nEOF\n")
                .arg(QLatin1String(layer)).arg(x1).arg(y1).arg(x2).arg(y2).toUtf8());
}

// "New" and "Edit" while the editor's import runs load nothing into it: the
// import ends in the row it was started for, and every drawing keeps its own
// entities and reference point. Reference points by hand (middle of the line):
// a.dxf (1000, 2000)-(1010, 2010) -> (1005, 2005); b.dxf (5000, 6000)-(5020, 6040) -> (5010, 6020).
TEST_F(LayersPage, NewOrEditDuringAnImportLeavesItsRowAlone) {
    writeLine(root + "/a.dxf", "A", 1000, 2000, 1010, 2010);
    writeLine(root + "/b.dxf", "B", 5000, 6000, 5020, 6040);
    addFile(root + "/quay.dxf");
    prompts.files = {root + "/a.dxf"};
    button("New")->click();
    editor()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(editor()->isImporting());   // its result is taken in by the event loop only

    prompts.files = {root + "/b.dxf"};
    QMetaObject::invokeMethod(page, "newLayer");
    select("quay");
    QMetaObject::invokeMethod(page, "editLayer");
    EXPECT_FALSE(button("New")->isEnabled());
    EXPECT_FALSE(button("Edit")->isEnabled());
    EXPECT_EQ(editor()->layer().path, root + "/a.dxf");
    waitImport();
    EXPECT_TRUE(button("New")->isEnabled());
    EXPECT_FALSE(editor()->isVisible());

    addFile(root + "/b.dxf");   // after the import, New works again
    apply();
    struct expected_t { const char* file; const char* cadLayer; double x, y; };
    const expected_t expected[] = {{"a.dxf", "A", 1005, 2005}, {"b.dxf", "B", 5010, 6020}, {"quay.dxf", "Quay", 648502, 3014910}};
    ASSERT_EQ(manager().layers().size(), 3u);
    for (const expected_t& e : expected) {
        const cadObject_t* layer = nullptr;
        for (const cadObject_t& l : manager().layers())
            if (l.path == root + "/" + e.file)
                layer = &l;
        ASSERT_TRUE(layer && layer->cadDb) << e.file;
        ASSERT_EQ(layer->cadDb->layers().size(), 2u) << e.file;   // "0" and the drawing's own
        EXPECT_EQ(layer->cadDb->layers()[1]->name(), e.cadLayer) << e.file;
        EXPECT_DOUBLE_EQ(layer->projectedPosition().x, e.x) << e.file;
        EXPECT_DOUBLE_EQ(layer->projectedPosition().y, e.y) << e.file;
    }
}

// A folder named as a layer's drawing cannot be read: the load ends at once,
// the folder's layer kept with the reason and no drawing, the other imported.
TEST_F(LayersPage, AFolderAsALayerPathEndsTheLoadAtOnce) {
    ASSERT_TRUE(QDir(root).mkdir("drawings"));
    QFile ini(root + "/layers.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("layer_0_path=" + root + "/drawings\nlayer_1_path=" + root + "/quay.dxf\n").toUtf8());
    ini.close();
    QElapsedTimer load;
    load.start();
    manager().loadProject(root);
    while (manager().isThreadRunning() && load.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_LT(load.elapsed(), 1000);
    ASSERT_TRUE(surveyDataTest::waitIdle(manager()));
    ASSERT_EQ(manager().layers().size(), 2u);
    const cadObject_t& folder = manager().layers()[0];
    EXPECT_EQ(folder.name, "drawings");
    EXPECT_FALSE(folder.cadDb);
    EXPECT_TRUE(folder.errors.contains("the file cannot be read (Is a directory)")) << folder.errors.toStdString();
    EXPECT_TRUE(manager().layers()[1].cadDb);
}

// The editor imports on a worker: the GUI thread's longest stall while a
// 100,000-entity drawing imports stays far below the import itself.
TEST_F(LayersPage, LargeImportKeepsTheGuiThreadRunning) {
    QFile big(root + "/big.dxf");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("  0\nSECTION\n  2\nENTITIES\n");
    for (int i = 0; i < 100000; ++i)
        big.write(QStringLiteral("  0\nLINE\n  8\nGrid\n 10\n%1\n 20\n0\n 11\n%1\n 21\n100\n").arg(i).toUtf8());
    big.write("  0\nENDSEC\n  0\nEOF\n");
    big.close();

    prompts.files = {root + "/big.dxf"};
    button("New")->click();
    ASSERT_TRUE(editor()->isVisible());
    QElapsedTimer run, tick;
    qint64 longest = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, tick.restart());
    });
    run.start();
    tick.start();
    timer.start(5);
    editor()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(editor()->isImporting());
    editor()->submit();   // a second OK while busy starts nothing
    waitImport();
    timer.stop();
    longest = std::max(longest, tick.elapsed());
    const qint64 total = run.elapsed();
    std::printf("100,000-entity import: %lld ms, longest GUI stall %lld ms\n", total, longest);
    EXPECT_EQ(column(0), QStringList({"big"}));
    EXPECT_LT(longest, std::max<qint64>(total / 2, 2000));
}
